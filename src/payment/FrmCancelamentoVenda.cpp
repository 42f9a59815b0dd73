/*
 * Asks for a login and password that can release a restricted operation and reports the answer
 * through the global gFlagLiberacao. The opener sets the flag to the release kind, and a
 * successful EdtSenhaEnter sets it to 0 before closing, so every other way out leaves the kind in
 * place. Enter in the password field turns the kind into a right's tag and has
 * VerificaSenhaLiberacao check login, password and tag together. A refusal keeps the dialog open
 * for another try.
 */
#include "payment/FrmCancelamentoVenda.h"

#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "domain/NEGFuncionario.h"
#include "payment/ControlesPagamento.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The position in the table is the release kind, so the order is fixed and the empty entries keep
// the later titles in place: kind 6 is the cancellation of a sale, kind 7 the bank transfer.
const char* const titulosLiberacao[] = {
    "Liberação de desconto DENTRO do limite permitido",
    "Liberação para Cancelamento da NFC-e",
    "",
    "Liberação para Cancelamento de item",
    "",
    "Liberação de desconto ACIMA do limite permitido",
    "Liberação para Cancelamento de venda",
    "Liberação para pagamento via transferência bancária",
    "Desconto no item DENTRO do limite permitido",
    "Desconto no item ACIMA do limite permitido",
    "Desconto no item MAIOR que o preço de custo",
};

// The release kinds this program asks for, and the right each one needs.
// The other kinds are asked for only by windows outside this program.
QString tagDaLiberacao(int tipo)
{
    // Kind 7 needs right 852; an empty tag for the rest makes EdtSenhaEnter refuse before any
    // password is checked.
    return tipo == 7 ? QStringLiteral("852") : QString();
}

}  // namespace

QString TFrmCancelamentoVenda::tituloDoTipo(int tipo)
{
    // The eleven titles cover kinds 0 to 10, so -1 and 11 both give an empty title instead of
    // reading outside the table.
    if (tipo < 0 || tipo >= int(std::size(titulosLiberacao))) return {};
    return QString::fromUtf8(titulosLiberacao[tipo]);
}

TFrmCancelamentoVenda::TFrmCancelamentoVenda(QWidget* pai, int tipo) : QDialog(pai), m_tipo(tipo)
{
    setObjectName(QStringLiteral("FrmCancelamentoVenda"));
    setWindowTitle(tituloDoTipo(tipo));

    LblCabecalho = new QLabel(QStringLiteral("<<<<   Desconto acima do permitido    >>>>"), this);
    LblCabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    LblCabecalho->setAlignment(Qt::AlignCenter);
    // Plain text keeps the angle brackets literal; the label would otherwise decide for itself
    // whether the text is markup.
    LblCabecalho->setTextFormat(Qt::PlainText);
    LblCabecalho->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    const QString dica = QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar");
    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtUsuario->setMaxLength(10);
    EdtUsuario->setToolTip(dica);
    InstalaFiltroTecla(EdtUsuario, FiltroTecla::SemNumero);
    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(EdtUsuario);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    // a password compared whole (Argon2id) may be longer than the older six characters
    EdtSenha->setMaxLength(15);
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setToolTip(dica);
    Label1 = new QLabel(QStringLiteral("Entre com a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(EdtSenha);
    Label3 = new QLabel(QStringLiteral("Pressione \"ESC\" para sair"), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LblCabecalho);
    principal->addWidget(Label2);
    principal->addWidget(EdtUsuario);
    principal->addWidget(Label1);
    principal->addWidget(EdtSenha);
    principal->addWidget(Label3, 0, Qt::AlignRight);
    // The layout sets the window's size, and the user cannot change it.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    // Enter in the user field acts as Tab, so this order is what brings it to the password.
    setTabOrder(EdtUsuario, EdtSenha);

    // The help item has no help to open: shown, never enabled.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* ajuda = ControlesPagamento::itemMenu(this, PopupMenu1, QStringLiteral("Ajuda..."), Qt::Key_F1);
    ajuda->setObjectName(QStringLiteral("F1Ajuda1"));
    ajuda->setToolTip(QStringLiteral("Arquivo de Help"));
    ajuda->setEnabled(false);
    ControlesPagamento::ligaMenuContexto(this, PopupMenu1);

    ControlesPagamento::aplicaHabitos(this, ControlesPagamento::azulCeu);
    // This must follow aplicaHabitos, whose setWindowFlags replaces the whole set and would drop
    // the flag.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The dialog watches the field itself, which avoids a subclass of QLineEdit just for its focus
    // events.
    EdtSenha->installEventFilter(this);
    connect(EdtSenha, &QLineEdit::returnPressed, this, &TFrmCancelamentoVenda::EdtSenhaEnter);

    // The logged-in user is only a starting value; a supervisor types another login over it.
    EdtUsuario->setText(gUsuarioLogado);
}

TFrmCancelamentoVenda::~TFrmCancelamentoVenda() = default;

bool TFrmCancelamentoVenda::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtSenha) {
        // The guard is taken once on entry and dropped when the focus leaves, which lets the Enter
        // key reach the field and raise returnPressed. It also ends with the dialog if that is
        // closed first.
        if (e->type() == QEvent::FocusIn && !m_semEnter) m_semEnter.emplace();
        else if (e->type() == QEvent::FocusOut) m_semEnter.reset();
    }
    // The event is passed on in either case, so the field still handles its own focus change.
    return QDialog::eventFilter(alvo, e);
}

// Closes the dialog only on success. A refused password, a kind without a right and an Erro each
// show a message and return, leaving the flag and the window as they were.
void TFrmCancelamentoVenda::EdtSenhaEnter()
{
    const QString tag = tagDaLiberacao(m_tipo);
    try {
        if (tag.isEmpty()) {
            // no right of this program releases the other kinds
            Mensagem::informacao(QStringLiteral("Acesso Negado!"), this);
            EdtSenha->setFocus(Qt::OtherFocusReason);
            EdtSenha->selectAll();
            return;
        }
        // The refusal has already been shown and the password selected by VerificaSenhaLiberacao,
        // so nothing is added here.
        if (VerificaSenhaLiberacao(tag) != u"S") return;
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // The flag is cleared before the dialog closes, so the code that opened it finds the answer
    // ready when the modal call returns.
    gFlagLiberacao = 0;
    accept();
}

QString TFrmCancelamentoVenda::VerificaSenhaLiberacao(const QString& tag)
{
    // Login, password and right are checked in one call, so the user gets the same message
    // whichever of them failed.
    if (TNEGFuncionario::liberacaoPorSenha(EdtUsuario->text(), EdtSenha->text(), tag)) return QStringLiteral("S");
    Mensagem::informacao(QStringLiteral("Acesso Negado!"), this);
    EdtSenha->setFocus(Qt::OtherFocusReason);
    EdtSenha->selectAll();
    return QStringLiteral("N");
}

QString TFrmCancelamentoVenda::possui_Permissao(const QString& vTag, int cdpessoa)
{
    bool numerica = false;
    // The tag is bound as a number: " 852 " is read as 852, while a text such as "85A" answers "N"
    // without a query.
    const int tag = vTag.trimmed().toInt(&numerica);
    if (!numerica) return QStringLiteral("N");
    Consulta q(DModulo->Conexao);
    // Rights hang on the login name, not on the person, so the join goes from the person's logins
    // to the rights of each.
    q.sql(QStringLiteral("SELECT P.dsVisualizar FROM Senha S INNER JOIN Permissao P ON S.dsNome = P.dsNome "
                         "WHERE S.cdPessoa = :usuario AND P.nrTag = :TAG"))
        .bind(QStringLiteral(":usuario"), cdpessoa)
        .bind(QStringLiteral(":TAG"), tag)
        .exec();
    // A person may have several logins; the first row with a non-blank right settles it, and a
    // right made only of spaces counts as none.
    while (q.next())
        if (!q.texto(QStringLiteral("dsVisualizar")).trimmed().isEmpty()) return QStringLiteral("S");
    return QStringLiteral("N");
}

void subirTelaSenhaParaLibercao(int flag)
{
    // Set before the dialog exists, so a failure to build or show it already reads as not
    // released.
    gFlagLiberacao = flag;
    try {
        // the application's, not a window's
        TFrmCancelamentoVenda dialogo(nullptr, flag);
        // The dialog's result is not used; callers look at gFlagLiberacao.
        Dialogos::executa(&dialogo);
    } catch (const std::exception&) {
        // not released, and nothing told
    }
}

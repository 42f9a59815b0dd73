/*
 * Builds the password-change dialog and carries the change through. Typing a new password relights
 * the strength indicators. Saving first looks the user up by login and current password, then
 * checks the fields in turn, and finally replaces the password and writes the audit row in one
 * transaction. Refused credentials raise the failure counter shared with the login, and the third
 * failure closes the dialog. The new login name is recorded only after the commit, so a caller can
 * tell a finished change from a cancelled one.
 */
#include "admin/FrmAlteraSenha.h"

#include "admin/ForcaSenha.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/LogEventos.h"
#include "core/RelogioServidor.h"
#include "core/RotinasLoja.h"
#include "core/RotinasTela.h"
#include "core/Senhas.h"
#include "core/DataModulo.h"
#include "domain/DAOSenha.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {

// The login's longest name and password.
constexpr int LarguraSenhaTroca = 15;

QLabel* rotuloTrocaSenha(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The length limit applies to pasted text as well as typed text, so none of the three password
// fields can hold more than 15 characters.
QLineEdit* campoTrocaSenha(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(LarguraSenhaTroca);
    e->setEchoMode(QLineEdit::Password);
    e->setToolTip(dica);
    return e;
}

}  // namespace

TFormAlteraSenha::TFormAlteraSenha(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormAlteraSenha"));
    setWindowTitle(QStringLiteral("Alterar Senha"));
    // The dialog deletes itself on closing, so it has to be created with new, and loginAlterado
    // must be read before that deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("TFormAlteraSenha { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #2b4f73, stop:1 #13273b); } QLabel { color: white; }"));

    auto* titulo = rotuloTrocaSenha(this, "Label6", QStringLiteral("Troca de Senha"));
    titulo->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    LblNomeCliente = rotuloTrocaSenha(this, "LblNomeCliente", QString());

    CbxFun = new QComboBox(this);
    CbxFun->setObjectName(QStringLiteral("CbxFun"));
    CbxFun->setEditable(true);
    // A login can be typed as well as picked; with NoInsert, pressing Enter does not add the typed
    // text to the list.
    CbxFun->setInsertPolicy(QComboBox::NoInsert);
    CbxFun->lineEdit()->setMaxLength(LarguraSenhaTroca);
    MaiusculasAoDigitar(CbxFun->lineEdit());

    EdtAtual = campoTrocaSenha(this, "EdtAtual", QStringLiteral("Digite a senha atual a ser alterada"));
    EdtNova = campoTrocaSenha(this, "EdtNova", QStringLiteral("Para uma maior segurança, mesclar letras e números."));
    InstalaFiltroTecla(EdtNova, FiltroTecla::Numero);
    EdtConfirma = campoTrocaSenha(this, "EdtConfirma", QStringLiteral("Confirme a nova senha"));
    InstalaFiltroTecla(EdtConfirma, FiltroTecla::Numero);
    connect(EdtNova, &QLineEdit::textChanged, this, &TFormAlteraSenha::mostraForca);

    LblForca = rotuloTrocaSenha(this, "lblSenha", QString());
    LblForca->hide();
    Image2 = rotuloTrocaSenha(this, "Image2", QString());
    Image3 = rotuloTrocaSenha(this, "Image3", QString());
    Image4 = rotuloTrocaSenha(this, "Image4", QString());
    auto* indicadores = new QHBoxLayout;
    for (QLabel* i : {Image2, Image3, Image4}) {
        i->setFixedSize(40, 8);
        indicadores->addWidget(i);
    }
    // Sets the starting state with no indicator lit. It has to come after the caption and the
    // three indicator labels are created, because mostraForca writes to all of them.
    mostraForca(QString());

    BtnMdImprimir = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnMdImprimir->setObjectName(QStringLiteral("BtnMdImprimir"));
    // Without this, Enter in a field would press the button, since a QDialog treats its push
    // buttons as automatic defaults.
    BtnMdImprimir->setAutoDefault(false);
    connect(BtnMdImprimir, &QPushButton::clicked, this, &TFormAlteraSenha::BtnMdImprimirClick);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = menu->addAction(QStringLiteral("Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The menu is only a popup, so the action is also added to the window itself; that is what
    // makes Esc work while the menu is closed.
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, &QDialog::reject);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });

    auto* g = new QGridLayout(this);
    g->setContentsMargins(28, 20, 28, 16);
    g->addWidget(titulo, 0, 0, 1, 2);
    g->addWidget(LblNomeCliente, 1, 0, 1, 2);
    g->addWidget(rotuloTrocaSenha(this, "Label1", QStringLiteral("Usuário")), 2, 0);
    g->addWidget(CbxFun, 2, 1);
    g->addWidget(rotuloTrocaSenha(this, "Label2", QStringLiteral("Senha Atual")), 3, 0);
    g->addWidget(EdtAtual, 3, 1);
    g->addWidget(rotuloTrocaSenha(this, "Label3", QStringLiteral("Nova Senha")), 4, 0);
    g->addWidget(EdtNova, 4, 1);
    g->addLayout(indicadores, 5, 1, Qt::AlignLeft);
    g->addWidget(rotuloTrocaSenha(this, "Label4", QStringLiteral("Confirmar Senha")), 6, 0);
    g->addWidget(EdtConfirma, 6, 1);
    g->addWidget(BtnMdImprimir, 7, 1, Qt::AlignRight);
    g->addWidget(rotuloTrocaSenha(this, "Label5", QStringLiteral("Pressione ESC para Sair.")), 8, 0, 1, 2);
    setFixedSize(420, 320);
    // Must follow setFixedSize, as rect() has to give the final size. On a 1920 by 1080 area
    // starting at 0,0 the centres are (959, 539) and (209, 159), which places the window at (750,
    // 380).
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    // A database failure is shown but does not escape the constructor: the window still opens,
    // with an empty or partial list, and a login can be typed by hand.
    try {
        CarregaUsuarios();
        LblNomeCliente->setText(PegaNomeEmpresa());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFormAlteraSenha::CarregaUsuarios()
{
    Consulta u(DModulo->Conexao);
    // the combo is upper case, its items too
    u.sql(QStringLiteral("SELECT UPPER(dsNome) FROM Senha ORDER BY dsNome"));
    PreencheListaQuery(u, CbxFun);
}

void TFormAlteraSenha::mostraForca(const QString& texto)
{
    const ForcaDaSenha f = ForcaSenha(texto);
    LblForca->setText(f.legenda);
    // Pairs each label with its level and colour. At most one matches the level returned, and
    // Nenhum matches none, so each call also clears the indicator lit before.
    const struct {
        QLabel* imagem;
        ForcaDaSenha::Indicador nivel;
        const char* cor;
    } indicadores[] = {{Image2, ForcaDaSenha::Indicador::Baixo, "#dc2828"},
                       {Image3, ForcaDaSenha::Indicador::Medio, "#f0c800"},
                       {Image4, ForcaDaSenha::Indicador::Alto, "#28aa3c"}};
    for (const auto& i : indicadores)
        i.imagem->setStyleSheet(f.aceso == i.nivel ? QStringLiteral("background: %1;").arg(QLatin1String(i.cor))
                                                   : QStringLiteral("background: transparent;"));
}

// Returns true when the check passed, so `falhou` is the condition that must not hold. Chained
// with ||, the calls stop at the first failure: one message is shown and the focus goes to that
// field.
bool TFormAlteraSenha::confere(bool falhou, QWidget* campo, const QString& texto)
{
    if (!falhou) return true;
    {
        // The inner block ends the suspension as soon as the message closes, before the focus
        // moves.
        SuspendeEnter s;
        Mensagem::atencao(texto, this);
    }
    campo->setFocus();
    return false;
}

void TFormAlteraSenha::acessoNegado()
{
    // Reachable before login: a wrong password here is one more failed login,
    // and the failure that ends the login ends this window too (the login
    // window then says so).
    ++gTentativasLogin;
    // The counter carries over from the login: two failures there and one here make three, and the
    // dialog closes with no message of its own.
    if (gTentativasLogin >= 3) {
        reject();
        return;
    }
    SuspendeEnter s;
    Mensagem::informacao(QStringLiteral("Acesso Negado!"), this);
}

void TFormAlteraSenha::BtnMdImprimirClick()
{
    // No error may leave a Qt slot: each one is shown and the window stays.
    try {
        const QString login = CbxFun->currentText().trimmed();
        const auto usuario = TDAOSenha::usuarioComPermissoes(login, EdtAtual->text());
        if (!usuario) {
            acessoNegado();
            return;
        }
        // A user with no cdPessoa gets an empty code here, which the audit call below turns into 0
        // through toInt().
        gCodigoUsuario = usuario->cdPessoa ? QString::number(*usuario->cdPessoa) : QString();
        if (!confere(login.isEmpty(), CbxFun, QStringLiteral("Selecione um usuário!"))
            || !confere(EdtAtual->text().trimmed().isEmpty(), EdtAtual, QStringLiteral("Digite a senha atual!"))
            || !confere(EdtNova->text().trimmed().isEmpty(), EdtNova, QStringLiteral("Digite a nova senha!"))
            || !confere(EdtConfirma->text().trimmed().isEmpty(), EdtConfirma,
                        QStringLiteral("Digite novamente a nova senha!"))
            || !confere(EdtNova->text() != EdtConfirma->text(), EdtNova,
                        QStringLiteral("A nova senha difere da confirmação da senha ou não é uma senha válida!")))
            return;

        const QString codigo = gCodigoUsuario.texto();
        Transacao t(DModulo->Conexao);
        // the current password is checked again where it is replaced: another
        // workstation may have changed it since the lookup
        if (!TDAOSenha::trocaPropriaSenha(*usuario, geraHashSenha(EdtNova->text()))) {
            // The transaction ends before the message opens, so it is not held while the user
            // reads. Passing true makes confere show the text and move the focus; this refusal
            // does not raise the failed-login counter.
            t.rollback();
            confere(true, EdtAtual, QStringLiteral("A senha atual está incorreta!"));
            return;
        }
        SalvaLogEventos(QStringLiteral("Ateração de Senha no Login"), PegaDatabanco(),
                        pegaHoraBanco(), codigo, QString(), 0, codigo.toInt(), QStringLiteral("1"));
        // One commit covers the new password and its audit row, so neither is stored without the
        // other.
        t.commit();
        m_loginAlterado = CbxFun->currentText();
        accept();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

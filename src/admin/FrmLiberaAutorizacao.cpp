/*
 * Asks for a user and password and tells the caller whether that user holds a given right on a
 * given item. The constructor takes references to the caller's two result variables, sets the
 * permission to false and lists the users. Enter in the password field runs VerificaAutorizacao,
 * which leaves the decision to concede and closes the dialog when it is granted. A refusal lets
 * the user try again until the limit is reached. The caller's variables must outlive the dialog,
 * because the results are written straight into them.
 */
#include "admin/FrmLiberaAutorizacao.h"

#include "core/DataModulo.h"
#include "core/RotinasTela.h"
#include "domain/DAOSenha.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Wrong passwords one opening of the dialog takes before it refuses.
constexpr int TentativasAutorizacao = 3;

}  // namespace

TFormLiberaAutorizacao::TFormLiberaAutorizacao(QWidget* pai, const QString& vTag, const QString& vColuna,
                                               bool& TemPermissao, int& cdfuncionario,
                                               const QString& nomeUsuarioLogado)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_tag(vTag),
      m_coluna(vColuna),
      m_temPermissao(TemPermissao),
      m_cdfuncionario(cdfuncionario)
{
    // Set before anything else, so that leaving the dialog by any way but a grant reports no
    // permission.
    m_temPermissao = false;
    setObjectName(QStringLiteral("FormLiberaAutorizacao"));
    setWindowTitle(QStringLiteral("Verificar Permissão"));

    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cbbUsuario = new QComboBox(this);
    cbbUsuario->setObjectName(QStringLiteral("cbbUsuario"));
    cbbUsuario->setToolTip(QStringLiteral("Selecione um usuário cadastrado no sistema"));
    Label1 = new QLabel(QStringLiteral("Senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setMaxLength(15);  // the login's longest password
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setToolTip(QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar"));
    EdtSenha->installEventFilter(this);
    Label3 = new QLabel(QStringLiteral("Pressione \"ESC\" para sair."), this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(Label2);
    v->addWidget(cbbUsuario);
    v->addWidget(Label1);
    v->addWidget(EdtSenha);
    v->addWidget(Label3);
    setTabOrder(cbbUsuario, EdtSenha);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));

    try {
        Consulta q(DModulo->Conexao);
        // The names come in capitals, which is why the logged-in user's name is raised to capitals
        // before findText below.
        q.sql(QStringLiteral("SELECT UPPER(dsNome) FROM Senha ORDER BY dsNome"));
        PreencheListaQuery(q, cbbUsuario);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    const int i = cbbUsuario->findText(nomeUsuarioLogado.toUpper());
    // A user who is not in the list gives -1, and the combo keeps its own selection.
    if (i >= 0) cbbUsuario->setCurrentIndex(i);
}

bool TFormLiberaAutorizacao::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtSenha && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The guard lasts until the return, so it also covers the message boxes
            // VerificaAutorizacao may open. Returning true keeps Enter from reaching the dialog's
            // own key handling.
            SuspendeEnter s;
            VerificaAutorizacao();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFormLiberaAutorizacao::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_temPermissao = false;
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool TFormLiberaAutorizacao::concede()
{
    bool numerica = false;
    const int nrTag = m_tag.trimmed().toInt(&numerica);
    // A tag that is no whole number is refused without a query: " 120 " becomes 120, while "12a"
    // or an empty tag ends here.
    if (!numerica) return false;
    const auto linhas = TDAOSenha::permissoesDaTag(cbbUsuario->currentText(), EdtSenha->text(), nrTag);
    if (linhas.isEmpty()) return false;
    // the first row decides
    const PermissaoDaTag& linha = linhas.first();
    // Just the first letter of the column counts, without outer blanks and in capitals, so "
    // incluir" asks for "I".
    const Direitos pedido = direitosDeLetras(m_coluna.trimmed().toUpper().left(1));
    // a letter outside the six asks only for the item
    if (pedido) {
        // Each right asked for must be marked with exactly "X" in the row; another value refuses.
        for (const InfoDireito& i : direitosPermissao())
            if (pedido.testFlag(i.direito) && linha.valor(i.direito) != QStringLiteral("X")) return false;
    }
    // Written on a grant alone, so a refusal leaves the caller's number as it was. A row without a
    // person gives 0.
    m_cdfuncionario = linha.cdPessoa.value_or(0);
    return true;
}

void TFormLiberaAutorizacao::VerificaAutorizacao()
{
    bool concedida = false;
    try {
        concedida = concede();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // An error is no wrong password: it does not count towards the limit.
        return;
    }
    if (concedida) {
        m_temPermissao = true;
        accept();
        return;
    }
    Mensagem::mostra(QStringLiteral("Restrição de Acesso"), QStringLiteral("Acesso Negado"), Mensagem::Icone::Aviso,
                     QMessageBox::Ok, QMessageBox::NoButton, this);
    // Counted before the comparison: refusals one and two return to the password field, and the
    // third gives 3 >= 3 and closes the dialog.
    if (++m_falhas >= TentativasAutorizacao) {
        reject();
        return;
    }
    EdtSenha->setFocus();
    // With the old password selected, the next key typed replaces it.
    EdtSenha->selectAll();
}

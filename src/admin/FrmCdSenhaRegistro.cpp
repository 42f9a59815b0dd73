// The user window's record: the list row into the fields and the grid, New,
// Alter, Save, Delete and Cancel.
#include "admin/FrmCdSenha.h"

#include "core/EstadoLogin.h"
#include "core/LogEventos.h"
#include "core/NovaLoja.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "core/Senhas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A plain box under the program's name, as the password checks show theirs.
void avisoSenha(const QString& texto, QWidget* pai)
{
    Mensagem::mostra(QApplication::applicationName(), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, pai);
}

// A user without an employee gives an empty text, so the audit row names nobody instead of a
// person 0.
QString codigoDaChave(const ChaveUsuario& chave) { return chave.cdPessoa ? QString::number(*chave.cdPessoa) : QString(); }

// Raised inside the insert's transaction when the same login and password
// are already there (another workstation was quicker).
class UsuarioJaCadastrado : public Erro {
public:
    // A type of its own lets falhaAoSalvar tell this case from a database failure and show the
    // text without the "Inclusão cancelada!" prefix.
    UsuarioJaCadastrado() : Erro(QStringLiteral("Usuário já cadastrado!")) {}
};

}  // namespace

void TFrmCdSenha::AtualizaCampos()
{
    // Grid and key are emptied before the row is read. With no current row they stay empty, and
    // the empty login then makes BtnMdAlterarClick and excluiRegistro do nothing.
    m_grade->limpa();
    m_chave = {};
    if (linhaAtual() >= 0) {
        const QVariant codigo = valorAtual(QStringLiteral("Codigo"));
        m_chave.login = valorAtual(QStringLiteral("Nome")).toString();
        // This is the stored value from the list's hidden column, not a readable password.
        // Together with the login it picks out the user's permission rows, so it must match the
        // database exactly.
        m_chave.senha = valorAtual(QStringLiteral("Senha")).toString();
        // A null code leaves cdPessoa unset; toInt alone would turn it into employee 0.
        if (!codigo.isNull()) m_chave.cdPessoa = codigo.toInt();
    }
    {
        // Without the blockers, setting the name would run CbxFunChange, which sets the code by
        // itself. The search goes by code because names can repeat, and an employee who isn't in
        // the list leaves both combos at -1.
        const QSignalBlocker semTrocaNome(CbxFun);
        const QSignalBlocker semTrocaCodigo(CbxCodigo);
        int indice = -1;
        for (int i = 0; i < CbxCodigo->count(); ++i)
            if (m_chave.cdPessoa && CbxCodigo->itemText(i) == QString::number(*m_chave.cdPessoa)) indice = i;
        CbxFun->setCurrentIndex(indice);
        CbxCodigo->setCurrentIndex(indice);
        if (indice < 0) CbxFun->clearEditText();
    }
    EditUsuario->setText(m_chave.login);
    EditSenha->clear();
    try {
        // If the read fails, the grid stays as limpa left it and the message is shown; the rest of
        // the window is still brought up to date.
        if (!m_chave.login.isEmpty()) m_grade->carrega(TDAOSenha::permissoes(m_chave.login, m_chave.senha));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    PosicionaCamposSenha();
    // The password field belongs to a new user only, and preparaNovo is what shows it again. An
    // existing user's password is changed through the three change fields.
    EditSenha->hide();
    Label5->hide();
    mostraForca(QString());
}

// Empties what identifies a user and leaves m_grade and m_chave alone. preparaNovo and the "outro
// usuário semelhante" answer rely on that to carry the permissions over to the next user.
void TFrmCdSenha::limpaDadosDoUsuario()
{
    {
        const QSignalBlocker semTrocaNome(CbxFun);
        const QSignalBlocker semTrocaCodigo(CbxCodigo);
        CbxFun->setCurrentIndex(-1);
        CbxFun->clearEditText();
        CbxCodigo->setCurrentIndex(-1);
    }
    for (QLineEdit* e : {EditUsuario, EditSenha, EdtAtual, EdtNova, EdtConfirma}) e->clear();
    mostraForca(QString());
}

void TFrmCdSenha::preparaNovo()
{
    PosicionaCamposSenha();
    for (QLineEdit* e : {EdtAtual, EdtNova, EdtConfirma}) e->clear();
    // Asked before limpaDadosDoUsuario, which would clear the very index tested here. With no
    // employee shown there is no question, and any answer but Yes empties the grid.
    const bool mantem = CbxCodigo->currentIndex() >= 0
                        && Mensagem::mostra(QStringLiteral("Informação"),
                                            QStringLiteral("Deseja manter as mesmas permissões?"),
                                            Mensagem::Icone::Informacao, QMessageBox::Yes | QMessageBox::No,
                                            QMessageBox::NoButton, this)
                               == QMessageBox::Yes;
    limpaDadosDoUsuario();
    if (!mantem) m_grade->limpa();
    AtivaCampos();
    EditSenha->show();
    Label5->show();
    CbxFun->setFocus();
}

void TFrmCdSenha::BtnMdAlterarClick()
{
    // The tests come before the base handler, so a refused alteration never gets as far as
    // changing the window's mode.
    if (m_chave.login.isEmpty()) return;
    const QList<QLineEdit*> troca{EdtAtual, EdtNova, EdtConfirma};
    const bool operadorADM = gUsuarioLogado.texto() == kUsuarioADM;
    // The login shown is compared in capitals, so "adm" is held to be the same user as "ADM".
    if (m_chave.login.toUpper() == kUsuarioADM && !operadorADM) {
        // only ADM changes ADM; the change fields stay shut for this window
        for (QLineEdit* e : troca) e->setEnabled(false);
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("A senha de ADM não pode ser alterada!"),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    if (operadorADM)
        for (QLineEdit* e : troca) e->setEnabled(true);
    TFrmCadFamilia::BtnMdAlterarClick();
}

void TFrmCdSenha::preparaAlteracao()
{
    // AtivaCampos opens everything, so the locks have to come after it. Login and employee stay
    // fixed because an alteration saves under m_chave and wouldn't take an edit made in those
    // fields.
    AtivaCampos();
    EditSenha->setReadOnly(true);
    EditUsuario->setReadOnly(true);
    EditUsuario->setFocus();
    CbxFun->setEnabled(false);
    PosicionaCamposSenha();
}

void TFrmCdSenha::BtnMdCancelarClick()
{
    TFrmCadFamilia::BtnMdCancelarClick();
    // AtualizaCampos doesn't empty these three, so without this a half-typed password change would
    // wait for the next user altered.
    for (QLineEdit* e : {EdtAtual, EdtNova, EdtConfirma}) e->clear();
}

bool TFrmCdSenha::LoginExiste(const QString& login)
{
    bool existe = true;
    try {
        existe = TDAOSenha::loginExiste(login);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        // A failed query counts as an existing login: the caller stops the save instead of
        // inserting without knowing.
        return true;
    }
    if (existe)
        Mensagem::mostra(QStringLiteral("Atenção"), QStringLiteral("Esse login já existe!"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
    return existe;
}

bool TFrmCdSenha::camposPreenchidos()
{
    // an alteration keeps the shown user's password and employee
    const bool novo = Status.contem(Tstatus::Novo);
    // The marks are set again on each call because they depend on the mode: in an alteration
    // EditSenha is hidden and empty, and would block each save if it stayed required. They must be
    // in place before the check that follows.
    EditUsuario->setProperty("obrigatorio", true);
    EditSenha->setProperty("obrigatorio", novo);
    CbxFun->setProperty("obrigatorio", novo);
    if (!CamposObrigatoriosPreenchidos(TBSheetMdCadastroDados)) return false;
    if (novo && CbxCodigo->currentIndex() < 0) {
        // a typed name that is no employee of the list has no code to store
        Mensagem::atencao(QStringLiteral("Você não preencheu os campos obrigatórios!"), TBSheetMdCadastroDados);
        CbxFun->setFocus();
        return false;
    }
    return true;
}

// A refused change gives back the old stored value and doesn't stop the save, so the permissions
// are still written. With the right current password, "abc1" as the new one and "abc2" as its
// confirmation, the second message appears and m_chave.senha is returned.
QString TFrmCdSenha::senhaDaAlteracao()
{
    const QString atual = EdtAtual->text();
    const QString nova = EdtNova->text();
    const QString confirma = EdtConfirma->text();
    m_senhaMuda = false;
    if (atual.isEmpty() && nova.isEmpty() && confirma.isEmpty()) return m_chave.senha;
    // Only the current password was typed. If it fits the user, nothing changes and no message is
    // due; if not, the checks below decide.
    if (nova.isEmpty() && confirma.isEmpty() && TDAOSenha::senhaDoUsuarioComPermissoes(m_chave.login, atual))
        return m_chave.senha;  // changed to itself: the rows are written again under it
    // Both checks run even when the first fails, so the user hears of both problems in one
    // attempt.
    bool aceita = true;
    if (!verificaSenha(atual, m_chave.senha)) {
        avisoSenha(QStringLiteral("A senha atual difere da senha digitada!"), this);
        aceita = false;
    }
    if (nova != confirma) {
        avisoSenha(QStringLiteral("A nova senha difere da confirmação da senha, ou não é uma senha válida!"), this);
        aceita = false;
    }
    // Two empty fields are equal and pass the comparison above, so the empty new password has to
    // be caught here or its hash would be stored.
    if (!aceita || nova.isEmpty()) return m_chave.senha;
    m_senhaMuda = true;
    return geraHashSenha(nova);
}

void TFrmCdSenha::BtnMdSalvarClick()
{
    TFrmCadFamilia::BtnMdSalvarClick();
    const bool novo = Status.contem(Tstatus::Novo);
    // Past the base handler, only a new user or an alteration has anything to save.
    if (!novo && !Status.contem(Tstatus::Alterar)) return;
    if (!camposPreenchidos()) return;
    // An alteration keeps its login, which of course exists already, so only a new user is tested.
    if (novo && LoginExiste(EditUsuario->text())) return;
    try {
        // the slow hash is taken before the transaction holds any lock
        m_loginGravado = novo ? EditUsuario->text() : m_chave.login;
        m_senhaGravada = novo ? geraHashSenha(EditSenha->text()) : senhaDaAlteracao();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }
    // Tells salvaRegistro what to write and falhaAoSalvar which message to show. It goes back to
    // Nenhuma only after the transaction has ended, and on failure too, so a later error isn't
    // reported under this operation.
    m_operacao = novo ? Operacao::Inclusao : Operacao::Alteracao;
    const bool gravou = salvaEmTransacao();
    m_operacao = Operacao::Nenhuma;
    if (!gravou) return;  // told by falhaAoSalvar; the window keeps its mode and what was typed

    if (!novo) {
        Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Alteração Ok!"), Mensagem::Icone::Pergunta,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
        for (QLineEdit* e : {EdtAtual, EdtNova, EdtConfirma}) e->clear();
        fimDaGravacao();
        return;
    }
    if (Mensagem::mostra(QStringLiteral("Informação"),
                         QStringLiteral("Inclusão ok!\rDeseja cadastrar outro usuário semelhante a este?"),
                         Mensagem::Icone::Informacao, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this)
        == QMessageBox::Yes) {
        // Returns without voltaAoPadrao and without clearing the grid, so the next user starts
        // with the same permissions ticked. The list is read again only when fimDaGravacao runs.
        limpaDadosDoUsuario();
        CbxFun->setFocus();
        return;
    }
    fimDaGravacao();
}

void TFrmCdSenha::fimDaGravacao()
{
    // The mode is reset first because AtualizaCampos places the fields by Status. The list is read
    // again before AtualizaCampos, so that m_chave takes the newly stored password; with the old
    // one, the next alteration would look for rows that are no longer there.
    voltaAoPadrao();
    DesativaCampos();
    AtualizaQryConsulta();
    AtualizaCampos();
}

// Runs inside salvaEmTransacao. An exception from a statement leaves the method at once, so the
// steps after it, the audit row included, aren't carried out.
void TFrmCdSenha::salvaRegistro()
{
    // The audit takes the day, at midnight, and the time as separate values, both from the
    // database helpers and not from the workstation's clock.
    const QDateTime dia(PegaDatabanco(), QTime(0, 0));
    const int usuario = gCodigoUsuario.texto().toInt();
    const auto audita = [&](const QString& evento, const QString& pessoa) {
        SalvaLogEventosEm(conexao(), evento, dia, pegaHoraBanco(), pessoa, QString(), 0, usuario,
                          QStringLiteral("13"));
    };
    switch (m_operacao) {
    case Operacao::Inclusao: {
        // Takes the password as typed, not m_senhaGravada. LoginExiste ran before the transaction,
        // so a user added since then is looked for once more here.
        if (TDAOSenha::senhaDoUsuario(m_loginGravado, EditSenha->text())) throw UsuarioJaCadastrado();
        // camposPreenchidos has made sure a row is chosen; with no row the text would be empty and
        // toInt would give 0.
        const int codigo = CbxCodigo->currentText().toInt();
        TDAOSenha::insereUsuario(codigo, m_loginGravado, m_senhaGravada);
        SalvarPermissoes();
        audita(QStringLiteral("inclusão de senha do usuário: ") + m_loginGravado, QString::number(codigo));
        return;
    }
    case Operacao::Alteracao:
        // Permission rows carry the stored password, so the old ones go under the old key before
        // the new ones come in. For login ANA going from H1 to H2: the rows of ANA with H1 are
        // deleted, the Senha row becomes H2, and the grid's rows are inserted with H2. If the
        // password is kept, H1 serves for both.
        TDAOSenha::excluiPermissoes(m_chave.login, m_chave.senha);
        // the Senha row is rewritten in place, so a user removed meanwhile fails the save
        TDAOSenha::alteraSenha(m_chave, m_senhaGravada);
        SalvarPermissoes();
        audita(QStringLiteral("Alteração permissao de senha de: ") + m_loginGravado, codigoDaChave(m_chave));
        return;
    case Operacao::Exclusao:
        TDAOSenha::excluiUsuario(m_chave);
        audita(QStringLiteral("Exclusão de senha do usuário: ") + m_chave.login, codigoDaChave(m_chave));
        return;
    case Operacao::Nenhuma: return;
    }
}

void TFrmCdSenha::falhaAoSalvar(const Erro& e)
{
    // m_operacao still holds the running operation here, since the callers reset it only after
    // salvaEmTransacao returns. A failed deletion shows a fixed text without the error's own.
    switch (m_operacao) {
    case Operacao::Inclusao:
        if (dynamic_cast<const UsuarioJaCadastrado*>(&e))
            Mensagem::atencao(e.texto(), this);
        else
            Mensagem::atencao(QStringLiteral("Inclusão cancelada! ") + e.texto(), this);
        return;
    case Operacao::Alteracao: Mensagem::atencao(QStringLiteral("Alteração cancelada! ") + e.texto(), this); return;
    case Operacao::Exclusao: Mensagem::informacao(QStringLiteral("Você não pode excluir esta senha!"), this); return;
    case Operacao::Nenhuma: TFrmCadFamilia::falhaAoSalvar(e); return;
    }
}

void TFrmCdSenha::excluiRegistro()
{
    if (m_chave.login.isEmpty()) return;
    const QString login = m_chave.login.toUpper();
    // Both sides are compared in capitals, so the case in which a login was stored doesn't let
    // users delete their own or ADM's.
    if (login == kUsuarioADM || login == gUsuarioLogado.texto().toUpper()) {
        Mensagem::atencao(QStringLiteral("Este usuário não pode ser excluido!"), this);
        // Takes the window out of the refused deletion the same way the Cancel button does.
        BtnMdCancelarClick();
        return;
    }
    if (Mensagem::mostra(QStringLiteral("Confirmação"), QStringLiteral("Confirma a exclusão?"),
                         Mensagem::Icone::Pergunta, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, this)
        != QMessageBox::Ok)
        return;
    m_operacao = Operacao::Exclusao;
    const bool excluiu = salvaEmTransacao();
    m_operacao = Operacao::Nenhuma;
    // Only success is told here, because falhaAoSalvar has already spoken for a failure. The list
    // and fields are read again either way, so the window shows what the database now holds.
    if (excluiu) Mensagem::informacao(QStringLiteral("Senha excluída com sucesso!"), this);
    AtualizaQryConsulta();
    AtualizaCampos();
}

#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class RotuloClicavel;
class TFormPrincipal;
struct DescricaoConexao;

// The login window: opens over the disabled frame window at start-up and at
// each user switch, lists the users, checks the typed password and, when
// every step of the login succeeded, enables the frame window. It frees
// itself when closed.
class TFrmPedeSenha : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPedeSenha(TFormPrincipal* frame);

    // The electronic-invoice service of a state by its two-digit code.
    static QString RetornaWS(const QString& uf);

    // Days since the last backup event of the audit trail (0 when none).
    static int diasSemBackup(const QSqlDatabase& db);

    // The second database's description after the snapshot is loaded: the
    // cloud database over TLS when the shop syncs products there and names
    // it, the main database otherwise. The cloud login name and password
    // are read from the installation secrets file, section NUVEM.
    static DescricaoConexao descricaoConexaoWEB(const DescricaoConexao& principal);

    // Starts the internet probe; the program's own starts TConexao2 with the
    // installation's addresses, tests put their own.
    static std::function<void(TFormPrincipal* frame)> iniciaSonda;
    // Runs the password-change window over pai (set by the users' feature)
    // and answers the login it changed; empty when nothing changed.
    static std::function<QString(QWidget* pai)> abreAlteraSenha;

    void FormCreate();
    void FormActivate();
    void EfetuaLogin();
    void LblAlterarClick();
    void Cancelar1Click();
    void Configura();
    // Enter in the password field.
    void EditSenhaEnter();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool verificaUsuario(const QString& nome, const QString& digitada, QString& codigo, QString& armazenada);
    void gravaIdentificadorCliente();
    void negado();
    void passosAposSenha(const QString& nome, const QString& codigo);

    TFormPrincipal* m_frame;
    QComboBox* m_editUsuario;
    QLineEdit* m_editSenha;
    RotuloClicavel* m_lblAlterar;
    QLabel* m_lblData;
    QLabel* m_lblNomeCliente;
    QMenu* m_popup;
    QAction* m_cancelar;
    bool m_ativadaAntes = false;
};

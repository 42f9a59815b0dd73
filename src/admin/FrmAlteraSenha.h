#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Alterar Senha": a user changes his own password from the login window,
// before logging in. Saving needs the current password and at least one
// permission item; the user's Permissao rows follow the new stored value so
// he keeps his items. A wrong current password counts as a failed login.
class TFormAlteraSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFormAlteraSenha(QWidget* pai = nullptr);

    // The login the change ended with; empty after "Sair"/Esc or a refusal.
    QString loginAlterado() const { return m_loginAlterado; }

    void CarregaUsuarios();
    void BtnMdImprimirClick();

    QComboBox* CbxFun;
    QLineEdit* EdtAtual;
    QLineEdit* EdtNova;
    QLineEdit* EdtConfirma;
    QLabel* LblNomeCliente;
    QLabel* LblForca;  // the strength caption, kept hidden
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QPushButton* BtnMdImprimir;
    QAction* Sair1;

private:
    void mostraForca(const QString& texto);
    bool confere(bool falhou, QWidget* campo, const QString& texto);
    void acessoNegado();

    QString m_loginAlterado;
};

#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

// "Verificar Permissão": asks a user and his password and answers whether
// that user holds a right (a letter of "NAVEBI"; any other letter needs only
// the item) on a permission tag, and who he is. Three wrong passwords in
// one opening close it refused.
class TFormLiberaAutorizacao : public QDialog {
    Q_OBJECT
public:
    TFormLiberaAutorizacao(QWidget* pai, const QString& vTag, const QString& vColuna, bool& TemPermissao,
                           int& cdfuncionario, const QString& nomeUsuarioLogado);

    void VerificaAutorizacao();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* cbbUsuario;
    QLineEdit* EdtSenha;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool concede();

    QString m_tag;
    QString m_coluna;
    bool& m_temPermissao;
    int& m_cdfuncionario;
    int m_falhas = 0;
};

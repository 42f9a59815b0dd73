#pragma once
#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class TDModulo;
class QLineEdit;
class QPushButton;

// "Criar banco de dados da loja": on a first start over an empty database the
// person installing types the ADM password twice, and the new shop is created
// (NovaLoja.h). Two different passwords are refused and nothing is created; a
// failure keeps the window open with what was typed.
class TFrmNovaLoja : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNovaLoja(const QSqlDatabase& db, QWidget* pai = nullptr);

    QLabel* LblExplicacao;
    QLineEdit* EdtSenha;
    QLineEdit* EdtConfirma;
    QPushButton* BtnCriar;
    QPushButton* BtnCancelar;

    void BtnCriarClick();

    // Start-up entry: when the connection's database is empty, asks for the
    // ADM password and creates the shop. True when the database is ready to
    // go on (it was not empty, or it was created); false when the person gave
    // up, and the program should end.
    static bool preparaBanco(const QSqlDatabase& db, QWidget* pai = nullptr);

private:
    QSqlDatabase m_db;
};

// The start-up step of the frame window's creation: the form of
// PassosCriacao::CriarLojaNova. Asks and creates over an empty Conexao; true
// when start-up may go on.
bool CriarLojaNova(QWidget* pai, TDModulo& modulo);

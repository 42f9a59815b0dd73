#pragma once
#include "platform/Mensagens.h"

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class QLabel;
class TDModulo;
class QLineEdit;
class QPushButton;

// "Criar banco de dados da loja": on a first start over an empty database the
// person installing types the ADM password twice, and the new shop is created
// (NovaLoja.h). Two different passwords are refused and nothing is created; a
// failure keeps the window open with what was typed. Enter in the password
// goes on to the confirmation; Enter in the confirmation creates.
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

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QSqlDatabase m_db;
    // The password fields act on Enter themselves: the program's
    // Enter-to-Tab rule stands aside while one has the focus.
    std::optional<SuspendeEnter> m_semEnter;
};

// The start-up step of the frame window's creation: the form of
// PassosCriacao::CriarLojaNova. Asks and creates over an empty Conexao; true
// when start-up may go on.
bool CriarLojaNova(QWidget* pai, TDModulo& modulo);

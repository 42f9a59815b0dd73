#pragma once
#include "platform/Mensagens.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class TFrmPedidos;

// The supervisor authorisation of the order window: someone who holds the
// right of the kind asked types login and password, so that the attendant
// may give a discount above the limit ("desconto"), release a sale
// ("liberacao") or cancel a line ("cancelamento"). The order window asks
// through TFrmPedidos::PedeLiberacao and reads liberou once it is closed.
//
// Tries are unlimited. Enter in the password verifies; Esc there leaves
// without authorising (and a discount asked for goes back to "0,0000" in the
// order window); Enter in the login moves on to the password.
class TFrmLimiteDesconto : public QDialog {
    Q_OBJECT
public:
    TFrmLimiteDesconto(TFrmPedidos* pedidos, const QString& tipo);
    ~TFrmLimiteDesconto() override;

    // "desconto", "liberacao" or "cancelamento"; any other kind shows the
    // discount's texts and authorises nothing.
    QString tipo;
    bool liberou = false;

    QLabel* LblCabecalho;  // the banner
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* EdtSenha;
    QLineEdit* EdtUsuario;

    // Caption and banner of the kind.
    void FormShow();
    // Enter in the password: the right of the kind checked; granted, the
    // dialog closes authorising.
    void EdtSenhaEnter();
    // Esc in the password: the dialog closes without authorising.
    void EdtSenhaEsc();
    // "S" when the typed login and password hold the view right of tag;
    // otherwise "Acesso Negado!", the password selected for another try,
    // and "N".
    QString VerificaSenhaPermissao(const QString& tag);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // What leaving without an authorisation puts back.
    void regraEsc(bool selecionaTexto);

    QPointer<TFrmPedidos> m_pedidos;
    // Enter verifies while the password has the focus: the program's Enter
    // rule stands aside there.
    std::optional<SuspendeEnter> m_semEnter;
};

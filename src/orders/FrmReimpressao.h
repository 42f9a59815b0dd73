#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Reprints the customer's receipt of an order: the user types its number,
// the window shows the receipt as a preview and prints the preview once on
// the receipt printer ("Print.bat"), whatever the copies of delivery
// receipts. A child window of the frame window (menu item MiReimpressao);
// it frees itself when closed.
class TFrmReimpressao : public QWidget {
    Q_OBJECT
public:
    explicit TFrmReimpressao(QWidget* pai = nullptr);

    QLabel* LblTitulo;
    QLineEdit* EdtLancamento;
    QTextEdit* Editor;
    QPushButton* BtnImprimir;
    QPushButton* BtnCancelar;
    QPushButton* BtnSair;

    // Whether the preview holds a receipt to print rather than the start-up
    // preview or the placeholder: at least this many lines.
    static constexpr int LinhasDeUmRecibo = 10;

public Q_SLOTS:
    // The receipt of the typed order (no comanda, no payment) in the
    // preview; an empty number keeps the preview as it is.
    void EdtLancamentoExit();
    void BtnImprimirClick();
    // The placeholder in the preview.
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ImprimeReimpressao();
};

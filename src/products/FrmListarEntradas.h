#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// "Entradas do produto": the purchase entries of one product, newest first.
// A child window of the frame, one per request; it frees itself when closed.
class TfrmListarEntradas : public QWidget {
    Q_OBJECT
public:
    TfrmListarEntradas(int cdProduto, const QString& descricao, QWidget* pai = nullptr);

    QLabel* Label1;
    QLabel* lblProduto;
    QTableWidget* DBGrid1;
    QPushButton* BtnMdSair;
};

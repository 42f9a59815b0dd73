#pragma once
#include <QString>
#include <QWidget>

class ModeloPedidosBalcao;
class QAbstractItemModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

// The open counter orders ("Pedidos do balcão"): counter orders not settled,
// with how long each has been open, refreshed every 30 seconds. A double
// click opens the order in the order window; the pop-up menu prints its
// bill. The order window's "Ver Balcao" opens it beside itself (instance
// FrmPedidosBalcao); it frees itself when closed.
class TFrmPedidosBalcao : public QWidget {
    Q_OBJECT
public:
    // DBGrid1's columns.
    enum Coluna { ColPedido, ColCliente, ColData, ColDuracao, ColValor };

    explicit TFrmPedidosBalcao(QWidget* pai = nullptr);

    QLabel* LblTitulo;  // "Pedidos Balcão"
    QTableView* DBGrid1;
    QAbstractItemModel* AdoQryConsulta;  // the rows shown, read-only
    QTimer* Timer1;
    QMenu* PopupMenu1;
    QAction* ImprimirConta;  // "Imprimir conta"
    QPushButton* BtnSair;

    // The column's field the list is ordered by; "dtDataPedido" at first.
    QString ordemPedidosBalcao = QStringLiteral("dtDataPedido");
    // The row (1 the first) the list goes back to after each refresh.
    int registroPedidosBalcao = 1;

    // The list read again, the row last clicked made current. A failure is
    // shown and leaves the list as it was.
    void AtualizaPedidosBalcao();
    void DBGrid1CellClick();
    void DBGrid1TitleClick(int coluna);
    // The current order in the order window, in alteration.
    void DBGrid1DblClick();
    void ImprimirContaClick();
    void Timer1Timer() { AtualizaPedidosBalcao(); }
    void BtnSairClick() { close(); }

    // The order number and customer of the current row; 0 without one.
    int pedidoAtual() const;
    int clienteAtual() const;
    QString nomeAtual() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_mostrada = false;
    ModeloPedidosBalcao* m_linhas;  // AdoQryConsulta itself
};

#pragma once
#include "domain/PagamentoPedido.h"
#include "platform/Moeda.h"

#include <QList>
#include <QString>

// What the order window's settlement panel hands to the settlement: the
// order or the ticked comandas, who pays, the amount and the payment. Codes
// travel as the user typed them; the settlement checks them before it writes
// anything.
struct TDadosBaixa {
    // One item row of the settlement grid, in the grid's order.
    struct Linha {
        int cdProduto = 0;
        double nrQtd = 0;
        Moeda vlUnitario;        // the gross unit price the grid shows
        int cdIteLcto = 0;       // the order line it came from
        bool cancelada = false;  // cancelled in the panel ("C")
    };
    // One comanda ticked in the panel's list, as listed.
    struct Comanda {
        QString nrOrcamento;  // without leading zeros
        QString nrComanda;
        Moeda valor;
    };

    QString nrOrcamento;      // the order the panel shows, "000123"
    QString cdMesa;           // the table, as typed
    bool modoMesa = false;    // the window is taking table orders
    QString nrLancamento;     // the order number of the window's order field
    QString cdPagador;        // the payer's code, as typed
    QString cdCliente;        // the table's customer, as typed
    Moeda valor;              // the amount to settle
    Moeda servico;            // the service fee written to the order(s)
    bool porComandas = false;  // the panel lists comandas (the shop serves tables by comanda)
    QList<Linha> linhas;      // a single order's settlement grid
    QList<Comanda> comandas;  // the comandas ticked, first to last
    TPagamentoPedido pagamento;
};

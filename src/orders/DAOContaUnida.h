#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the joined bill of a table's comandas prints of their orders, as
// plain values.

// One of the listed orders.
struct TPedidoContaUnida {
    int nrOrcamento = 0;
    QString cdMesa;  // empty when the order names no table
    QDate dtEmissao;
    // When the order was opened: the earliest of its progress rows; invalid
    // without one.
    QDateTime dtDataPedido;
    double nrDesconto = 0;  // percent
    Moeda vlValor;
    Moeda vlServico;
};

struct TAcompanhamentoContaUnida {
    QString nmProduto;
    int nrQtd = 0;
};

// A line not cancelled of one of the orders, the service-fee line included.
struct TLinhaContaUnida {
    int nrOrcamento = 0;
    int cdProduto = 0;
    QString nmProduto;        // empty when the product row is gone
    QString dsTipoEmbalagem;  // empty without a packaging type
    double nrQtd = 0;
    Moeda vlDesconto;  // the gross unit price
    QList<TAcompanhamentoContaUnida> acompanhamentos;  // by side-item code
};

struct TContaUnida {
    QList<TPedidoContaUnida> pedidos;  // those that exist, by number
    QList<TLinhaContaUnida> linhas;    // by order, then by line number
};

// Reads the orders of a joined bill on the main connection, in three
// statements whatever the number of orders and lines. Database failures raise
// ErroBanco with the database's message.
class TDAOContaUnida {
public:
    // Numbers with no order are left out; none at all reads nothing.
    static TContaUnida getConta(const QList<int>& orcamentos);
};

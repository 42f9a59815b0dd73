#pragma once
#include "orders/IteAcompanhamento.h"
#include "orders/IteOrcamentoDelivery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the kitchen and bar tickets print of an order, as plain values.

// The ingredients chosen for a line within one ingredient group.
struct TGrupoIngredientesComanda {
    int cdCodigo = 0;
    QString nmNome;
    QStringList ingredientes;  // dsIngrediente, by ingredient code
};

struct TAcompanhamentoComanda {
    TIteAcompanhamento acompanhamento;
    QString nmProduto;  // the side item's name
};

struct TLinhaComanda {
    TIteOrcamentoDelivery item;  // no ingredient list: grupos holds them with their names
    QString nmProduto;
    // Produto.impressoraComanda without its surrounding blanks: "N" none, "L"
    // local, "B" bar, "C" kitchen. Empty optional for NULL (or a line whose
    // product row is gone).
    std::optional<QString> impressora;
    QList<TGrupoIngredientesComanda> grupos;  // by group code
    QList<TAcompanhamentoComanda> acompanhamentos;  // in the order they were entered
};

struct TPedidoComanda {
    QString tipoPedido;  // TipoPedido
    QString cdMesa;      // empty when the order names no table
    QString nrComanda;   // empty when the order has no comanda
    QString nmCliente;   // empty when the customer code names no person
    QString dsBairro;    // of the customer's main address; empty without one
    QString dsMemo;
    QList<TLinhaComanda> linhas;  // every line of the order, by line number
};

// Reads and marks the order's lines for the tickets, on the main connection.
// Database failures raise ErroBanco with the database's message.
class TDAOComandaCozinha {
public:
    // The order with all its lines, their ingredients and side items, in
    // four statements whatever the number of lines. An order that does not
    // exist comes back with no lines.
    static TPedidoComanda getPedido(int nrOrcamento);
    // impresso = 1 on the order's lines with these numbers, in the caller's
    // transaction.
    static void marcaImpressas(int nrOrcamento, const QList<int>& linhas);
    // impresso = 1 on every line of the order, in the caller's transaction:
    // the attendant chose to print no ticket of them.
    static void marcaTodasImpressas(int nrOrcamento);
};

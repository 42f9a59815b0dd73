#pragma once
#include "platform/Moeda.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// An open comanda of a table, with its order's value.
struct ComandaDaMesa {
    int nrOrcamento = 0;
    int nrComanda = 0;
    Moeda vlValor;
};

// An active line of an order as the settlement panel lists it.
struct LinhaParaBaixa {
    int cdProduto = 0;
    QString nmProduto;
    double nrQtd = 0;
    Moeda vlBruto;  // the gross unit price (IteOrcamento.vlDesconto)
    int cdIteLcto = 0;
};

// A line of a comanda as the panel's comanda grid shows it.
struct ItemDaComanda {
    int cdProduto = 0;
    QString nmProduto;
    Moeda vlPreco;  // net unit price
};

// What the order window reads and writes when it closes, settles, moves or
// discards a table's order. Reads run on the main connection; writes run on
// the connection holding the caller's transaction and open none.
class TDaoFechamentoMesa {
public:
    // Whether the table is in use; false for a table that has no row.
    static bool mesaEmUso(int cdMesa);
    // Closing for the till: without comandas the table is freed and the
    // order confirmed; with comandas the order's comandas are finished, the
    // order confirmed, and the table freed once none of its comandas is open.
    static void fechaParaCaixa(const QSqlDatabase& db, int cdMesa, int nrOrcamento, bool comComandas);
    // The open comandas of the table, by order and comanda number.
    static QList<ComandaDaMesa> comandasAbertas(int cdMesa);
    // The order's lines that are not cancelled, in line order.
    static QList<LinhaParaBaixa> linhasAtivas(int nrOrcamento);
    // Orcamento.vlValor; zero when the order has no row.
    static Moeda valorDoPedido(int nrOrcamento);
    // The lines of that order and comanda on the table, cancelled ones left out.
    static QList<ItemDaComanda> itensDaComanda(int cdMesa, int nrOrcamento, int nrComanda);
    // Orcamento.vlServico; zero when the order has no row or no fee.
    static Moeda taxaServico(int nrOrcamento);
    // The highest order with an open comanda of that number on the table
    // while the table is in use.
    static std::optional<int> orcamentoDaComanda(int cdMesa, int nrComanda);

    // Moves the orders of table antiga to table nova: every order with an
    // open comanda when nrOrcamento is none, else that order alone. The new
    // table is taken first with a conditional update: false, and nothing
    // written, when another workstation took it (the caller rolls back).
    static bool trocaMesa(const QSqlDatabase& db, int antiga, int nova, std::optional<int> nrOrcamento);

    // Whether an order of that number was never confirmed (dsFlag 'X').
    static bool naoConfirmado(int nrOrcamento);
    // Deletes an unconfirmed order with its lines, side items, chosen
    // ingredients, memo, progress row and comanda, and the manufacture
    // documents whose items name it (dsServico = documento), items included.
    // The order's row is locked and tested first: false, and nothing
    // written, when it is gone or confirmed meanwhile.
    static bool descarta(const QSqlDatabase& db, int nrOrcamento, const QString& documento);
};

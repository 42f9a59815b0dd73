#pragma once
#include "domain/DadosBaixa.h"
#include "platform/Mensagens.h"

#include <QSqlDatabase>
#include <QString>

// What freeing the table after a single order's settlement has to say; the
// caller shows it once the settlement has committed.
struct TAvisoMesa {
    QString texto;  // empty: the window was not taking table orders
    Mensagem::Icone icone = Mensagem::Icone::Nenhum;
    void mostra() const;
};

struct TResultadoBaixa {
    QString numeroRecibo;  // the cash receipt's number for the payment's cash part; empty without cash
    TAvisoMesa mesa;
};

// The settlement of the order window: the table's single order, or the
// comandas ticked in the panel, becomes a sale with its payment rows, in the
// transaction the caller's handler holds on db (a call without one is a
// programming error, std::logic_error). It writes the order's progress
// ('F', with the workstation's time of arrival), the order's settlement
// columns, the sale document and lines with their stock, each comanda
// closed, the payment rows (once for all comandas, under the first one's
// number), the audit row and the freeing of the table.
//
// Before it writes anything it refuses, with an Erro the caller shows after
// "Erro ao baixar este Pedido!": a payer or customer code that is no whole
// number ("Código do cliente inválido!"), more than seven cards ("Máximo de 7
// cartões por venda!"), and an order in use at the cash or settled already.
// Its first statement locks the row of every order it settles, in order
// number order, and each is then tested on that row, so of two workstations
// settling the same order only the first passes; the second finds it settled.
// Any failure after that reaches the caller, whose rollback undoes it all;
// only the freeing of the table after a single order may fail alone, and says
// so in the result.
struct TEstadoBaixa;

class TBaixaPedido {
public:
    static TResultadoBaixa confirma(const QSqlDatabase& db, const TDadosBaixa& dados);

private:
    // The single order shown in the panel.
    static void FinalizaPedidoDelivery(TEstadoBaixa& e);
    // The ticked comanda at that place of the list.
    static void BaixaComandas(TEstadoBaixa& e, int indice);
    // Frees the table after a single order, in a savepoint of its own.
    static TAvisoMesa FinalizaMesa(const TEstadoBaixa& e);
};

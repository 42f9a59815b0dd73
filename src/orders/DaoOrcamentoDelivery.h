#pragma once
#include "orders/IteAcompanhamento.h"
#include "orders/IteOrcamentoDelivery.h"
#include "orders/OrcamentoDelivery.h"
#include "platform/Moeda.h"

#include <QString>
#include <optional>

class Consulta;

// Where the cash stands with an order: its settlement document (empty while
// unsettled), whether the cashier program has it open, whether it is settled.
struct TSituacaoCaixaPedido {
    QString dsLancamento_1;
    QString dsEmUso;
    QString dsImpresso;
};

// The order tables: the header with its note, progress row and comanda, the
// lines with their chosen ingredients and side items, the service-fee line,
// the order total, the order numbers and two pizza-size lookups. Stateless:
// every statement runs on the main connection inside the caller's
// transaction; none begins, commits or rolls one back. Order numbers travel
// as text ("000123" or "123"); a text that is no whole number raises Erro
// before anything is asked of the database.
//
// Failures: the writers, GetVlDescontoReal, GetvlServico and GetvlValor pass
// a database failure on as a plain Erro with the database's text; the other
// readers let ErroBanco through. What a writer ran before its failing
// statement stays until the caller rolls back. Nothing checks that the order
// exists: an update or delete of a missing order changes nothing and succeeds.
class TDaoOrcamentoDelivery {
public:
    // --- numbers ---------------------------------------------------------

    // Takes the next order number from the shop's counter (Sequencial). Only
    // inside the creating transaction (std::logic_error otherwise): the
    // counter row stays locked to its end, so a second workstation waits and
    // takes the next number, and a rollback gives the number back.
    static int TomaNumeroPedido();
    // The number the next order would probably get; takes nothing, locks
    // nothing.
    static int GetProximoNumeroPedido();
    // The next daily number: the greatest nrOrcamentoDia + 1 among the orders
    // of the server's date, or 1. Inside a transaction it first takes the
    // order table's code lock, held to the transaction's end; outside one it
    // is only a preview.
    static int GetProximoNumeroDia();

    // --- the header --------------------------------------------------------

    // Creates the order under its nrOrcamento: the header (the total rounded
    // to two decimals; the columns of the other kinds of order left NULL or
    // zero), its note (empty text without one), its progress row and comanda
    // when it has them, and a table order's table marked in use.
    static void SalvaOrcamento(const TOrcamentoDelivery& orcamento);
    // Rewrites the header as SalvaOrcamento writes it (a table order's waiter
    // below 1 as NULL), and the note, the progress row (a status "Z" keeps
    // the stored one) and the comanda's state when the record has them; the
    // customer becomes active again.
    static void AlteraOrcamento(const TOrcamentoDelivery& orcamento);
    // A new record read from the database, with its note and progress (empty
    // when their rows are missing), its comanda and its delivery window when
    // it has them. A missing order gives an empty record under that number.
    static TOrcamentoDelivery GetOrcamento(const QString& nrOrcamento);
    // What a confirmation tests before it rewrites the header, read by the
    // first statement of the caller's transaction under a lock of the order's
    // row held to its end (Dialeto::travaLinhas): a settlement at another
    // workstation, which locks the same row first, has either committed and
    // is seen here or waits for this transaction. Nothing for a missing
    // order. Only inside a transaction (std::logic_error otherwise).
    static std::optional<TSituacaoCaixaPedido> TravaPedido(const QString& nrOrcamento);
    // The order's tipoPedido alone, for a rule that needs no more of it;
    // empty for a missing order.
    static QString GetTipoPedido(const QString& nrOrcamento);
    // The order's vlServico and vlValor; 0 for NULL and for a missing order.
    static Moeda GetvlServico(const QString& nrOrcamento);
    static Moeda GetvlValor(const QString& nrOrcamento);
    // Frees the table (Mesa.EmUso 0).
    static bool AbrirMesa(int cdMesa);

    // --- the lines ------------------------------------------------------------

    // Inserts the line under the order's greatest line number + 1, which it
    // returns (the record's cdIteLcto is not used), with its chosen
    // ingredients under that number. Only inside the caller's transaction
    // (std::logic_error otherwise): a second workstation adding a line to the
    // same order waits for its end and takes the next number. With
    // atualizaDesconto the line is the service-fee line: the order's
    // vlServico becomes its net price, added to the order's total.
    static int SalvaIteOrcamento(const TIteOrcamentoDelivery& item, bool atualizaDesconto);
    // Sets the quantity of a weighed line and both its prices.
    static void AtualizaPesoIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto, double peso,
                                         Moeda preco);
    // Deletes the line with that order, product and number, and the
    // ingredients chosen for it once no line of that number is left; false
    // when no such line was stored (another workstation deleted it first).
    static bool CancelaIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto);
    // Subtracts the order's service fee from its total and zeroes it, then
    // deletes its lines of the configured service product; true when it
    // deleted one.
    static bool DeletaIteServico(const QString& nrOrcamento);
    // The order's lines that are not cancelled (a line of no state, as older
    // programs wrote them, included), the service-fee line among them.
    static int ContaItensAtivos(const QString& nrOrcamento);
    // Recomputes the total (lines not cancelled, delivery fee, the order's
    // percentage discount on the lines alone), stored to four decimals, and
    // every line's net price from its gross one.
    static void RecalcularOrcamento(const QString& nrOrcamento);
    // The money the order's percentage discount takes off its lines that
    // are not cancelled.
    static Moeda GetVlDescontoReal(const QString& nrOrcamento);
    // A new record of the line, both prices its stored gross price, no
    // packaging and no ingredients; nothing when the order has no such line
    // or the line's product row is gone.
    static std::optional<TIteOrcamentoDelivery> GetIteOrcamentoDelivery(const QString& nrOrcamento, int cdIteLcto);

    // --- side items -------------------------------------------------------------

    // Inserts the side item, its note cut to its column.
    static void SalvaIteAcompanhamento(const TIteAcompanhamento& acompanhamento);
    // Every side item of the line (its order, main product and number).
    static void CancelaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto);
    // The side items of one product (cdProduto is the side item's) on the line.
    static void DeletaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto);

    // --- pizza sizes ------------------------------------------------------------

    // The product's price in that size; 0 when the pair has no price.
    static Moeda getPrecoTamanho(int cdTamanhoPizza, int cdProduto);
    // The most flavours a pizza of that size may have; 0 for an unknown size.
    static int getQtdFatiasMaxTamanho(int cdTamanhoPizza);

private:
    // The order number a caller passed as text.
    static int numero(const QString& nrOrcamento);
    // A text column written from a record: an absent text is stored as empty
    // text, never NULL, as the shop's other programs write it (a line whose
    // dsSituacao is NULL would drop out of every total).
    static QString textoGravado(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
    // The header's values, shared by its insert and its rewrite.
    static void ligaCabecalho(Consulta& q, const TOrcamentoDelivery& o, bool alteracao);
};

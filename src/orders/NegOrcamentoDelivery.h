#pragma once
#include "orders/DaoOrcamentoDelivery.h"

// The facade the order windows and the pizza composition save orders
// through. Most operations forward to TDaoOrcamentoDelivery; the saving of a
// line, its cancellation and its weighing also keep the service fee of a
// table order, which is a line of the configured service product (quantity
// 1, its price the fee) mirrored in Orcamento.vlServico. Whether fees are
// charged and which product carries them are read from the configuration row
// at each use, so a change made on another workstation counts at once.
//
// None of these operations begins, commits or rolls back a transaction: what
// a rule wrote before a failure is undone with the caller's transaction.
// Failures of the writers reach the caller as a plain Erro with the text the
// layer below gave (AlteraOrcamento with its own prefix); the readers below
// pass theirs on as raised.
class TNegOrcamentoDelivery {
public:
    static void SalvaOrcamento(const TOrcamentoDelivery& orcamento);
    // Fails with "Erro ao alterar pedido! Motivo: " and the database's text.
    static void AlteraOrcamento(const TOrcamentoDelivery& orcamento);

    // Saves the line and answers its stored number. On a table order whose
    // fees are charged, the fee is then taken out, the order recalculated and
    // a new fee line saved above the others: at vlServico when that is above
    // 0, else at 10 % of the recalculated total. The caller's record becomes
    // that fee line (its chosen ingredients emptied first, as the fee line
    // has none): it must not be used as the product line afterwards. On a
    // table order whose fees are not charged, a record flagged deletouServico
    // takes the fee out.
    static int SalvaIteOrcamento(TIteOrcamentoDelivery& item, Moeda vlServico);
    static void SalvaIteAcompanhamento(const TIteAcompanhamento& acompanhamento);

    // Deletes the line with its side items and chosen ingredients. On a table
    // order the fee is taken out; when fees are charged and the line was not
    // the fee's, a new fee line at the old fee less 10 % of the line's gross
    // amount is saved when that is above 0. The table is freed, unless the
    // order is kept on a comanda, when the line was the order's only row, or
    // when the fee fell to nothing and no line that is not cancelled is left
    // (a discount can bring the fee to nothing while lines remain). The total
    // is not recalculated: the caller does. False when the line was no longer
    // stored (another workstation cancelled it first): its stock is not to
    // be given back again.
    static bool CancelaIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto);
    // Sets the weighed line's quantity and both its prices; on a table order
    // whose fees are charged, the fee line is rebuilt at 10 % of the
    // recalculated total. Without fees charged only the line changes.
    static void AtualizaPesoIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto, double peso,
                                         Moeda preco);
    static void DeletaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto);
    static void RecalcularOrcamento(const QString& nrOrcamento);
    static Moeda GetVlDescontoReal(const QString& nrOrcamento);

    // readers: failures as raised
    static TOrcamentoDelivery GetOrcamento(const QString& nrOrcamento)
    {
        return TDaoOrcamentoDelivery::GetOrcamento(nrOrcamento);
    }
    static std::optional<TIteOrcamentoDelivery> GetIteOrcamentoDelivery(const QString& nrOrcamento, int cdIteLcto)
    {
        return TDaoOrcamentoDelivery::GetIteOrcamentoDelivery(nrOrcamento, cdIteLcto);
    }
    static Moeda GetvlServico(const QString& nrOrcamento) { return TDaoOrcamentoDelivery::GetvlServico(nrOrcamento); }
    static std::optional<TSituacaoCaixaPedido> TravaPedido(const QString& nrOrcamento)
    {
        return TDaoOrcamentoDelivery::TravaPedido(nrOrcamento);
    }
    static Moeda getPrecoTamanho(int cdTamanhoPizza, int cdProduto)
    {
        return TDaoOrcamentoDelivery::getPrecoTamanho(cdTamanhoPizza, cdProduto);
    }
    static int getQtdFatiasMaxTamanho(int cdTamanhoPizza)
    {
        return TDaoOrcamentoDelivery::getQtdFatiasMaxTamanho(cdTamanhoPizza);
    }

private:
    // Turns the record into the fee line of that price and saves it.
    static void salvaLinhaDeServico(TIteOrcamentoDelivery& linha, Moeda preco);
    // The fee taken out, the order recalculated: 10 % of its new total.
    static Moeda refazServicoSobreTotal(const QString& nrOrcamento);
};

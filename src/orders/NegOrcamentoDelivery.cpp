/*
 * Saves, cancels and weighs order lines while keeping the service fee line of a table order in
 * step with them; the other writes go straight to the persistence layer. A fee change follows one
 * pattern: the old fee line is deleted, the new amount worked out, and a product line's record
 * reused as the new fee line. Several writes make up one operation, so the caller needs an open
 * transaction for them to succeed or fail together.
 */
#include "orders/NegOrcamentoDelivery.h"

#include "core/DataModulo.h"
#include "domain/NEGLoja.h"
#include "domain/RepassaComMotivo.h"
#include "orders/CodigosPedido.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"

namespace {

using PersistenciaPedido = TDaoOrcamentoDelivery;

// The fee rule reads the order's fee and total and then writes new ones. On
// PostgreSQL a second workstation changing the same order's lines would
// otherwise read them before the first commits and write a fee computed from
// stale values; the lock every line save takes makes it wait. SQLite's
// writers are serialised already.
void travaLinhasDosPedidos()
{
    const QSqlDatabase& db = DModulo->Conexao;
    // A table lock lasts only as long as its transaction, so without one there is nothing to hold
    // and the step is skipped.
    if (Transacao::emCurso(db)) Dialeto::travaTabela(db, QStringLiteral("IteOrcamento"));
}

// A line the fee rule needs as the pattern of the new fee line.
TIteOrcamentoDelivery linhaDoPedido(const QString& nrOrcamento, int cdIteLcto)
{
    const auto linha = PersistenciaPedido::GetIteOrcamentoDelivery(nrOrcamento, cdIteLcto);
    // Without this check an absent line would be dereferenced as an empty optional; throwing lets
    // the caller undo the fee deletion that came before.
    if (!linha)
        throw Erro(QStringLiteral("O item %1 do pedido %2 não foi encontrado.").arg(cdIteLcto).arg(nrOrcamento));
    return *linha;
}

const Moeda kDezPorCento = Moeda::inteiro(10);

}  // namespace

void TNegOrcamentoDelivery::SalvaOrcamento(const TOrcamentoDelivery& orcamento)
{
    repassaComoErro([&] { PersistenciaPedido::SalvaOrcamento(orcamento); });
}

void TNegOrcamentoDelivery::AlteraOrcamento(const TOrcamentoDelivery& orcamento)
{
    repassaComMotivo(QStringLiteral("Erro ao alterar pedido! Motivo: "),
                     [&] { PersistenciaPedido::AlteraOrcamento(orcamento); });
}

void TNegOrcamentoDelivery::salvaLinhaDeServico(TIteOrcamentoDelivery& linha, Moeda preco)
{
    // Only these fields are replaced; the others, the order number among them, stay as they were
    // in the record passed in, which is why a line of the same order has to serve as the pattern.
    linha.listaIngredientesSelecionados.clear();
    linha.vlPreco = preco;
    linha.vlDesconto = preco;
    linha.cdProduto = TNEGLoja::getConfiguracaoCdServico();
    linha.nrQtd = 1;
    PersistenciaPedido::SalvaIteOrcamento(linha, true);
}

Moeda TNegOrcamentoDelivery::refazServicoSobreTotal(const QString& nrOrcamento)
{
    // The order of these steps matters: the old fee must be gone before the recalculation, or the
    // new fee would be charged on top of the old one. A total of 80.00 without the fee gives 8.00.
    PersistenciaPedido::DeletaIteServico(nrOrcamento);
    PersistenciaPedido::RecalcularOrcamento(nrOrcamento);
    return PersistenciaPedido::GetvlValor(nrOrcamento).percentual(kDezPorCento);
}

int TNegOrcamentoDelivery::SalvaIteOrcamento(TIteOrcamentoDelivery& item, Moeda vlServico)
{
    return repassaComoErro([&] {
        // The product line's number is kept now, because item is turned into the fee line further
        // down and the caller needs the number of the product line.
        const int n = PersistenciaPedido::SalvaIteOrcamento(item, false);
        const QString nr = item.nrOrcamento;
        if (PersistenciaPedido::GetTipoPedido(nr) != TipoPedido::Mesa) return n;
        if (TNEGLoja::getConfiguracaoCobrarServico()) {
            // Runs even when vlServico is given, since it also removes the old fee line and
            // recalculates the order; only its result is then set aside.
            const Moeda sobreTotal = refazServicoSobreTotal(nr);
            salvaLinhaDeServico(item, vlServico > Moeda() ? vlServico : sobreTotal);
        } else if (item.deletouServico) {
            PersistenciaPedido::DeletaIteServico(nr);
        }
        return n;
    });
}

bool TNegOrcamentoDelivery::CancelaIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto)
{
    bool apagou = false;
    repassaComoErro([&] {
        // Taken before the order is read, so the fee and line count below cannot be outdated by
        // another workstation's line save.
        travaLinhasDosPedidos();
        // This copy keeps the state before any deletion: vlServico is still the old fee, and
        // nrItens still counts the line being cancelled and the fee line.
        const TOrcamentoDelivery o = PersistenciaPedido::GetOrcamento(nrOrcamento);
        const bool mesa = o.tipoPedido == TipoPedido::Mesa;
        // once the fee falls to nothing the table may be free, but only
        // when no other line is left on the order: with a discount the fee
        // can reach 0 while lines remain
        bool semServico = false;
        if (mesa) {
            if (!TNEGLoja::getConfiguracaoCobrarServico() || cdProduto == TNEGLoja::getConfiguracaoCdServico()) {
                PersistenciaPedido::DeletaIteServico(nrOrcamento);
            } else if (PersistenciaPedido::DeletaIteServico(nrOrcamento)) {
                // The line has to be read before it is cancelled below, because its gross amount
                // decides the new fee. With an old fee of 8.00 and a line of 30.00, 3.00 comes off
                // and a fee line of 5.00 is saved.
                TIteOrcamentoDelivery linha = linhaDoPedido(nrOrcamento, cdIteLcto);
                const Moeda servico = o.vlServico - linha.valorBruto().percentual(kDezPorCento);
                if (servico > Moeda())
                    salvaLinhaDeServico(linha, servico);
                else
                    semServico = true;
            }
        }
        PersistenciaPedido::CancelaIteAcompanhamento(nrOrcamento, cdProduto, cdIteLcto);
        apagou = PersistenciaPedido::CancelaIteOrcamento(nrOrcamento, cdProduto, cdIteLcto);
        if (!mesa || o.comanda) return;
        // Take one product of 30.00 with a 3.00 fee: nrItens is 2, but the fee falls to 0 and no
        // active line is left after the cancellation, so the second condition frees the table.
        if (o.nrItens == 1 || (semServico && PersistenciaPedido::ContaItensAtivos(nrOrcamento) == 0))
            PersistenciaPedido::AbrirMesa(o.cdMesa);
    });
    return apagou;
}

void TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto,
                                                      double peso, Moeda preco)
{
    repassaComoErro([&] {
        travaLinhasDosPedidos();
        PersistenciaPedido::AtualizaPesoIteOrcamento(nrOrcamento, cdProduto, cdIteLcto, peso, preco);
        if (PersistenciaPedido::GetTipoPedido(nrOrcamento) != TipoPedido::Mesa
            || !TNEGLoja::getConfiguracaoCobrarServico())
            return;
        // Comes after the new weight is stored, so that the recalculated total already includes
        // the line's new price.
        const Moeda servico = refazServicoSobreTotal(nrOrcamento);
        // Read afresh only as the pattern for the fee line; the changes made to this copy do not
        // touch the stored product line.
        TIteOrcamentoDelivery linha = linhaDoPedido(nrOrcamento, cdIteLcto);
        salvaLinhaDeServico(linha, servico);
    });
}

void TNegOrcamentoDelivery::SalvaIteAcompanhamento(const TIteAcompanhamento& acompanhamento)
{
    repassaComoErro([&] { PersistenciaPedido::SalvaIteAcompanhamento(acompanhamento); });
}

void TNegOrcamentoDelivery::DeletaIteAcompanhamento(const QString& nrOrcamento, int cdProduto, int cdIteLcto)
{
    repassaComoErro([&] { PersistenciaPedido::DeletaIteAcompanhamento(nrOrcamento, cdProduto, cdIteLcto); });
}

void TNegOrcamentoDelivery::RecalcularOrcamento(const QString& nrOrcamento)
{
    repassaComoErro([&] { PersistenciaPedido::RecalcularOrcamento(nrOrcamento); });
}

Moeda TNegOrcamentoDelivery::GetVlDescontoReal(const QString& nrOrcamento)
{
    return repassaComoErro([&] { return PersistenciaPedido::GetVlDescontoReal(nrOrcamento); });
}

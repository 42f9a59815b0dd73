/*
 * Runs the payment window for the order side and hands back the result as plain values. One window
 * is kept between openings and reused while a payment is under way for the same sale total;
 * otherwise it is freed and built anew. The window works on the current payment from
 * PagamentoAtual, which is read again after it closes to learn the outcome.
 */
#include "payment/PagamentoVendaPedido.h"

#include "payment/FrmPagamento.h"
#include "payment/PagamentoAtual.h"
#include "platform/Mensagens.h"

#include <QPointer>

namespace {

// The window the order window keeps between openings. It belongs to its
// owner, so it goes with the order window as well.
QPointer<TfrmPagamento>& janelaGuardada()
{
    // QPointer turns null by itself when the owner deletes the window, so a stale address is never
    // reused or deleted twice.
    static QPointer<TfrmPagamento> j;
    return j;
}

void liberaJanelaGuardada()
{
    delete janelaGuardada().data();
    janelaGuardada() = nullptr;
}

TPagamentoPedido::Parcela parcelaDe(const TParcelaPgto& p)
{
    return {.valor = p.valor, .desconto = p.desconto, .dataVencimento = p.dataVencimento, .observacao = p.observacao};
}

}  // namespace

namespace PagamentoVendaPedido {

bool abre(QWidget* dono, const Moeda& valorVenda, const QString& codigoDestinatario)
{
    QPointer<TfrmPagamento>& janela = janelaGuardada();
    const TPagamentoComposto* atual = gPagamentoComposto();
    // A kept window for 100 is not reused when the order now totals 120.
    if (!janela || !atual || atual->valor != valorVenda) {
        liberaJanelaGuardada();
        janela = new TfrmPagamento(dono, valorVenda, Moeda(), true, codigoDestinatario);
    }
    Dialogos::executa(janela.data());
    // Fetched again because the payment may have been replaced or discarded while the window ran;
    // the earlier pointer could dangle.
    const TPagamentoComposto* depois = gPagamentoComposto();
    if (!depois) {
        // cancelled: the next opening starts afresh
        liberaJanelaGuardada();
        return false;
    }
    // A payment that is still there but unconfirmed gives false and keeps the window for the next
    // opening.
    return depois->confirmado;
}

std::optional<TPagamentoPedido> atual()
{
    if (const TPagamentoComposto* p = gPagamentoComposto()) return copia(*p);
    return std::nullopt;
}

void descarta()
{
    PagamentoAtual::descarta();
    liberaJanelaGuardada();
}

// The result holds its own lists, so it outlives the payment. Store instalments go to the
// top-level list, while each card's instalments stay inside that card.
TPagamentoPedido copia(const TPagamentoComposto& p)
{
    TPagamentoPedido c;
    c.valor = p.valor;
    c.dinheiro = p.dinheiro.valor;
    c.credito = p.credito.valor;
    c.transferencia = p.transferencia.valor();
    c.cheque = p.cheque.valor;
    c.crediario = p.crediario.valor;
    c.cartao = p.cartao.valor();
    c.recebido = p.dinheiro.recebido;
    c.troco = p.getTrocoEmDinheiro();
    for (const TCheque& ch : p.cheque.cheques) c.cheques.append({.valor = ch.valor, .data = ch.data, .aVista = ch.isAVista()});
    for (const TTransferencia& t : p.transferencia.listaTransferencias())
        c.transferencias.append({.valor = t.valor, .conta = t._conta});
    for (const TParcelaPgto& parcela : p.crediario.parcelas) c.parcelas.append(parcelaDe(parcela));
    for (const TCartao& cartao : p.cartao.cartoes()) {
        TPagamentoPedido::Cartao k;
        k.codigo = cartao.codigo;
        k.valor = cartao.valor;
        k.tipoTransacao = cartao.tipoTransacao;
        k.codigoTipoCartao = cartao.getCodigoTipoCartao();
        k.numeroParcelas = cartao.numeroParcelas;
        for (const TParcelaPgto& parcela : cartao.parcelas) k.parcelas.append(parcelaDe(parcela));
        c.cartoes.append(k);
    }
    return c;
}

}  // namespace PagamentoVendaPedido

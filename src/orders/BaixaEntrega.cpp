/*
 * Turns a delivered order into a sale on one connection. GravaBaixaEntrega locks the order and
 * looks for an earlier settlement before the helpers write anything of the sale. The order number
 * as text is the key shared by the document, lines, instalment, receipt item and cash entries, and
 * the helpers that need a date get the same server date. The receipt comes before the cash
 * entries, which carry its number.
 */
#include "orders/BaixaEntrega.h"

#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "orders/CodigosPedido.h"
#include "orders/LancamentoVenda.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"

#include <stdexcept>
#include <utility>

namespace {

// Written to the instalment and the cash entries and searched for by baixadoAntes: with another
// value, orders settled under this one would no longer be recognised.
const QString kStatusBaixaEntrega = QStringLiteral("F");

// Waits for any other settlement of the order to end and keeps the next
// one waiting until this transaction ends.
void travaPedidoEntrega(const QSqlDatabase& db, int nr)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE nrOrcamento = :nrOrcamento")
          + q.dialeto().travaLinhas())
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
}

// A settled cash entry under the order's number for its customer: the order
// was settled before (its delivery undone since).
bool baixadoAntes(const QSqlDatabase& db, const QString& documento, int cdCliente)
{
    return Consulta(db)
               .sql(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = :dsLancamento "
                                   "AND cdPessoa = :cdPessoa AND dsStatus = :dsStatus"))
               .bind(QStringLiteral(":dsLancamento"), documento)
               .bind(QStringLiteral(":cdPessoa"), cdCliente)
               .bind(QStringLiteral(":dsStatus"), kStatusBaixaEntrega)
               .execEscalar()
               .toInt()
        > 0;
}

// The total settled replaces the order's stored value, and dsLancamento_1 ties the order to its
// sale document.
void marcaPedidoEntregue(const QSqlDatabase& db, const TDadosBaixaEntrega& d, const QDate& hoje,
                         const QString& documento)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = :dsImpresso, vlValor = :vlValor, "
                            "dtEntrega = :dtEntrega, dsLancamento_1 = :dsLancamento_1 WHERE nrOrcamento = :nrOrcamento"))
        .bind(QStringLiteral(":dsImpresso"), ImpressoPedido::Quitado)
        .bind(QStringLiteral(":vlValor"), d.total)
        .bind(QStringLiteral(":dtEntrega"), Datas::paraBanco(hoje))
        .bind(QStringLiteral(":dsLancamento_1"), documento)
        .bind(QStringLiteral(":nrOrcamento"), d.nrOrcamento)
        .exec();
}

// Cancelled lines are cancelled on the order and stay out of both the sale and the stock; the rest
// are gathered first and then written together.
void gravaLinhasEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d, const QString& documento)
{
    QList<TItemVenda> itens;
    TBaixaEstoque estoque;
    for (const TDadosBaixaEntrega::Linha& l : d.linhas) {
        if (l.cancelada) {
            CancelaItemPedido(db, d.nrOrcamento, l.cdIteLcto);
            continue;
        }
        // The panel's price is already net, so it fills both price positions. Item numbers keep
        // the panel's rows: with row 2 of three cancelled, the sale has items 1 and 3.
        itens.append({l.cdIteLcto, l.cdProduto, l.nrQtd, l.vlUnitario, l.vlUnitario, l.nrNumeroItem});
        estoque.adiciona(l.cdProduto, l.nrQtd);
    }
    GravaItensVenda(db, documento, d.cdCliente, itens);
    estoque.grava(db);
}

// The one instalment: the amount on account still open and due on the chosen
// day, or else the whole sale paid today.
void gravaParcelaEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d, const QDate& hoje,
                         const QString& documento)
{
    TParcelaVenda p;
    p.dsLancamento = documento;
    p.cdPessoa = d.cdCliente;
    p.dsStatus = kStatusBaixaEntrega;
    p.nrParcelas = 1;
    // Order 45 gives "451/1"; gravaReciboEntrega builds the same text for its item.
    p.dsDocumento = documento + QStringLiteral("1/1");
    // A sale of 100 with 30 on account leaves one open instalment of 30; without an amount on
    // account it is one of 100, due and paid today.
    if (d.prazo > Moeda()) {
        p.vlValor = d.prazo;
        p.dtVencimento = d.vencimento;
    } else {
        p.vlValor = d.total;
        p.dtVencimento = hoje;
        p.vlAmortizado = d.total;
        p.dtPagamento = hoje;
    }
    GravaParcela(db, p);
}

// The header goes first because it yields the number its item needs. The item carries the whole
// total, any part on account included.
int gravaReciboEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d, const QDate& hoje,
                       const QString& documento)
{
    const int nrRecibo = GravaCabecalhoRecibo(db, d.cdCliente, hoje, d.cdUsuario, d.total);
    TItemRecibo i;
    i.nrRecibo = nrRecibo;
    i.dsLancamento = documento;
    i.dsDocumento = documento + QStringLiteral("1/1");
    i.vlPagamento = d.total;
    GravaItemRecibo(db, i);
    return nrRecibo;
}

// A sale of 100 paid 70 in cash and 30 on account gives two entries under the same receipt; kinds
// left at zero give none.
void gravaCaixaEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d, const QDate& hoje,
                       const QString& documento, int nrRecibo)
{
    const std::pair<Moeda, const char*> especies[] = {
        {d.dinheiro, "Dinheiro"}, {d.cheque, "Ch a Vista"}, {d.cartao, "Cartão"}, {d.prazo, "Vend Prazo"}};
    for (const auto& [valor, extenso] : especies) {
        if (valor <= Moeda()) continue;
        TCaixaVenda c;
        c.dsLancamento = documento;
        c.cdPessoa = d.cdCliente;
        c.dtEfetiva = QDateTime(hoje, QTime(0, 0));
        c.dsStatus = kStatusBaixaEntrega;
        c.cdPessoa_1 = d.cdUsuario;
        c.dtData = hoje;
        c.nrRecibo = nrRecibo;
        c.vlValor = valor;
        c.dsDebCred = QStringLiteral("C");
        c.dsExtenso = QString::fromUtf8(extenso);
        c.dsCaixa = QStringLiteral("Venda de Produtos");
        c.dsFlag = QStringLiteral("F");
        GravaCaixa(db, c);
    }
}

}  // namespace

bool GravaBaixaEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d)
{
    if (!Transacao::emCurso(db)) throw std::logic_error("The delivery settlement runs inside the caller's transaction");
    const QString documento = QString::number(d.nrOrcamento);

    // The lock must come before baixadoAntes: otherwise two workstations could both find no cash
    // entry and both write the sale.
    travaPedidoEntrega(db, d.nrOrcamento);
    // an order whose delivery was undone after its settlement is delivered again, and no more
    FinalizaAndamentoPedido(db, d.nrOrcamento);
    // Not a failure: the progress written above stays in the caller's transaction and lasts if the
    // caller commits.
    if (baixadoAntes(db, documento, d.cdCliente)) return false;

    // Read after the lock, so a settlement that had to wait past midnight is dated with the day it
    // is really written.
    const QDate hoje = Datas::deTexto(DataServidor());
    TDocumentoVenda venda;
    venda.dsLancamento = documento;
    venda.cdPessoa = d.cdCliente;
    venda.dtEmissao = hoje;
    venda.vlValor = d.total;
    venda.vlFrete = d.taxaEntrega;
    // A card company without a card amount is not stored, and a card type without a company is
    // dropped with it.
    if (d.cartao > Moeda() && d.cdConvenio) {
        venda.cdConvenio = d.cdConvenio;
        venda.cdTipoCartao = d.cdTipoCartao;
    }
    GravaDocumentoVenda(db, venda);

    marcaPedidoEntregue(db, d, hoje, documento);
    gravaLinhasEntrega(db, d, documento);
    gravaParcelaEntrega(db, d, hoje, documento);
    const int nrRecibo = gravaReciboEntrega(db, d, hoje, documento);
    gravaCaixaEntrega(db, d, hoje, documento, nrRecibo);
    return true;
}

/*
 * Builds the middle of the customer's receipt as fixed-width text lines. itens prints the order's
 * lines, merging equal ones unless the installation wants them apart, and answers the sum of the
 * rounded line totals. That sum goes into pagamentoETotais, which prints how the order is paid and
 * derives the discount from it. Amounts are rounded before they are added, so that the printed
 * figures agree with each other.
 */
#include "orders/ReciboCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/PagamentoPedido.h"
#include "orders/CodigosPedido.h"
#include "orders/DAOPedidoCliente.h"
#include "orders/LayoutTexto.h"

#include <algorithm>
#include <utility>

namespace ReciboCliente {

namespace {

// Money as the receipt prints it: "0.00" with the decimal comma.
QString valorDoRecibo(Moeda v) { return FormataValor(2, v); }

// One printed line: an order line, with the quantity of the equal lines
// merged into it.
struct LinhaImpressa {
    // Points into the order's own list and owns nothing, so the TPedidoRecibo must stay alive and
    // unchanged while these are in use.
    const TLinhaRecibo* linha = nullptr;
    Moeda qtd;  // quantities are exact to four decimals, as their column keeps them
};

// A merged line prints the first line's data for all of them, so price, packaging and note must
// agree as well as the product. Side items are not compared, because lines that have them are
// never merged.
bool imprimemJuntas(const TLinhaRecibo& a, const TLinhaRecibo& b)
{
    return a.cdProduto == b.cdProduto && a.cdTipoEmbalagem == b.cdTipoEmbalagem && a.vlDesconto == b.vlDesconto
        && a.observacao == b.observacao;
}

// Equal lines merged in the place of the first of them, lines with side
// items after them, single, by line number; or every line by itself.
QList<LinhaImpressa> linhasImpressas(const TPedidoRecibo& p, int cdServico, bool umaAUma)
{
    QList<LinhaImpressa> juntas, comAcompanhamentos;
    for (const TLinhaRecibo& l : p.linhas) {
        // The service fee has its own line among the totals; left in here, it would be counted
        // twice.
        if (l.cdProduto == cdServico) continue;
        const LinhaImpressa li{&l, Moeda::deDouble(l.nrQtd)};
        if (umaAUma) {
            juntas << li;
        } else if (!l.acompanhamentos.isEmpty()) {
            comAcompanhamentos << li;
        } else {
            // Products 5, 7 and 5 again, one of each, print as 5 with quantity 2 and then 7.
            const auto igual = std::find_if(juntas.begin(), juntas.end(),
                                            [&l](const LinhaImpressa& j) { return imprimemJuntas(*j.linha, l); });
            if (igual != juntas.end()) igual->qtd += li.qtd;
            else juntas << li;
        }
    }
    return juntas + comAcompanhamentos;
}

QString quantidadeDoRecibo(Moeda qtd, bool inteiraEm5)
{
    return LayoutTexto::campoADireita(quantidade(qtd, inteiraEm5), inteiraEm5 ? 5 : 3);
}

// Appends the line and answers its total as printed.
Moeda linhaDoRecibo(Linhas& t, const LinhaImpressa& li, bool quilmareto, const QString& m)
{
    const TLinhaRecibo& l = *li.linha;
    // Rounded once, on the merged quantity: 0,355 at 12,90 is 4,5795, printed and summed as 4,58.
    const Moeda total = l.vlDesconto.vezes(li.qtd).arredondado(2);
    QString produto = m + LayoutTexto::campo(QString::number(l.cdProduto), 6) + LayoutTexto::campo(l.nmProduto.left(35), 20);
    if (!l.dsTipoEmbalagem.trimmed().isEmpty()) produto += LayoutTexto::campo(l.dsTipoEmbalagem, 12);
    t << produto;
    // The columns take 21 + 3 + 1 + 6 + 8 = 39 characters after the margin, or 41 when the
    // quantity is 5 wide.
    t << m + QString(21, u' ') + quantidadeDoRecibo(li.qtd, quilmareto) + u'x'
            + LayoutTexto::campoADireita(valorDoRecibo(l.vlDesconto), 6) + LayoutTexto::campoADireita(valorDoRecibo(total), 8);
    const QString obs = l.observacao.toUpper();
    // An empty note still appends one blank line here.
    t << obs.left(40);
    for (const QString& p : LayoutTexto::pedacos(obs.mid(40), 40, 2)) t << p;
    for (const TAcompanhamentoRecibo& a : l.acompanhamentos) {
        // Side items show a quantity but no price, and they add nothing to the total answered.
        t << m + QString(6, u' ') + CompletaEspacosDireita(a.nmProduto, 19)
                + LayoutTexto::campoADireita(QString::number(a.nrQtd), 3) + u'x' + QString(13, u' ');
        const QString obsAcomp = a.observacao.toUpper();
        t << QString(7, u' ') + obsAcomp.left(34);
        for (const QString& p : LayoutTexto::pedacos(obsAcomp.mid(34), 34, 2)) t << QString(7, u' ') + p;
    }
    return total;
}

// A totals line: its 30-character label, then "  R$ " and the amount, the
// two right-aligned together in 11 columns.
QString linhaDeTotal(const QString& m, const char* rotulo, Moeda valor)
{
    return m + QLatin1String(rotulo) + LayoutTexto::campoADireita(QStringLiteral("  R$ ") + valorDoRecibo(valor), 11);
}

// A payment form recorded on the order takes precedence, and the payment record is then not looked
// at. Without one, the parts above zero are listed; a null or zero payment leaves only the
// separator.
void blocoDoPagamento(Linhas& t, const TPedidoRecibo& p, const TPagamentoPedido* pagamento, const QString& m)
{
    t << m + LayoutTexto::separador();
    const QString forma = FormaPgto::nomeNoRecibo(p.formaPgto);
    if (!forma.isEmpty()) {
        t << m + QStringLiteral("FORMA PGTO: ") + forma;
        t << m + QStringLiteral("QUITADO          >>---------->")
                + LayoutTexto::campoADireita(p.quitado ? QStringLiteral("SIM") : QStringLiteral("NAO"), 11);
        return;
    }
    if (!pagamento || pagamento->valor <= Moeda()) return;
    t << m + QStringLiteral("FORMA PGTO: ");
    const std::pair<const char*, Moeda> partes[] = {
        {"Dinheiro.: ", pagamento->dinheiro}, {"Credito..: ", pagamento->credito},
        {"PIX / Dep: ", pagamento->transferencia}, {"Cheque...: ", pagamento->cheque},
        {"A prazo..: ", pagamento->crediario}, {"Cartao...: ", pagamento->cartao},
    };
    for (const auto& [rotulo, valor] : partes)
        if (valor > Moeda()) t << m + QLatin1String(rotulo) + valorDoRecibo(valor);
}

}  // namespace

QString quantidade(Moeda qtd, bool inteira)
{
    if (inteira) return qtd.arredondado(0, Moeda::Arredonda::MeioAcima).formata(0, false);
    // A quantity with no remainder below one unit is whole: 2,0000 prints as 2, while 0,3550 keeps
    // the configured decimals.
    return qtd.decimos() % Moeda::Escala == 0 ? qtd.formata(0, false) : FormataValor(gCasasQtd, qtd);
}

Moeda itens(Linhas& t, const TPedidoRecibo& p, int cdServico, const QString& m)
{
    t << m + LayoutTexto::separador();
    t << m + QStringLiteral("COD   DESCRICAO          TIPO            ");
    t << m + QStringLiteral("                       QTD   UNIT   TOTAL");
    t << m + LayoutTexto::separador();
    const bool quilmareto = LayoutTexto::instalacao("QUILMARETO");
    // The first installation also prints whole quantities; the second shares only the unmerged
    // lines.
    const bool umaAUma = quilmareto || LayoutTexto::instalacao("ZENTORIVA");
    Moeda soma;
    for (const LinhaImpressa& li : linhasImpressas(p, cdServico, umaAUma)) soma += linhaDoRecibo(t, li, quilmareto, m);
    return soma;
}

void pagamentoETotais(Linhas& t, const TPedidoRecibo& p, const TPagamentoPedido* pagamento, Moeda itens,
                      const QString& m)
{
    blocoDoPagamento(t, p, pagamento, m);
    t << linhaDeTotal(m, "VALOR ITENS      >>---------->", itens);
    if (p.vlServico > Moeda()) t << linhaDeTotal(m, "SERVICO(OPCIONAL)>>---------->", p.vlServico);
    // rounded as printed, so that the printed figures add up
    const Moeda desconto = (itens + p.vlServico).percentual(Moeda::deDouble(p.nrDesconto)).arredondado(2);
    t << linhaDeTotal(m, "DESCONTO         >>---------->", desconto);
    // A table's total is added up from the figures above, here 100,00 + 10,00 - 5,50 = 104,50 plus
    // any delivery fee; other orders print the stored vlValor.
    if (!p.cdMesa.isEmpty()) {
        t << linhaDeTotal(m, "TOTAL GERAL      >>---------->", p.vlTaxaEntrega + itens + p.vlServico - desconto);
    } else {
        if (p.tipoPedido == TipoPedido::Delivery)
            t << linhaDeTotal(m, "TAXA ENTREGA     >>---------->", p.vlTaxaEntrega);
        t << linhaDeTotal(m, "TOTAL GERAL      >>---------->", p.vlValor);
    }
    t << linhaDeTotal(m, "TROCO PARA       >>---------->", p.trocoPara);
    // Left out when the amount to change does not exceed the order's value, as when none was
    // given.
    if (p.trocoPara - p.vlValor > Moeda()) t << linhaDeTotal(m, "LEVAR TROCO      >>---------->", p.trocoPara - p.vlValor);
    t << m + LayoutTexto::separador();
}

}  // namespace ReciboCliente

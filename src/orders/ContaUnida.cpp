/*
 * Composes the text of one bill for several orders of a table. The orders and their lines are read
 * in a single call; the header comes from the earliest opened order, then each line is printed and
 * its value added both to the bill and to its own order. Those sums per order feed the discount,
 * which is worked out order by order before the totals are printed.
 */
#include "orders/ContaUnida.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "domain/PagamentoPedido.h"
#include "orders/DAOContaUnida.h"
#include "orders/LayoutTexto.h"
#include "orders/ReciboCliente.h"
#include "platform/Datas.h"

#include <QHash>
#include <utility>

namespace {

// Money as the bill prints it: "0.00" with the decimal comma.
QString valorDaContaUnida(Moeda v) { return FormataValor(2, v); }

// A totals line: its 30-character label, then "  R$ " and the amount, the
// two right-aligned together in 11 columns.
QString totalDaContaUnida(const char* rotulo, Moeda valor)
{
    // The prefix takes 5 of the 11 columns, leaving 6 for the amount: 45,00 gets one space in
    // front, and 999,99 fits exactly.
    return QLatin1String(rotulo) + LayoutTexto::campoADireita(QStringLiteral("  R$ ") + valorDaContaUnida(valor), 11);
}

// The earliest opened of the orders that have a progress row; nullptr when
// none has.
const TPedidoContaUnida* primeiroPedidoAberto(const QList<TPedidoContaUnida>& pedidos)
{
    const TPedidoContaUnida* r = nullptr;
    // Orders with an invalid date are passed over, and on equal dates the first in the list wins.
    // The pointer leads into the caller's list, which must outlive it.
    for (const TPedidoContaUnida& p : pedidos)
        if (p.dtDataPedido.isValid() && (!r || p.dtDataPedido < r->dtDataPedido)) r = &p;
    return r;
}

void cabecalhoDaContaUnida(QStringList& t, const TPedidoContaUnida& p, const QStringList& orcamentos,
                           const QStringList& comandas)
{
    const QString nome = gNmEmpresa.texto();
    // Whole minutes, the rest dropped: 3599 seconds print as 59. The absolute value keeps the stay
    // positive when the order's time is ahead of the clock.
    const qint64 minutos = qAbs(p.dtDataPedido.secsTo(RelogioServidor::agora())) / 60;
    t << LayoutTexto::separador();
    // Centres the name in 49 columns: 9 characters get 20 spaces in front. A name longer than 49
    // starts at the margin, as the count is held at zero.
    t << QString(qMax<qsizetype>(0, (49 - nome.size()) / 2), u' ') + RetiraAcento(nome);
    t << LayoutTexto::separador();
    t << QStringLiteral("MESA: ") + p.cdMesa;
    t << QStringLiteral("PEDIDOS(S): ") + orcamentos.join(u',');
    t << QStringLiteral("COMANDA(S): ") + comandas.join(u',');
    t << QStringLiteral("PERMANENCIA: ") + QString::number(minutos) + QStringLiteral(" minutos");
    t << QStringLiteral("DATA: ") + Datas::texto(p.dtEmissao) + QStringLiteral(" HORA: ")
            + Datas::hora(p.dtDataPedido.time());
    t << QString() << LayoutTexto::separador();
    t << QStringLiteral("COD   DESCRICAO          TIPO            ");
    t << QStringLiteral("                         QTD  UNIT  TOTAL");
    t << LayoutTexto::separador();
}

// Appends the line and its side items; answers its value as printed.
Moeda linhaDaContaUnida(QStringList& t, const TLinhaContaUnida& l, bool quilmareto)
{
    const Moeda qtd = Moeda::deDouble(l.nrQtd);
    // vlDesconto serves as the unit price here and is printed under UNIT: 0,5 at 25,00 gives
    // 12,50. Rounding each line before it is summed keeps the items total equal to the sum of the
    // printed values.
    const Moeda valor = l.vlDesconto.vezes(qtd).arredondado(2);
    t << LayoutTexto::campo(QString::number(l.cdProduto), 6) + LayoutTexto::campo(l.nmProduto, 20)
            + LayoutTexto::campo(l.dsTipoEmbalagem, 12);
    t << QString(23, u' ') + LayoutTexto::campoADireita(ReciboCliente::quantidade(qtd, quilmareto), 3)
            + LayoutTexto::campoADireita(valorDaContaUnida(l.vlDesconto), 6)
            + LayoutTexto::campoADireita(valorDaContaUnida(valor), 7);
    // Side items show a name and a quantity but no price, the 13 blanks standing for the two money
    // columns (6 + 7). They add nothing to the value returned.
    for (const TAcompanhamentoContaUnida& a : l.acompanhamentos)
        t << QString(6, u' ') + CompletaEspacosDireita(a.nmProduto, 19)
                + LayoutTexto::campoADireita(QString::number(a.nrQtd), 3) + QString(13, u' ');
    return valor;
}

// What the order would have cost without its discount, less what it costs.
// A discount of 100 % or more leaves nothing to divide by: the order's whole
// line value is then its discount.
Moeda descontoDoPedidoUnido(const TPedidoContaUnida& p, Moeda valorDasLinhas)
{
    if (p.vlValor > Moeda()) {
        if (p.nrDesconto >= 100) return valorDasLinhas;
        // Works back from the discounted value: 90,00 at 10 % is 9000 / 90 = 100,00 before the
        // discount, so the discount is 10,00.
        const Moeda bruto = (p.vlValor * 100).divide(Moeda::inteiro(100) - Moeda::deDouble(p.nrDesconto));
        return bruto - p.vlValor;
    }
    // Reached when the order's own value is zero or less. With the service charge on, a service of
    // 5,00 gives 55,00; without it, the whole value of the lines counts as discount and the order
    // adds nothing to the total.
    if (gCobrarServico) return p.vlServico * 11;
    return valorDasLinhas;
}

void pagamentoDaContaUnida(QStringList& t, const TPagamentoPedido* pagamento)
{
    // The caller may pass no payment at all; the bill then goes straight on to its totals.
    if (!pagamento || pagamento->valor <= Moeda()) return;
    t << QStringLiteral("FORMA PGTO: ");
    const std::pair<const char*, Moeda> partes[] = {
        {"Dinheiro: ", pagamento->dinheiro}, {"Credito: ", pagamento->credito},
        {"PIX / Dep: ", pagamento->transferencia}, {"Cheque: ", pagamento->cheque},
        {"A prazo: ", pagamento->crediario}, {"Cartao: ", pagamento->cartao},
    };
    for (const auto& [rotulo, valor] : partes)
        if (valor > Moeda()) t << QLatin1String(rotulo) + valorDaContaUnida(valor);
}

}  // namespace

QString TextoContaUnida(const QStringList& orcamentos, const QStringList& comandas, const TPagamentoPedido* pagamento)
{
    QList<int> numeros;
    for (const QString& s : orcamentos) {
        bool ok = false;
        const int n = s.trimmed().toInt(&ok);
        // Text that is not a whole number is skipped, and spaces around a number do no harm.
        if (ok) numeros << n;
    }
    const TContaUnida conta = TDAOContaUnida::getConta(numeros);

    QStringList t;
    // When no order has a valid opening date, the bill starts directly with its lines.
    if (const TPedidoContaUnida* primeiro = primeiroPedidoAberto(conta.pedidos))
        cabecalhoDaContaUnida(t, *primeiro, orcamentos, comandas);

    const bool quilmareto = LayoutTexto::instalacao("QUILMARETO");
    Moeda itens;
    QHash<int, Moeda> valorPorPedido;
    for (const TLinhaContaUnida& l : conta.linhas) {
        const Moeda valor = linhaDaContaUnida(t, l, quilmareto);
        itens += valor;
        valorPorPedido[l.nrOrcamento] += valor;
    }
    Moeda desconto;
    // value() answers a default amount for an order without lines and, unlike the [] used above,
    // adds no entry to the hash.
    for (const TPedidoContaUnida& p : conta.pedidos) desconto += descontoDoPedidoUnido(p, valorPorPedido.value(p.nrOrcamento));
    // rounded as printed, so that the printed figures add up
    desconto = desconto.arredondado(2);

    t << LayoutTexto::separador();
    pagamentoDaContaUnida(t, pagamento);
    t << totalDaContaUnida("VALOR ITENS  >>-------------->", itens);
    t << totalDaContaUnida("DESCONTO     >>-------------->", desconto);
    t << totalDaContaUnida("TOTAL GERAL  >>-------------->", itens - desconto);
    t << LayoutTexto::separador();
    for (int i = 0; i < 13; ++i) t << QString();
    // join puts line ends only between entries, so the 13 empty ones leave exactly 13 line ends
    // after the last separator.
    return t.join(LayoutTexto::FimDeLinha);
}

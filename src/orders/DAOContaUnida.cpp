/*
 * Collects what a joined bill prints of several orders, in passes over the same set of order
 * numbers. getConta builds the text of the parameter list once, and each reader splices it into
 * its IN clause and binds the numbers under the same names. The lines' reader also fills an index
 * from order and line number to the line's position, which the side items' reader needs to find
 * where its rows belong, so the lines must be read first.
 */
#include "orders/DAOContaUnida.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QHash>
#include <QStringList>

namespace {

// The order numbers' list of parameters, ":o0, :o1, ...": the statement is
// made of fixed fragments and every number is bound.
QString parametrosDaContaUnida(qsizetype quantos)
{
    QStringList nomes;
    for (qsizetype i = 0; i < quantos; ++i) nomes << QStringLiteral(":o%1").arg(i);
    return nomes.join(QStringLiteral(", "));
}

// The names must match those of parametrosDaContaUnida position by position, so the list has to be
// the one whose size made the text: orders 12 and 15 bind 12 to ":o0" and 15 to ":o1". Returning q
// lets the caller chain exec.
Consulta& ligaPedidosDaContaUnida(Consulta& q, const QList<int>& orcamentos)
{
    for (qsizetype i = 0; i < orcamentos.size(); ++i) q.bind(QStringLiteral(":o%1").arg(i), orcamentos[i]);
    return q;
}

// A NULL column as empty text: PostgreSQL's driver reads a NULL number as "0".
QString textoDaContaUnida(const Consulta& q, const QString& coluna)
{
    return q.nulo(coluna) ? QString() : q.texto(coluna);
}

QList<TPedidoContaUnida> pedidosDaContaUnida(const QList<int>& orcamentos, const QString& lista)
{
    // The progress date is a subselect and not a join, so an order with several progress rows
    // still gives one row, and an order with none is kept with a NULL date. A number listed twice
    // also gives one row, since IN only tests membership.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT O.nrOrcamento, O.cdMesa, O.dtEmissao, O.nrDesconto, O.vlValor, O.vlServico, "
                         "(SELECT MIN(A.dtDataPedido) FROM AndamentoPedido A WHERE A.nrOrcamento = O.nrOrcamento) "
                         "AS dtDataPedido FROM Orcamento O WHERE O.nrOrcamento IN (")
          + lista + QStringLiteral(") ORDER BY O.nrOrcamento"));
    ligaPedidosDaContaUnida(q, orcamentos).exec();
    QList<TPedidoContaUnida> r;
    while (q.next()) {
        TPedidoContaUnida p;
        p.nrOrcamento = q.inteiro(QStringLiteral("nrOrcamento"));
        p.cdMesa = textoDaContaUnida(q, QStringLiteral("cdMesa"));
        p.dtEmissao = q.data(QStringLiteral("dtEmissao"));
        p.dtDataPedido = q.dataHora(QStringLiteral("dtDataPedido"));
        p.nrDesconto = q.real(QStringLiteral("nrDesconto"));
        p.vlValor = q.moeda(QStringLiteral("vlValor"));
        p.vlServico = q.moeda(QStringLiteral("vlServico"));
        r << p;
    }
    return r;
}

// Lines of no state at all (NULL, as older programs left some) are out of
// the orders' totals, so out of the bill, as on the receipt.
QList<TLinhaContaUnida> linhasDaContaUnida(const QList<int>& orcamentos, const QString& lista,
                                           QHash<QPair<int, int>, int>& indice)
{
    Consulta q(DModulo->Conexao);
    // In SQL a NULL state compared with 'C' is neither true nor false, so this one condition drops
    // both the cancelled lines and those of no state. The left joins keep a line whose product or
    // packaging type is missing.
    q.sql(QStringLiteral("SELECT I.nrOrcamento, I.cdIteLcto, I.cdProduto, P.nmProduto, T.dsTipoEmbalagem, I.nrQtd, "
                         "I.vlDesconto FROM IteOrcamento I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
                         "LEFT JOIN tipoEmbalagem T ON T.cdTipoEmbalagem = I.cdTipoEmbalagem "
                         "WHERE I.nrOrcamento IN (")
          + lista + QStringLiteral(") AND I.dsSituacao <> 'C' ORDER BY I.nrOrcamento, I.cdIteLcto"));
    ligaPedidosDaContaUnida(q, orcamentos).exec();
    QList<TLinhaContaUnida> r;
    while (q.next()) {
        TLinhaContaUnida l;
        l.nrOrcamento = q.inteiro(QStringLiteral("nrOrcamento"));
        l.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        l.nmProduto = textoDaContaUnida(q, QStringLiteral("nmProduto"));
        l.dsTipoEmbalagem = textoDaContaUnida(q, QStringLiteral("dsTipoEmbalagem"));
        l.nrQtd = q.real(QStringLiteral("nrQtd"));
        l.vlDesconto = q.moeda(QStringLiteral("vlDesconto"));
        // Taken before the append, the size is the position this line is about to get: 0 for the
        // first. Positions are stored rather than pointers because the list is still growing and
        // may move its elements.
        indice.insert({l.nrOrcamento, q.inteiro(QStringLiteral("cdIteLcto"))}, int(r.size()));
        r << l;
    }
    return r;
}

void acompanhamentosDaContaUnida(const QList<int>& orcamentos, const QString& lista,
                                 const QHash<QPair<int, int>, int>& indice, QList<TLinhaContaUnida>& linhas)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT A.nrOrcamento, A.cdIteLcto, P.nmProduto, A.nrQtd FROM IteAcompanhamento A "
                         "LEFT JOIN Produto P ON P.cdProduto = A.cdProdAcomp WHERE A.nrOrcamento IN (")
          + lista + QStringLiteral(") ORDER BY A.nrOrcamento, A.cdIteLcto, A.cdIteAcomp"));
    ligaPedidosDaContaUnida(q, orcamentos).exec();
    while (q.next()) {
        // a cancelled line's side items go with it
        const auto i = indice.constFind({q.inteiro(QStringLiteral("nrOrcamento")), q.inteiro(QStringLiteral("cdIteLcto"))});
        // The index holds only the lines that passed the state filter, so side items of lines of
        // no state are left out here too.
        if (i == indice.constEnd()) continue;
        // The stored position is right only while linhas keeps the order it was read in: sorting
        // or removing lines before this point would hang side items on the wrong ones.
        linhas[*i].acompanhamentos << TAcompanhamentoContaUnida{textoDaContaUnida(q, QStringLiteral("nmProduto")),
                                                                q.inteiro(QStringLiteral("nrQtd"))};
    }
}

}  // namespace

TContaUnida TDAOContaUnida::getConta(const QList<int>& orcamentos)
{
    TContaUnida c;
    // This also keeps "IN ()", a syntax error in PostgreSQL, out of the statements below.
    if (orcamentos.isEmpty()) return c;
    const QString lista = parametrosDaContaUnida(orcamentos.size());
    c.pedidos = pedidosDaContaUnida(orcamentos, lista);
    QHash<QPair<int, int>, int> indice;
    c.linhas = linhasDaContaUnida(orcamentos, lista, indice);
    // With no lines the index is empty and each side item would be skipped, so the statement is
    // spared.
    if (!c.linhas.isEmpty()) acompanhamentosDaContaUnida(orcamentos, lista, indice, c.linhas);
    return c;
}

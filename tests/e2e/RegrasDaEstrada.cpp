/*
 * Runs a series of SELECTs, each written to return just the rows that contradict one consistency
 * rule, so an empty result means the rule holds. The fixed rules go first, then the one that
 * depends on `primeiraMesa`, and last the stock balance, which is worked out here against
 * `estoqueInicial`. A broken rule doesn't stop the later ones, and an empty list at the end means
 * nothing was broken.
 */
#include "RegrasDaEstrada.h"

#include "platform/Consulta.h"

#include <cmath>

namespace {

// A comanda's order names its sale document without the zeros the document
// has: orders and documents meet on the number.
const char* const kRegrasFixas[][2] = {
    {"pedido sem linha, nota ou andamento",
     "SELECT O.nrOrcamento FROM Orcamento O WHERE NOT EXISTS (SELECT 1 FROM IteOrcamento I WHERE "
     "I.nrOrcamento = O.nrOrcamento) OR NOT EXISTS (SELECT 1 FROM MemoOrcamento M WHERE M.nrOrcamento = "
     "O.nrOrcamento) OR NOT EXISTS (SELECT 1 FROM AndamentoPedido A WHERE A.nrOrcamento = O.nrOrcamento)"},
    {"contador abaixo do maior pedido",
     "SELECT S.nrPedidos FROM Sequencial S WHERE S.nrPedidos < (SELECT MAX(nrOrcamento) FROM Orcamento)"},
    {"venda sem linhas",
     "SELECT L.dsLancamento FROM Lancto L WHERE NOT EXISTS (SELECT 1 FROM IteLcto I WHERE I.dsLancamento = "
     "L.dsLancamento)"},
    {"documento de venda repetido",
     "SELECT dsLancamento FROM Lancto WHERE dsStatus = 'F' GROUP BY dsLancamento HAVING COUNT(*) > 1"},
    {"pedido baixado sem venda, ou andamento que não acompanha a baixa",
     "SELECT O.nrOrcamento FROM Orcamento O JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento WHERE "
     "(O.dsLancamento_1 IS NOT NULL AND (A.dsStatus <> 'F' OR NOT EXISTS (SELECT 1 FROM Lancto L WHERE "
     "L.dsStatus = 'F' AND CAST(L.dsLancamento AS INTEGER) = CAST(O.dsLancamento_1 AS INTEGER)))) "
     "OR (O.dsLancamento_1 IS NULL AND A.dsStatus = 'F')"},
    {"caixa, parcela ou recibo sem venda",
     "SELECT dsLancamento FROM Caixa C WHERE NOT EXISTS (SELECT 1 FROM Lancto L WHERE L.dsLancamento = "
     "C.dsLancamento) UNION ALL SELECT dsLancamento FROM Parcela P WHERE NOT EXISTS (SELECT 1 FROM Lancto L "
     "WHERE L.dsLancamento = P.dsLancamento) UNION ALL SELECT dsLancamento FROM IteRecibo I WHERE NOT "
     "EXISTS (SELECT 1 FROM Lancto L WHERE L.dsLancamento = I.dsLancamento)"},
    {"recibo sem item ou sem caixa",
     "SELECT R.idRecibo FROM Recibo R WHERE NOT EXISTS (SELECT 1 FROM IteRecibo I WHERE I.nrRecibo = "
     "R.idRecibo) OR NOT EXISTS (SELECT 1 FROM Caixa C WHERE C.nrRecibo = R.idRecibo)"},
    // a settlement's payment is written once, under one of its documents
    {"documento cujo caixa e cujas parcelas não somam o mesmo",
     "SELECT X.dsLancamento FROM (SELECT L.dsLancamento, (SELECT COALESCE(SUM(C.vlValor), 0) FROM Caixa C "
     "WHERE C.dsLancamento = L.dsLancamento) AS caixa, (SELECT COALESCE(SUM(P.vlValor), 0) FROM Parcela P "
     "WHERE P.dsLancamento = L.dsLancamento) AS parcelas FROM Lancto L WHERE L.dsStatus = 'F') X "
     "WHERE X.caixa <> X.parcelas"},
    {"caixa que não soma o valor dos pedidos baixados",
     "SELECT X.total FROM (SELECT (SELECT COALESCE(SUM(vlValor), 0) FROM Caixa) AS caixa, (SELECT "
     "COALESCE(SUM(vlValor), 0) FROM Orcamento WHERE dsLancamento_1 IS NOT NULL) AS total) X "
     "WHERE X.caixa <> X.total"}};

// The query must have been executed already, and it is read to its end. Only column 0 counts, so a
// rule's SELECT has to put the value that identifies the row first.
QStringList primeiraColuna(Consulta& q)
{
    QStringList linhas;
    while (q.next()) linhas << q.valor(0).toString();
    return linhas;
}

}  // namespace

QStringList RegrasDaEstrada::quebradas(const QSqlDatabase& c) const
{
    QStringList r;
    // A rule without rows adds nothing. Orders 12 and 15 without a line give "pedido sem linha,
    // nota ou andamento: 12,15".
    const auto anota = [&r](const char* regra, const QStringList& linhas) {
        if (!linhas.isEmpty()) r << QString::fromUtf8(regra) + u": " + linhas.join(u',');
    };
    // The counter rule reports nothing while Orcamento is empty: MAX is then NULL and the
    // comparison isn't true. In the two rules on sums, COALESCE turns missing rows into 0, so they
    // still compare.
    for (const auto& [regra, texto] : kRegrasFixas) {
        Consulta q(c);
        // The SQL is read as Latin-1, so it must stay plain ASCII; the rules' names have accents
        // and go through UTF-8 in `anota`.
        q.sql(QString::fromLatin1(texto)).exec();
        anota(regra, primeiraColuna(q));
    }
    {
        Consulta q(c);
        // The CASE works out the flag the table should have: 1 if an unfinished comanda belongs to
        // an order at it, otherwise 0. A difference in either direction returns the table.
        q.sql(QStringLiteral("SELECT M.cdMesa FROM Mesa M WHERE M.cdMesa >= :primeira AND M.EmUso <> CASE WHEN "
                             "EXISTS (SELECT 1 FROM Comanda C JOIN Orcamento O ON O.nrOrcamento = C.nrOrcamento "
                             "WHERE O.cdMesa = M.cdMesa AND C.finalizada = 0) THEN 1 ELSE 0 END"))
            .bind(QStringLiteral(":primeira"), primeiraMesa)
            .exec();
        anota("mesa em uso sem comanda aberta, ou livre com uma", primeiraColuna(q));
    }
    // sale lines take their quantity out; a manufacture document's rows put
    // the quantity made back as a negative figure and take what it consumed
    Consulta q(c);
    // COALESCE makes a product without stock figure or without sale lines count as 0, so it is
    // still compared.
    q.sql(QStringLiteral("SELECT P.cdProduto, COALESCE(P.nrQtdReal, 0), COALESCE((SELECT SUM(I.nrQtd) FROM IteLcto I "
                         "WHERE I.cdProduto = P.cdProduto AND I.dsStatus IN ('F', 'V')), 0) FROM Produto P "
                         "ORDER BY P.cdProduto"))
        .exec();
    QStringList estoques;
    while (q.next()) {
        const int produto = q.valor(0).toInt();
        const double agora = q.valor(1).toDouble(), saidas = q.valor(2).toDouble();
        const auto inicial = estoqueInicial.constFind(produto);
        // The missing product is tested first, because the end iterator can't be dereferenced.
        // Starting at 10 with 2.5 gone out, 7.5 in stock balances to 0; 7.499 is off by 0.001 and
        // is reported. The tolerance absorbs the rounding of summed doubles.
        if (inicial == estoqueInicial.cend() || std::abs(agora + saidas - *inicial) > 0.0005)
            estoques << QStringLiteral("%1 (%2, saídas %3)").arg(produto).arg(agora).arg(saidas);
    }
    anota("estoque diferente do inicial menos as vendas e fabricações", estoques);
    return r;
}

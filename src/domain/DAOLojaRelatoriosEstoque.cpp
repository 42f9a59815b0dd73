// Stock report queries: turnover, the position of a day, stock against its
// limits and batches by expiry. Stock over a period is in
// DAOLojaEstoquePeriodo.cpp.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "domain/SqlRelatoriosLoja.h"
#include "platform/Erros.h"

namespace {

// These are column names of the outer query X, so they must match the aliases given inside it. An
// unknown value sorts by stock share alone; 1 and 2 keep that order within each group or supplier
// name.
QString ordemGiroEstoque(int agrupar)
{
    switch (agrupar) {
    case 1: return QStringLiteral("X.nmGrupo NULLS FIRST, X.XRANK DESC");
    case 2: return QStringLiteral("X.nmFornecedor NULLS FIRST, X.XRANK DESC");
    default: return QStringLiteral("X.XRANK DESC");
    }
}

}  // namespace

// Here -1 turns a code filter off, so 0 is a real filter value, unlike in the other reports of
// this group, which ignore 0. The query is returned bound but not executed. Products without a
// matching group or supplier person are left out by the INNER JOINs.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryGiroEstoque(int Agrupar, int giroMin, int giroIdeal, int giroMax,
                                                       int codigoGrupo, int codigoFabricante, int Filtro)
{
    // giroMin is both the length of the window and a divisor in the statement: 0 would divide by
    // zero, and a negative number would start the window after its end.
    if (giroMin <= 0) throw Erro(QStringLiteral("O giro mínimo deve ser maior que zero."));
    // The window is the giroMin days up to now. Documents carry dates without
    // a time, each counting at its midnight: the first day counts only when
    // the window starts exactly at midnight, the last (today) always.
    const QDateTime fim = RelogioServidor::agora();
    const QDateTime inicio = fim.addDays(-giroMin);
    // With giroMin 30 and now 31 March 10:00, inicio is 1 March 10:00, so the first day is 2 March
    // and 30 dates count. At exactly midnight on 31 March the window opens on 1 March itself and
    // 31 dates count.
    const QDate diaInicial = inicio.time() == QTime(0, 0) ? inicio.date() : inicio.date().addDays(1);
    const QDate diaFinal = fim.date();

    const Dialeto d(DModulo->Conexao);
    // The sales are joined with LEFT JOIN, so a product that sold nothing has NULL here and must
    // count as 0 in the figures built from it.
    const QString vendido = QStringLiteral("COALESCE(V.QTD, 0)");
    // With 60 sold, giroMin 30, giroIdeal 20 and giroMax 45, the ideal stock is 60 * 20 / 30 = 40
    // and the maximum 60 * 45 / 30 = 90. XRANK is the product's share of its supplier's stock
    // value: 10 units at 5 against a total of 200 give 25. That total covers the supplier's active
    // products whatever group or maker is filtered. Stock of 0 or less gives value and share 0.
    QString texto =
        QStringLiteral(
            "SELECT * FROM (SELECT P.cdProduto, P.nmProduto, P.dsUnidade, P.cdPessoa AS IdFornecedor, G.cdGrupo, "
            "G.nmGrupo, F.nmPessoa AS nmFornecedor, %1 AS Giro, "
            // sold times giroMax over giroMin days, divided as decimals
            "%2 AS EstoqueMaximo, %3 AS EstoqueIdeal, P.nrQtdReal AS EstoqueAtual, "
            "CAST(:DIAS AS VARCHAR(11)) AS Dias, "
            "CASE WHEN P.nrQtdReal > 0 THEN P.nrQtdReal * P.vlPreco ELSE 0 END AS Valor, "
            "CASE WHEN P.nrQtdReal > 0 AND P.nrQtdReal * P.vlPreco > 0 AND T.TOTAL > 0 "
            "THEN P.nrQtdReal * P.vlPreco * 100.0 / T.TOTAL ELSE 0 END AS XRANK, "
            "UC.dtCompra AS dtEmissao, UC.nrQtd, COALESCE(VP.QTD, 0) AS VendasPerdidas "
            "FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
            "INNER JOIN Pessoa F ON F.cdPessoa = P.cdPessoa "
            "LEFT JOIN (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM %4 "
            "WHERE L.dsStatus IN ('E','F','X') AND L.dtEmissao >= :DIA_INICIAL AND L.dtEmissao <= :DIA_FINAL "
            "AND COALESCE(L.dsCancelado, 'N') <> 'S' AND (COALESCE(L.dsCancelado, 'N') <> 'D' OR L.nrParcelas = 1) "
            "AND COALESCE(I.dsCancelado, 'N') <> 'S' AND COALESCE(I.DSNUMSERIE, '') <> 'X' "
            "AND %5 IS NOT NULL AND %5 <> 1000 AND (%5 <> 3000 OR L.dsStatus = 'H') "
            "GROUP BY I.cdProduto) V ON V.cdProduto = P.cdProduto "
            // each supplier's stock value, when its stock adds up above 0
            "LEFT JOIN (SELECT cdPessoa, SUM(nrQtdReal * vlPreco) AS TOTAL FROM Produto WHERE dsAtivo = 'S' "
            "GROUP BY cdPessoa HAVING SUM(nrQtdReal) > 0) T ON T.cdPessoa = P.cdPessoa "
            // the last purchase day and what was bought on it
            "LEFT JOIN %6 UC ON UC.cdProduto = P.cdProduto "
            "LEFT JOIN (SELECT cdProduto, SUM(nrQtd) AS QTD FROM VendasPerdidas "
            "WHERE data >= :DIA_INICIAL AND data <= :DIA_FINAL GROUP BY cdProduto) VP ON VP.cdProduto = P.cdProduto "
            "WHERE P.dsAtivo = 'S'")
            .arg(d.decimais(vendido, 2), d.decimais(vendido + QStringLiteral(" * :GIROMAX * 1.0 / :GIROMIN"), 2),
                 d.decimais(vendido + QStringLiteral(" * :GIROIDEAL * 1.0 / :GIROMIN"), 2),
                 SqlRelatoriosLoja::lancamentosComLinhas(), SqlRelatoriosLoja::flagEstoque(),
                 SqlRelatoriosLoja::ultimaCompra(QStringLiteral("L.dtEmissao"), QStringLiteral("L.dsStatus IN ('C','D')")));
    // The code filters belong inside X, where the alias P exists, so they are added before the
    // bracket closes.
    if (codigoGrupo != -1) texto += QStringLiteral(" AND P.cdGrupo = :CDGRUPO");
    if (codigoFabricante != -1) texto += QStringLiteral(" AND P.cdPessoa_1 = :CDFORNECEDOR");
    texto += QStringLiteral(") X");
    // The stock filters and the order use names computed in the inner SELECT, which a WHERE of
    // that same level could not see; this is why the query is wrapped in X. Filtro 1 keeps stock
    // not above the quantity sold, 2 keeps stock at or above the ideal, and another value keeps
    // all rows.
    if (Filtro == 1) texto += QStringLiteral(" WHERE X.EstoqueAtual <= X.Giro");
    if (Filtro == 2) texto += QStringLiteral(" WHERE X.EstoqueAtual >= X.EstoqueIdeal");
    texto += QStringLiteral(" ORDER BY ") + ordemGiroEstoque(Agrupar);

    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto)
        .bind(QStringLiteral(":DIA_INICIAL"), diaInicial)
        .bind(QStringLiteral(":DIA_FINAL"), diaFinal)
        .bind(QStringLiteral(":GIROMAX"), giroMax)
        .bind(QStringLiteral(":GIROIDEAL"), giroIdeal)
        .bind(QStringLiteral(":GIROMIN"), giroMin)
        .bind(QStringLiteral(":DIAS"), QString::number(giroMax));
    if (codigoGrupo != -1) q->bind(QStringLiteral(":CDGRUPO"), codigoGrupo);
    if (codigoFabricante != -1) q->bind(QStringLiteral(":CDFORNECEDOR"), codigoFabricante);
    return q;
}

// The day is not a parameter of this method: :data stays unbound and the query is not executed, so
// the caller has to bind the day first. Codes of 0 or less and an empty shelf mean no filter.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryPosicaoEstoque(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                          bool apenasProdAtivos, int codigoProduto,
                                                          const QString& prateleira)
{
    const Dialeto d(DModulo->Conexao);
    const QString linhas = SqlRelatoriosLoja::lancamentosComLinhas();
    // PAR holds the day in a single row, so joining it multiplies nothing and :data is written
    // once. Entradas accepts the effective or the emission date in one condition, so a line
    // matching both counts once; Saidas looks at the emission date alone. Each sum is grouped
    // before it is joined, otherwise the rows of one would multiply the others. The EXISTS decides
    // which products appear, so one that has only quotes on that day is not listed.
    QString texto =
        QStringLiteral(
            "WITH PAR AS (SELECT %1 AS DIA) "
            "SELECT P.cdProduto, P.dsReferencia, G.nmGrupo, P.nmProduto AS nmproduto, P.dsPrateleira, "
            "%2 AS Entradas, %3 AS Saidas, COALESCE(R.QTD, 0) AS Requisitado, P.nrQtdReal AS Saldo, "
            "P.cdGrupo, P.cdSubGrupo, P.cdFabricante, P.cdPessoa, P.cdPessoa_1, P.dsAtivo "
            "FROM Produto P CROSS JOIN PAR LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
            "LEFT JOIN (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM %4 CROSS JOIN PAR "
            "WHERE L.dsStatus IN ('C','G','P','O','1','2','D','W','Q','+','T') "
            "AND (L.Dt_Efefiva_E_S = PAR.DIA OR L.dtEmissao = PAR.DIA) AND COALESCE(I.dsCancelado, 'N') <> 'S' "
            "GROUP BY I.cdProduto) E ON E.cdProduto = P.cdProduto "
            "LEFT JOIN (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM %4 CROSS JOIN PAR "
            "WHERE L.dsStatus IN ('E','X','F','M','H','I','J','K','3','L','R','-') AND L.dtEmissao = PAR.DIA "
            "AND COALESCE(L.dsCancelado, 'N') <> 'S' AND L.dsLancamento_1 IS NULL "
            "GROUP BY I.cdProduto) S ON S.cdProduto = P.cdProduto "
            "LEFT JOIN (SELECT IO.cdProduto, SUM(IO.nrQtd) AS QTD FROM Orcamento O "
            "INNER JOIN IteOrcamento IO ON IO.nrOrcamento = O.nrOrcamento CROSS JOIN PAR "
            "WHERE O.dtEmissao = PAR.DIA AND O.dsImpresso = 'N' GROUP BY IO.cdProduto) R ON R.cdProduto = P.cdProduto "
            "WHERE EXISTS (SELECT 1 FROM %4 WHERE I.cdProduto = P.cdProduto "
            "AND (L.Dt_Efefiva_E_S = PAR.DIA OR L.dtEmissao = PAR.DIA) AND COALESCE(L.dsCancelado, 'N') <> 'S')")
            .arg(d.dia(QStringLiteral(":data")), d.decimais(QStringLiteral("COALESCE(E.QTD, 0)"), 3),
                 d.decimais(QStringLiteral("COALESCE(S.QTD, 0)"), 3), linhas);
    // The WHERE is already open with the EXISTS, so each filter can start with AND. The tests are
    // repeated below when the values are bound, and both sets must change together.
    if (apenasProdAtivos) texto += QStringLiteral(" AND P.dsAtivo = 'S'");
    if (codigoFornecedor > 0) texto += QStringLiteral(" AND P.cdPessoa = :codigoFornecedor");
    if (codigoGrupo > 0) texto += QStringLiteral(" AND P.cdGrupo = :codigoGrupo");
    if (codigoSubgrupo > 0) texto += QStringLiteral(" AND P.cdSubGrupo = :codigoSubgrupo");
    if (codigoProduto > 0) texto += QStringLiteral(" AND P.cdProduto = :codigoProduto");
    if (!prateleira.isEmpty()) texto += QStringLiteral(" AND P.dsPrateleira = :prateleira");
    texto += QStringLiteral(" ORDER BY G.nmGrupo NULLS FIRST, P.nmProduto NULLS FIRST");

    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto);
    if (codigoFornecedor > 0) q->bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    if (codigoGrupo > 0) q->bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    if (codigoSubgrupo > 0) q->bind(QStringLiteral(":codigoSubgrupo"), codigoSubgrupo);
    if (codigoProduto > 0) q->bind(QStringLiteral(":codigoProduto"), codigoProduto);
    if (!prateleira.isEmpty()) q->bind(QStringLiteral(":prateleira"), prateleira);
    return q;
}

// Lists active products only. Codes of 0 or less mean no filter, and the query is returned without
// being executed.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryComparativoEstoque(int Opcao, int codigoFornecedor, int codigoGrupo,
                                                              int codigoSubgrupo, int codigoFabricante)
{
    QString texto = QStringLiteral("SELECT cdProduto, dsReferencia, nmProduto AS nmproduto, nrQtdMinima AS nrQtdminima, "
                                   "nrQtdMaxima AS nrQtdmaxima, nrQtdReal AS nrQtdreal FROM Produto WHERE dsAtivo = 'S'");
    if (codigoGrupo > 0) texto += QStringLiteral(" AND cdGrupo = :codigoGrupo");
    if (codigoSubgrupo > 0) texto += QStringLiteral(" AND cdSubGrupo = :codigoSubgrupo");
    if (codigoFornecedor > 0) texto += QStringLiteral(" AND cdPessoa = :codigoFornecedor");
    if (codigoFabricante > 0) texto += QStringLiteral(" AND cdPessoa_1 = :codigoFabricante");
    // With limits 10 and 50, a stock of 10 falls under option 1, 50 under option 2 and 30 under
    // option 3, so a stock equal to a limit is not between them. A NULL limit fails its
    // comparison. Another option applies no test and lists all stock levels.
    if (Opcao == 1) texto += QStringLiteral(" AND nrQtdReal <= nrQtdMinima");
    if (Opcao == 2) texto += QStringLiteral(" AND nrQtdReal >= nrQtdMaxima");
    if (Opcao == 3) texto += QStringLiteral(" AND nrQtdReal > nrQtdMinima AND nrQtdReal < nrQtdMaxima");
    texto += QStringLiteral(" ORDER BY nmProduto NULLS FIRST");

    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto);
    if (codigoGrupo > 0) q->bind(QStringLiteral(":codigoGrupo"), codigoGrupo);
    if (codigoSubgrupo > 0) q->bind(QStringLiteral(":codigoSubgrupo"), codigoSubgrupo);
    if (codigoFornecedor > 0) q->bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    if (codigoFabricante > 0) q->bind(QStringLiteral(":codigoFabricante"), codigoFabricante);
    return q;
}

// Returns the text alone, without a query. The caller must bind :dtInicial and :dtFinal when
// filtarPorDataValidade is set, and the placeholder of each code that was above 0.
QString TDAOLoja::getRelatorioLotesValidades(int codigoProduto, int codigoFabricante, int codigoGrupo,
                                             bool filtarPorDataValidade)
{
    QString texto = QStringLiteral("SELECT P.cdProduto AS codigo, P.nmProduto AS descricao, P.vlPreco, L.nrLote AS Lote, "
                                   "L.Validade AS validade, L.dtFabricacao AS dtfabricacao, SUM(L.nrqtd) AS nrQtd "
                                   "FROM Produto P INNER JOIN IteLote L ON L.cdProduto = P.cdProduto "
                                   "WHERE P.dsTIPO_ITEM = '00'");
    // BETWEEN takes in both end dates, and a batch without an expiry date is left out once this
    // filter is on.
    if (filtarPorDataValidade) texto += QStringLiteral(" AND L.Validade BETWEEN :dtInicial AND :dtFinal");
    if (codigoProduto > 0) texto += QStringLiteral(" AND P.cdProduto = :codigoProduto");
    if (codigoFabricante > 0) texto += QStringLiteral(" AND P.cdPessoa_1 = :codigoFabricante");
    if (codigoGrupo > 0) texto += QStringLiteral(" AND P.cdGrupo = :codigoGrupo");
    // The rows of one batch are added up before the test: 8 and -3 show as 5, while 5 and -5 add
    // up to 0 and disappear. A WHERE on the single rows would lose the negative ones and show too
    // much stock.
    texto += QStringLiteral(" GROUP BY P.cdProduto, P.nmProduto, P.vlPreco, L.nrLote, L.Validade, L.dtFabricacao "
                            "HAVING SUM(L.nrqtd) > 0 ORDER BY P.cdProduto");
    return texto;
}

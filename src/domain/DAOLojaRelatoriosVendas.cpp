// Sales and margin report queries: two periods compared, theoretical
// against real margin, and the average of the last three months with a
// purchase suggestion. The fiscal ones are in DAOLojaRelatoriosFiscais.cpp.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "domain/SqlRelatoriosLoja.h"

namespace {

// The product filters of these reports, in the order the shop's reports add
// them; each code only when above 0. `p` is the product table's alias.
struct FiltrosProdutoVenda {
    int fornecedor = 0;
    int grupo = 0;
    int subgrupo = 0;
    int produto = 0;
    bool apenasAtivos = false;

    // This piece carries no parameter, which is why bind has no counterpart for it.
    QString ativos(const QString& p) const { return apenasAtivos ? QStringLiteral(" AND %1.dsAtivo = 'S'").arg(p) : QString(); }
    // For alias P, code 4 and the column cdGrupo this gives " AND P.cdGrupo = :codigoGrupo"; for
    // code 0 it gives nothing. The code itself never enters the text. The leading space and AND
    // mean that a condition must already stand before it.
    QString condicao(const QString& p, const char* nome, int codigo, const char* coluna) const
    {
        return codigo > 0 ? QStringLiteral(" AND %1.%2 = :%3").arg(p, QLatin1String(coluna), QLatin1String(nome)) : QString();
    }
    // The parameter names in these four pieces must be the same as the ones in bind.
    QString doFornecedor(const QString& p) const { return condicao(p, "codigoFornecedor", fornecedor, "cdPessoa"); }
    QString doGrupo(const QString& p) const { return condicao(p, "codigoGrupo", grupo, "cdGrupo"); }
    QString doSubgrupo(const QString& p) const { return condicao(p, "codigoSubgrupo", subgrupo, "cdSubGrupo"); }
    QString doProduto(const QString& p) const { return condicao(p, "codigoProduto", produto, "cdProduto"); }

    // Call it after the text is set. It binds each code above 0 without knowing which pieces the
    // text contains, so a report that leaves a piece out must also leave that field at 0.
    void bind(Consulta& q) const
    {
        if (fornecedor > 0) q.bind(QStringLiteral(":codigoFornecedor"), fornecedor);
        if (grupo > 0) q.bind(QStringLiteral(":codigoGrupo"), grupo);
        if (subgrupo > 0) q.bind(QStringLiteral(":codigoSubgrupo"), subgrupo);
        if (produto > 0) q.bind(QStringLiteral(":codigoProduto"), produto);
    }
};

// Sales of goods for resale per product within one period (:<ini>..:<fim>).
QString vendasDoPeriodo(const Dialeto& d, const FiltrosProdutoVenda& f, const QString& ini, const QString& fim)
{
    // ini and fim are parameter names without the colon, which lets the same text serve two
    // periods in one statement. Lines of 2 at 10 and 3 at 12 give QTDE 5 and VALOR 56. The
    // brackets make the result usable directly as a joined table.
    return QStringLiteral("(SELECT P.cdProduto, P.nmProduto, %1 AS QTDE, %2 AS VALOR FROM %3 "
                          "INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                          "WHERE L.dsStatus IN ('E','X','F') AND L.dtEmissao BETWEEN :%4 AND :%5 "
                          "AND P.dsTIPO_ITEM = '00' AND COALESCE(L.dsCancelado, 'N') <> 'S' "
                          "AND COALESCE(I.dsCancelado, 'N') <> 'S'%6 GROUP BY P.cdProduto, P.nmProduto)")
        .arg(d.decimais(QStringLiteral("SUM(I.nrQtd)"), 2), d.decimais(QStringLiteral("SUM(I.vlUnitario * I.nrQtd)"), 2),
             SqlRelatoriosLoja::lancamentosComLinhas(), ini, fim,
             f.ativos(QStringLiteral("P")) + f.doFornecedor(QStringLiteral("P")) + f.doGrupo(QStringLiteral("P"))
                 + f.doSubgrupo(QStringLiteral("P")));
}

}  // namespace

// The query is returned with its filters and both periods bound, but not executed.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryComparativoVendaPeriodo(int codigoFornecedor, int codigoGrupo,
                                                                   int codigoSubgrupo, bool apenasProdAtivos,
                                                                   const QDate& inicioPeriodo1, const QDate& fimPeriodo1,
                                                                   const QDate& inicioPeriodo2, const QDate& fimPeriodo2)
{
    const Dialeto d(DModulo->Conexao);
    // The product code is fixed at 0 because vendasDoPeriodo does not add the product piece, and
    // bind would otherwise bind a name that is not in the text.
    const FiltrosProdutoVenda f{codigoFornecedor, codigoGrupo, codigoSubgrupo, 0, apenasProdAtivos};
    const QString v1 = QStringLiteral("COALESCE(A.VALOR, 0)");
    const QString v2 = QStringLiteral("COALESCE(B.VALOR, 0)");
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    // The FULL OUTER JOIN keeps a product sold in just one of the periods; the COALESCEs then take
    // its code and name from the side that has them and 0 for the other side's figures. Values of
    // 200 and 250 give a growth of 50 and 25 percent. When the first period is 0 the percentage is
    // 0, which also avoids the division by zero.
    q->sql(QStringLiteral("SELECT COALESCE(A.cdProduto, B.cdProduto) AS COD, COALESCE(A.nmProduto, B.nmProduto) AS DESCRICAO, "
                          "COALESCE(A.QTDE, 0) AS QTDE_1, %1 AS VALOR_1, COALESCE(B.QTDE, 0) AS QTDE_2, %2 AS VALOR_2, "
                          "%3 AS VALOR_CRESC, CASE WHEN %1 > 0 THEN %4 ELSE 0 END AS PERCENTUAL_CRESC "
                          "FROM %5 A FULL OUTER JOIN %6 B ON B.cdProduto = A.cdProduto ORDER BY DESCRICAO NULLS FIRST")
               .arg(v1, v2, d.decimais(QStringLiteral("%1 - %2").arg(v2, v1), 2),
                    d.decimais(QStringLiteral("(%1 - %2) * 1.0 / %2 * 100").arg(v2, v1), 2),
                    vendasDoPeriodo(d, f, QStringLiteral("INICIO1"), QStringLiteral("FIM1")),
                    vendasDoPeriodo(d, f, QStringLiteral("INICIO2"), QStringLiteral("FIM2"))));
    // Both period subqueries name the same filter parameters, so these are bound once, while the
    // dates have their own names for each period.
    f.bind(*q);
    q->bind(QStringLiteral(":INICIO1"), inicioPeriodo1)
        .bind(QStringLiteral(":FIM1"), fimPeriodo1)
        .bind(QStringLiteral(":INICIO2"), inicioPeriodo2)
        .bind(QStringLiteral(":FIM2"), fimPeriodo2);
    return q;
}

// With price 100 and cost 70 the real margin is 30; against a theoretical margin of 38 the
// difference is -8, shown as 'R' and listed by index 2. The nested queries exist so that the
// margin, and then the difference, can be used by name in the next level.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryMargemTeoricaMargemReal(int codigoFornecedor, int codigoGrupo,
                                                                   int codigoSubgrupo, bool apenasProdAtivos,
                                                                   int codigoProduto, int indiceDiferenca)
{
    const Dialeto d(DModulo->Conexao);
    const FiltrosProdutoVenda f{codigoFornecedor, codigoGrupo, codigoSubgrupo, codigoProduto, apenasProdAtivos};
    const QString p = QStringLiteral("P");
    // A product priced 0 has no real margin; its difference then takes it as
    // 0, as it does a margin not filled in. The colour and the filter read
    // the difference as shown, with two decimals.
    QString texto =
        QStringLiteral("SELECT X.COD, X.DESCRICAO, X.MARGEM_TEORICA, X.MARGEM_REAL, X.DIFERENCA, "
                       "CASE WHEN X.DIFERENCA < -5 THEN 'R' WHEN X.DIFERENCA > 5 THEN 'G' ELSE 'B' END AS COR "
                       "FROM (SELECT M.cdProduto AS COD, M.nmProduto AS DESCRICAO, M.Margteorica AS MARGEM_TEORICA, "
                       "M.MARGEM_REAL, %1 AS DIFERENCA FROM (SELECT P.cdProduto, P.nmProduto, P.Margteorica, "
                       "CASE WHEN P.vlPreco <> 0 THEN (P.vlPreco - P.nrCustofinal_v) * 1.0 / P.vlPreco * 100 END "
                       "AS MARGEM_REAL FROM Produto P WHERE P.dsTIPO_ITEM = '00'%2) M) X")
            .arg(d.decimais(QStringLiteral("COALESCE(M.MARGEM_REAL, 0) - COALESCE(M.Margteorica, 0)"), 2),
                 f.ativos(p) + f.doFornecedor(p) + f.doGrupo(p) + f.doSubgrupo(p) + f.doProduto(p));
    // The three ranges match the colours 'G', 'B' and 'R', and exactly -5 or 5 belongs to the
    // middle one. Another index adds no test and lists all products. The limits here and in the
    // CASE must change together.
    if (indiceDiferenca == 0) texto += QStringLiteral(" WHERE X.DIFERENCA > 5");
    if (indiceDiferenca == 1) texto += QStringLiteral(" WHERE X.DIFERENCA BETWEEN -5 AND 5");
    if (indiceDiferenca == 2) texto += QStringLiteral(" WHERE X.DIFERENCA < -5");
    texto += QStringLiteral(" ORDER BY X.DESCRICAO NULLS FIRST");
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto);
    f.bind(*q);
    return q;
}

// Works in steps: PAR gives the reference month, BASE the quantity per product and month, M turns
// the months into columns, and the outer query adds prices, stock and last purchase. :dataBase is
// not bound here, so the caller must bind it before executing.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryMediaDeVendaMensalUltimos3Meses(int codigoFornecedor, int codigoGrupo,
                                                                           int codigoSubgrupo, bool apenasProdAtivos,
                                                                           int codigoProduto, double pecentSujCompra)
{
    const Dialeto d(DModulo->Conexao);
    const FiltrosProdutoVenda f{codigoFornecedor, codigoGrupo, codigoSubgrupo, codigoProduto, apenasProdAtivos};
    const QString p = QStringLiteral("P");
    // Months counted as year * 12 + month: ATRAS is how many months before
    // the reference month a sale fell (0 the month itself, up to 3).
    const QString mesDaVenda = QStringLiteral("(%1 * 12 + %2)").arg(d.ano(QStringLiteral("L.dtEmissao")),
                                                                    d.mes(QStringLiteral("L.dtEmissao")));
    // For a reference in January 2024 REF is 2024 * 12 + 1 = 24289, and a sale in November 2023 is
    // 24287, so ATRAS is 2 and the turn of the year needs no special case. Only months are
    // compared, so sales later in the reference month than the given day count as well. The
    // conditions on sales stay inside S; in the outer WHERE they would remove the products without
    // sales.
    QString texto =
        QStringLiteral(
            "WITH PAR AS (SELECT (%1 * 12 + %2) AS REF FROM (SELECT %3 AS MES) D), "
            // a product without sales in those months keeps one row, ATRAS NULL
            "BASE AS (SELECT P.cdProduto, P.nmProduto, P.cdSubGrupo, SG.nmSubGrupo, S.ATRAS, SUM(S.QTD) AS QTD "
            "FROM Produto P LEFT JOIN SubGrupo SG ON SG.cdSubGrupo = P.cdSubGrupo "
            "LEFT JOIN (SELECT I.cdProduto, PAR.REF - %4 AS ATRAS, I.nrQtd AS QTD FROM %5 CROSS JOIN PAR "
            "WHERE L.dsStatus IN ('E','X','L') AND COALESCE(L.dsCancelado, 'N') <> 'S' "
            "AND COALESCE(I.dsCancelado, 'N') <> 'S' AND %4 BETWEEN PAR.REF - 3 AND PAR.REF) S "
            "ON S.cdProduto = P.cdProduto WHERE P.dsTIPO_ITEM = '00'%6 "
            "GROUP BY P.cdProduto, P.nmProduto, P.cdSubGrupo, SG.nmSubGrupo, S.ATRAS) ")
            .arg(d.ano(QStringLiteral("D.MES")), d.mes(QStringLiteral("D.MES")), d.dia(QStringLiteral(":dataBase")),
                 mesDaVenda, SqlRelatoriosLoja::lancamentosComLinhas(),
                 f.ativos(p) + f.doGrupo(p) + f.doSubgrupo(p) + f.doProduto(p) + f.doFornecedor(p));
    // the reference month stays out of the average
    const QString media = QStringLiteral("(M.TRES_MESES_ATRAS + M.DOIS_MESES_ATRAS + M.UM_MES_ATRAS) * 1.0 / 3");
    // Sales of 30, 40 and 20 average 30; with a percentage of 10 and a stock of 12 the suggestion
    // is 30 + 3 - 12 = 21. It is not held at 0: a stock of 50 gives -17. The division is by 3 even
    // when a month had no sales.
    texto += QStringLiteral(
                 "SELECT M.CODIGO, M.DESCRICAO, UC.dtCompra, M.TRES_MESES_ATRAS, M.DOIS_MESES_ATRAS, M.UM_MES_ATRAS, "
                 "M.MES_ATUAL, M.cdSubGrupo, M.nmSubGrupo, %1 AS MEDIA_VENDAS, "
                 "%1 + %1 * :PERCENTUAL / 100.0 - P.nrQtdReal AS SUGESTAO, P.nrQtdReal AS ESTOQUE_ATUAL, "
                 "P.Margteorica AS MARGEM_TEORICA, P.nrMarkup_V AS MARGEM_REAL, P.vlCompra AS PRECO_COMPRA, "
                 "P.vlPreco AS PRECO_VENDA, COALESCE(UC.nrQtd, 0) AS QTD_ULTIMA_COMPRA FROM (")
                 .arg(media);
    QStringList meses;
    // Counts down so that position 0 is three months ago and position 3 the reference month. The
    // columns below take these by position, so a change of direction would swap the months without
    // an error.
    for (int atras = 3; atras >= 0; --atras)
        meses << QStringLiteral("SUM(CASE WHEN B.ATRAS = %1 THEN B.QTD ELSE 0 END)").arg(atras);
    // BASE has up to four rows per product, one for each month with sales, and this level brings
    // them to one. The single row with ATRAS NULL matches no CASE and gives 0 in all four columns.
    // Here the last purchase goes by the effective date and skips cancelled documents.
    texto += QStringLiteral("SELECT B.cdProduto AS CODIGO, B.nmProduto AS DESCRICAO, B.cdSubGrupo, B.nmSubGrupo, "
                            "%1 AS TRES_MESES_ATRAS, %2 AS DOIS_MESES_ATRAS, %3 AS UM_MES_ATRAS, %4 AS MES_ATUAL "
                            "FROM BASE B GROUP BY B.cdProduto, B.nmProduto, B.cdSubGrupo, B.nmSubGrupo) M "
                            "INNER JOIN Produto P ON P.cdProduto = M.CODIGO LEFT JOIN %5 UC ON UC.cdProduto = M.CODIGO "
                            "ORDER BY M.nmSubGrupo NULLS FIRST, M.DESCRICAO NULLS FIRST")
                 .arg(meses.at(0), meses.at(1), meses.at(2), meses.at(3),
                      SqlRelatoriosLoja::ultimaCompra(QStringLiteral("L.Dt_Efefiva_E_S"),
                                                      QStringLiteral("L.dsStatus IN ('C','P') "
                                                                     "AND COALESCE(L.dsCancelado, 'N') <> 'S'")));
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto);
    f.bind(*q);
    // The percentage is a whole number of percent, since the statement divides it by 100: 10
    // raises the average by a tenth.
    q->bind(QStringLiteral(":PERCENTUAL"), pecentSujCompra);
    return q;
}

// Stock over a period: the opening balance from the monthly snapshot before
// the period, the period's entries and exits, the closing balance, and their
// values on the chosen basis. One statement; the shop's script variables are
// its first common tables.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "domain/SqlRelatoriosLoja.h"

namespace {

// The snapshot key of a month: the month followed by the four-digit year, as
// ite_Inventario.Ano holds it (32023 is March 2023, 122023 December).
QString chaveInventario(const Dialeto& d, const QString& data)
{
    return QStringLiteral("(%1 * 10000 + %2)").arg(d.mes(data), d.ano(data));
}

QString chaveInventarioMesAnterior(const Dialeto& d, const QString& data)
{
    return QStringLiteral("(CASE WHEN %1 = 1 THEN 120000 + %2 - 1 ELSE (%1 - 1) * 10000 + %2 END)")
        .arg(d.mes(data), d.ano(data));
}

// One kind of movement summed per product: before the period (from the base
// snapshot's day, or from the first document when there is no snapshot) and
// within it. `data` is the header's date column the kind is dated by. Stock
// flags 0 and NULL move no stock; the other stock than the one reported
// (:ESTOQUE) is left out too.
QString movimento(const QString& nome, const QString& quantidade, const QString& data, const QString& condicao)
{
    return QStringLiteral("%1 AS (SELECT I.cdProduto, "
                          "SUM(CASE WHEN %3 < B.DATAINI THEN %2 ELSE 0 END) AS ANTES, "
                          "SUM(CASE WHEN %3 >= B.DATAINI THEN %2 ELSE 0 END) AS PERIODO "
                          "FROM %4 CROSS JOIN BASE B WHERE (B.DT_BASE IS NULL OR %3 >= B.DT_BASE) AND %3 <= B.DATAFIM "
                          "AND COALESCE(I.dsCancelado, 'N') <> 'S' AND %5 IS NOT NULL AND %5 NOT IN (0, :ESTOQUE) "
                          "AND %6 GROUP BY I.cdProduto)")
        .arg(nome, quantidade, data, SqlRelatoriosLoja::lancamentosComLinhas(), SqlRelatoriosLoja::flagEstoque(),
             condicao);
}

// The acquisition cost of a product from its row `s` of a snapshot, with the
// purchase price v (an expression), the freight of its own term and the IPI
// and freight its tax substitution base takes.
QString custoAquisicao(const QString& s, const QString& v, const QString& freteLinha, const QString& ipiSt,
                       const QString& freteSt)
{
    const QString icms = QStringLiteral("COALESCE(%1.NRICMS, P.nrIcms)").arg(s);
    const QString st = QStringLiteral("(CASE WHEN P.MVASTRET > 0 THEN ((%1 + %1 * %2 / 100.0 + %3) + %1 * "
                                      "COALESCE(%5.MVASTRET, P.MVASTRET) / 100.0) * COALESCE(%5.NRICMSSUB, P.nrIcmsSub) "
                                      "/ 100.0 - %1 * %4 / 100.0 ELSE 0 END)")
                           .arg(v, ipiSt, freteSt, icms, s);
    return QStringLiteral("(%1 + (%1 * %5.NRIPI / 100.0 + %2 + %3 - %1 * %4 / 100.0) - P.nrFrete * %4 / 100.0)")
        .arg(v, freteLinha, st, icms, s);
}

// The unit value of a product on valuation basis `base`, from its row `s` of
// a snapshot (left joined: no row reads the product's own value).
QString valorUnitario(const Dialeto& d, int base, const QString& s)
{
    switch (base) {
    case 0: return QStringLiteral("COALESCE(%1.VLCOMPRA, P.vlCompra)").arg(s);
    case 1: return QStringLiteral("COALESCE(%1.VLCUSTOMEDIO, P.vlCustoMedio)").arg(s);
    case 2: return QStringLiteral("COALESCE(%1.NRCUSTOFINAL_V, P.nrCustofinal_v)").arg(s);
    case 3: return QStringLiteral("COALESCE(%1.NRCUSTOFINAL_A, P.nrCustofinal_a)").arg(s);
    case 4: {
        // Regime "R" takes off the classification's rate of the cost worked
        // with four decimals, the product's freight in its own term and the
        // snapshot's IPI and freight in the substitution base.
        const QString v2 = d.decimais(s + QStringLiteral(".VLCOMPRA"), 2);
        const QString v4 = d.decimais(s + QStringLiteral(".VLCOMPRA"), 4);
        const QString custo = custoAquisicao(s, v2, s + QStringLiteral(".NRFRETE"), QStringLiteral("P.nrIpi"),
                                             QStringLiteral("P.nrFrete"));
        const QString custo4 = custoAquisicao(s, v4, QStringLiteral("P.nrFrete"), s + QStringLiteral(".NRIPI"),
                                              s + QStringLiteral(".NRFRETE"));
        return QStringLiteral("(CASE WHEN %1.cdProduto IS NULL THEN P.vlCompra "
                              "WHEN %1.NRCUSTOAQUISICAO IS NOT NULL THEN %1.NRCUSTOAQUISICAO "
                              "ELSE %2 - CASE WHEN B.REGIME = 'R' THEN %3 * CF.vlTaxa / 100.0 ELSE 0 END END)")
            .arg(s, custo, custo4);
    }
    case 5: return QStringLiteral("COALESCE(P.vlPreco, 0)");
    default: return QStringLiteral("NULL");
    }
}

QString ordemEstoquePeriodo(const QString& agruparPor)
{
    if (agruparPor == u"GRUPO") return QStringLiteral("G.nmGrupo NULLS FIRST, P.nmProduto NULLS FIRST");
    if (agruparPor == u"SUBGRUPO") return QStringLiteral("SG.nmSubGrupo NULLS FIRST, P.nmProduto NULLS FIRST");
    if (agruparPor == u"FABRICANTE") return QStringLiteral("FB.nmPessoa NULLS FIRST, P.nmProduto NULLS FIRST");
    if (agruparPor == u"CODIGO") return QStringLiteral("P.cdProduto, P.nmProduto NULLS FIRST");
    return QStringLiteral("P.nmProduto NULLS FIRST");
}

}  // namespace

TDAOLoja::QueryRelatorio TDAOLoja::getQueryEstoquePeriodo(int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                          int codigoSubGrupo, const QString& tipoDoItem,
                                                          const QString& AgruparPor, const QString& empresa,
                                                          bool inativos, bool semEstoque, int ValorBase, int tpQtd)
{
    Q_UNUSED(inativos);
    Q_UNUSED(semEstoque);
    const int valorBase = empresa.toUpper() == u"KELBRU" ? 5 : ValorBase;
    const int estoque = tpQtd == 0 ? 3 : 1;
    const Dialeto d(DModulo->Conexao);
    const QString qtdInventario = tpQtd == 0 ? QStringLiteral("IB.nrQtdReal") : QStringLiteral("IB.nrQtdContab");
    const QString qtdAjuste = tpQtd == 1 ? QStringLiteral("I.vlPis") : QStringLiteral("I.nrQtd");

    // PAR: the period and the snapshot keys of its months; SNAP: the days of
    // the start month's snapshot and the previous month's; BASE: the one the
    // opening balance starts from (the start month's when it is dated on or
    // before DATAINI).
    QString texto =
        QStringLiteral(
            "WITH PAR AS (SELECT D.DATAINI, D.DATAFIM, %1 AS ANO_INI, %2 AS ANO_ANT, %3 AS ANO_VALOR_INI, "
            "%4 AS ANO_VALOR_FIM, (SELECT MAX(tpEmpresa) FROM Configuracao) AS REGIME "
            "FROM (SELECT %5 AS DATAINI, %6 AS DATAFIM) D), "
            "SNAP AS (SELECT PAR.*, (SELECT MAX(%7) FROM ite_Inventario X WHERE X.Ano = PAR.ANO_INI) AS DT_INI, "
            "(SELECT MAX(%7) FROM ite_Inventario X WHERE X.Ano = PAR.ANO_ANT) AS DT_ANT FROM PAR), "
            "BASE AS (SELECT SNAP.*, CASE WHEN DT_INI <= DATAINI THEN ANO_INI ELSE ANO_ANT END AS ANO_BASE, "
            "CASE WHEN DT_INI <= DATAINI THEN DT_INI ELSE DT_ANT END AS DT_BASE FROM SNAP), ")
            .arg(chaveInventario(d, QStringLiteral("D.DATAINI")),
                 chaveInventarioMesAnterior(d, QStringLiteral("D.DATAINI")),
                 chaveInventario(d, d.somaDias(QStringLiteral("D.DATAINI"), -1)),
                 chaveInventario(d, QStringLiteral("D.DATAFIM")), d.dia(QStringLiteral(":DATAINI")),
                 d.dia(QStringLiteral(":DATAFIM")), d.dia(QStringLiteral("X.dtData")));
    // A sale header numbered longer than 7000 characters, a purchase's longer
    // than 7, counts even when cancelled.
    texto += movimento(QStringLiteral("VEN"), QStringLiteral("I.nrQtd"), QStringLiteral("L.dtEmissao"),
                       QStringLiteral("L.dsStatus IN ('L','H','E','K','R','F','I','M','J','3') "
                                      "AND (COALESCE(L.dsCancelado, 'N') <> 'S' OR LENGTH(L.dsLancamento) > 7000) "
                                      "AND COALESCE(I.DSNUMSERIE, '') <> 'X'"))
             + QStringLiteral(", ");
    texto += movimento(QStringLiteral("COM"), QStringLiteral("I.nrQtd"), QStringLiteral("L.Dt_Efefiva_E_S"),
                       QStringLiteral("L.dsStatus IN ('C','G','P','D','1','Q','O','2') "
                                      "AND (COALESCE(L.dsCancelado, 'N') <> 'S' OR LENGTH(L.dsLancamento) > 7) "
                                      "AND COALESCE(I.DSNUMSERIE, '') <> 'X'"))
             + QStringLiteral(", ");
    texto += movimento(QStringLiteral("AJS"), qtdAjuste, QStringLiteral("L.dtEmissao"),
                       QStringLiteral("(L.dsStatus IN ('-','S','6') "
                                      "OR (L.dsStatus = '+' AND I.nrQtd < 0 AND I.DSNUMSERIE = 'X'))"))
             + QStringLiteral(", ");
    texto += movimento(QStringLiteral("AJE"), qtdAjuste, QStringLiteral("L.dtEmissao"),
                       QStringLiteral("L.dsStatus IN ('T','+','7') AND I.nrQtd >= 0"))
             + QStringLiteral(", ");
    // Exits of adjustments count by their absolute value.
    texto += QStringLiteral(
        "QTD AS (SELECT P.cdProduto, "
        "COALESCE(%1, 0) + COALESCE(COM.ANTES, 0) + COALESCE(AJE.ANTES, 0) "
        "- (COALESCE(VEN.ANTES, 0) + ABS(COALESCE(AJS.ANTES, 0))) AS QTD_INI, "
        "COALESCE(COM.PERIODO, 0) + COALESCE(AJE.PERIODO, 0) AS ENTRADAS, "
        "COALESCE(VEN.PERIODO, 0) + ABS(COALESCE(AJS.PERIODO, 0)) AS SAIDAS "
        "FROM Produto P CROSS JOIN BASE B "
        "LEFT JOIN ite_Inventario IB ON IB.cdProduto = P.cdProduto AND IB.Ano = B.ANO_BASE "
        "LEFT JOIN VEN ON VEN.cdProduto = P.cdProduto LEFT JOIN COM ON COM.cdProduto = P.cdProduto "
        "LEFT JOIN AJS ON AJS.cdProduto = P.cdProduto LEFT JOIN AJE ON AJE.cdProduto = P.cdProduto) ")
                 .arg(qtdInventario);

    // Opening values from the snapshot of the month before the period's
    // first day, the others from the month of its last.
    const QString valorInicial = valorUnitario(d, valorBase, QStringLiteral("SI"));
    const QString valorFinal = valorUnitario(d, valorBase, QStringLiteral("SF"));
    const QString saldoFinal = QStringLiteral("(Q.QTD_INI + Q.ENTRADAS - Q.SAIDAS)");
    texto += QStringLiteral(
                 "SELECT P.cdProduto, P.nmProduto AS nmproduto, P.dsReferencia, G.nmGrupo, G.cdGrupo, "
                 "SG.cdSubGrupo, SG.nmSubGrupo, FB.nmPessoa AS nmFabricante, "
                 "Q.QTD_INI, Q.QTD_INI * %1 AS QTD_INI_VALOR, "
                 "Q.ENTRADAS, %3 AS ENTRADAS_VALOR, Q.SAIDAS, %4 AS SAIDAS_VALOR, "
                 "%5 AS QTD_FINAL, %6 * %2 AS QTD_FINAL_VALOR "
                 "FROM Produto P CROSS JOIN BASE B INNER JOIN QTD Q ON Q.cdProduto = P.cdProduto "
                 "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo INNER JOIN SubGrupo SG ON SG.cdSubGrupo = P.cdSubGrupo "
                 "INNER JOIN Pessoa FB ON FB.cdPessoa = P.cdPessoa_1 "
                 "LEFT JOIN ClFiscal CF ON CF.cdCodigo = P.cdClassificacaoFiscal "
                 "LEFT JOIN ite_Inventario SI ON SI.cdProduto = P.cdProduto AND SI.Ano = B.ANO_VALOR_INI "
                 "LEFT JOIN ite_Inventario SF ON SF.cdProduto = P.cdProduto AND SF.Ano = B.ANO_VALOR_FIM "
                 "WHERE (%6 > 0 OR :ESTOQUE_NEGATIVO = 1) AND (:ATIVO = 0 OR P.dsAtivo = 'S') AND %7 <= B.DATAFIM")
                 .arg(valorInicial, valorFinal, d.decimais(QStringLiteral("Q.ENTRADAS * ") + valorFinal, 2),
                      d.decimais(QStringLiteral("Q.SAIDAS * ") + valorFinal, 2),
                      saldoFinal, d.decimais(saldoFinal, 2), d.dia(QStringLiteral("P.dtCadastro")));
    if (codigoGrupo >= 0) texto += QStringLiteral(" AND P.cdGrupo = :CDGRUPO");
    if (codigoSubGrupo >= 0) texto += QStringLiteral(" AND P.cdSubGrupo = :CDSUBGRUPO");
    if (codigoFornecedor >= 0) texto += QStringLiteral(" AND P.cdPessoa = :CDFORNECEDOR");
    if (codigoFabricante >= 0) texto += QStringLiteral(" AND P.cdPessoa_1 = :CDFABRICANTE");
    if (tipoDoItem != u"(Todos)") texto += QStringLiteral(" AND P.dsTIPO_ITEM = :dsTIPO_ITEM");
    texto += QStringLiteral(" ORDER BY ") + ordemEstoquePeriodo(AgruparPor);

    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto)
        .bind(QStringLiteral(":ESTOQUE"), estoque)
        .bind(QStringLiteral(":ATIVO"), 0)
        .bind(QStringLiteral(":ESTOQUE_NEGATIVO"), 1);
    return q;
}

// Fiscal report queries: the detailed ICMS of document lines, the sales of a
// distributor's products, and the lines of one document for checking.
#include "domain/DAOLoja.h"

#include "core/DataModulo.h"
#include "domain/FuncoesBancoLoja.h"
#include "domain/SqlRelatoriosLoja.h"

namespace {

// Which documents the ICMS report lists for a report kind (tipo) and document
// kind (the CFOP argument): their models, the cost kind's status, their own
// statuses and who issued them.
struct SelecaoIcms {
    int tipo;
    // Compared with the trimmed CFOP argument of the report, as text.
    const char* statusNota;
    const char* modelos;
    // Held without quotes, because condicaoSelecaoIcms writes them around it. The models, statuses
    // and issuers carry their own quotes, as they go whole into IN lists.
    const char* tipoLancamento;
    const char* status;
    const char* emitentes;
};

// The pair of the first two columns is the key and stands once in the table. A second row with the
// same pair would never be reached, since the search stops at the first match.
const SelecaoIcms kSelecoesIcms[] = {
    {0, "0", "'01','04','55'", "D", "'C'", "'P'"},
    {0, "1", "'01','04','55'", "D", "'C'", "'T'"},
    {0, "2", "'01','04','55'", "D", "'G'", "'T','P'"},
    {0, "3", "'01','04','55'", "D", "'C','G'", "'T','P'"},
    {1, "0", "'01','04','55'", "C", "'E','X'", "'P'"},
    {1, "3", "'01','04','55'", "C", "'M'", "'P'"},
    {1, "1", "'65'", "C", "'E','X'", "'P'"},
    {1, "2", "'2D'", "C", "'E','X'", "'P'"},
};

// For tipo 1 and " 1 " this gives L.dsModelo IN ('65') AND T.dsStatus = 'C' AND L.dsStatus IN
// ('E','X') AND L.dsEmitente IN ('P'). The argument is only compared; the words that enter the
// statement come from the table.
QString condicaoSelecaoIcms(int tipo, const QString& statusNota)
{
    for (const SelecaoIcms& s : kSelecoesIcms) {
        if (s.tipo != tipo || statusNota.trimmed() != QLatin1String(s.statusNota)) continue;
        return QStringLiteral("L.dsModelo IN (%1) AND T.dsStatus = '%2' AND L.dsStatus IN (%3) AND L.dsEmitente IN (%4)")
            .arg(QLatin1String(s.modelos), QLatin1String(s.tipoLancamento), QLatin1String(s.status),
                 QLatin1String(s.emitentes));
    }
    // An unknown pair gives a condition that is never true, so the statement stays valid and the
    // report comes out empty instead of listing all documents.
    return QStringLiteral("1 = 0");
}

}  // namespace

// The two dates are not read here. The period stays in the text as placeholders, :DTINI and :DTFIM
// for tipo 0 and 1, so the caller binds them before executing the returned query.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryRelatorioICMSDetalhado(int tipo, const QString& CFOP, const QDate& dtIni,
                                                                  const QDate& dtFim)
{
    Q_UNUSED(dtIni);
    Q_UNUSED(dtFim);
    const Dialeto d(DModulo->Conexao);
    // Purchases and sales by their effective date; the other kinds by their
    // emission date, though no document model is theirs.
    const QString periodo = tipo == 0 || tipo == 1 ? QStringLiteral("L.Dt_Efefiva_E_S BETWEEN :DTINI AND :DTFIM")
                                                   : QStringLiteral("L.dtEmissao BETWEEN :DTINI_1 AND :DTFIM_1");
    // The headers' discount shared by the lines' value; no share when the
    // headers add up to 0.
    const QString desconto =
        d.decimais(QStringLiteral("CASE WHEN G.VALOR_NOTAS = 0 THEN 0 "
                                  "ELSE G.DESCONTO_NOTAS * G.SUBTOTAL * 1.0 / G.VALOR_NOTAS END"),
                   2);
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    // The inner query G adds up the lines that share product, classification, tax situation, CFOP,
    // unit price and rate, so a product sold at two prices takes two rows. The outer one computes
    // from those sums. With header discounts of 10 over a header value of 200, a subtotal of 50
    // gets a discount of 2.50; with freight 3 and expenses 1 its total is 50 - 2.50 + 3 + 1 =
    // 51.50. The share is written out again inside the total because a SELECT cannot use its own
    // alias.
    q->sql(QStringLiteral(
               "SELECT G.CDPRODUTO, G.NMPRODUTO, G.NCM, G.DSSITUACAOTRIBUTARIA, G.DSCFOP, G.QTD, G.VLUNITARIO, "
               "G.SUBTOTAL, %1 AS TOTAL_DESCONTO, G.BC_ICMS, G.NRALIQUOTAICMS, "
               "G.BC_ICMS * G.NRALIQUOTAICMS / 100.0 AS VALOR_ICMS, G.DESPESAS_AC, G.VLFRETE, %2 AS VALOR_TOTAL "
               "FROM (SELECT I.cdProduto AS CDPRODUTO, P.nmProduto AS NMPRODUTO, COALESCE(CF.cdClassificacao, '') AS NCM, "
               "I.dsSituacaoTributaria AS DSSITUACAOTRIBUTARIA, I.dsCFOP AS DSCFOP, SUM(I.nrQtd) AS QTD, "
               "I.vlUnitario AS VLUNITARIO, I.vlUnitario * SUM(I.nrQtd) AS SUBTOTAL, "
               "SUM(L.vlDesconto) AS DESCONTO_NOTAS, SUM(L.vlValor) AS VALOR_NOTAS, "
               "SUM(I.nrBaseCalculoIcms) AS BC_ICMS, I.nrAliquotaIcms AS NRALIQUOTAICMS, "
               "SUM(I.vlOutrasDespesas) AS DESPESAS_AC, SUM(I.vlFrete) AS VLFRETE "
               "FROM %3 INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
               "INNER JOIN Pessoa PE ON PE.cdPessoa = L.cdPessoa INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
               "LEFT JOIN ClFiscal CF ON CF.cdCodigo = P.cdClassificacaoFiscal "
               "WHERE COALESCE(L.dsCancelado, 'N') <> 'S' AND %4 AND %5 "
               "GROUP BY I.cdProduto, P.nmProduto, CF.cdClassificacao, I.dsSituacaoTributaria, I.dsCFOP, "
               "I.vlUnitario, I.nrAliquotaIcms) G ORDER BY G.CDPRODUTO")
               .arg(desconto, d.decimais(QStringLiteral("G.SUBTOTAL - %1 + G.VLFRETE + G.DESPESAS_AC").arg(desconto), 2),
                    SqlRelatoriosLoja::lancamentosComLinhas(), condicaoSelecaoIcms(tipo, CFOP), periodo));
    return q;
}

// Unlike the other two queries here, this one is executed before it is returned, so the caller can
// start reading rows at once. Codes of 0 or less mean no filter.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryRelatorioVendasDeDistribuidor(int codigoFornecedor, int codigoFabricante,
                                                                         const QDate& inicioPeriodo,
                                                                         const QDate& fimPeriodo)
{
    const Dialeto d(DModulo->Conexao);
    // The telephone is a subquery limited to one row, the lowest CdTelefone, so that a customer
    // with several does not repeat the sale; without one the column is NULL. The LEFT JOINs keep a
    // sale whose seller or tax number is not on file. The document number comes from P_Fisica or
    // P_Juridica according to Existir, and status 'M' is shown as 'D', the other statuses as 'V'.
    QString texto =
        QStringLiteral(
            "SELECT %1 AS CNPJ_CPF, C.nmPessoa AS NOME_CLIENTE, E.dsCidade AS CIDADE, E.dsUf AS ESTADO, "
            "(SELECT T.nmTelefone FROM Telefone T WHERE T.cdPessoa = C.cdPessoa ORDER BY T.CdTelefone%2) AS TELEFONE, "
            "%3 AS DATA_VENDA, L.cdComissao AS CODIGO_VENDEDOR, V.nmPessoa AS NOME_VENDEDOR, "
            "PR.dsReferencia AS CODIGO_PRODUTO, PR.nmProduto AS APRESENTACAO, I.vlUnitario AS PRECO_LISTA, "
            "I.vlUnitario * SUM(I.nrQtd) AS SUBTOTAL, SUM(%4) AS QUANTIDADE, L.dsLancamento AS NOTA_FISCAL, "
            "CASE WHEN L.dsStatus = 'M' THEN 'D' ELSE 'V' END AS TIPO_FATURAMENTO "
            "FROM %5 INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
            "INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa "
            // the customer's main address: one without it is left out
            "INNER JOIN Endereco E ON E.cdPessoa = C.cdPessoa AND E.cdEndereco = C.cdPessoa "
            "LEFT JOIN P_Fisica PF ON PF.cdPessoa = C.cdPessoa LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = C.cdPessoa "
            "LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao "
            "WHERE L.dsStatus IN ('E','X','F','M') AND L.dtEmissao BETWEEN :DT1 AND :DT2 "
            "AND COALESCE(L.dsCancelado, 'N') <> 'D' AND COALESCE(I.dsCancelado, 'N') <> 'S'")
            .arg(formatarCNPJCPF(QStringLiteral("CASE C.Existir WHEN 'F' THEN PF.dsCpf WHEN 'J' THEN PJ.CGC END")),
                 d.limite(1), d.textoData(QStringLiteral("L.dtEmissao")), d.inteiro(QStringLiteral("I.nrQtd")),
                 SqlRelatoriosLoja::lancamentosComLinhas());
    // Both filters must be added before the GROUP BY below, as they continue the WHERE.
    if (codigoFornecedor > 0) texto += QStringLiteral(" AND PR.cdPessoa = :codigoFornecedor");
    if (codigoFabricante > 0) texto += QStringLiteral(" AND PR.cdPessoa_1 = :codigoFabricante");
    // one row per line: its document, person, status, product and line code
    texto += QStringLiteral(" GROUP BY L.dsLancamento, L.cdPessoa, L.dsStatus, I.cdProduto, I.cdIteLcto, I.vlUnitario, "
                            "L.dtEmissao, L.cdComissao, C.cdPessoa, C.nmPessoa, C.Existir, PF.dsCpf, PJ.CGC, "
                            "E.dsCidade, E.dsUf, V.nmPessoa, PR.dsReferencia, PR.nmProduto");
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    // BETWEEN counts both the first and the last day of the period.
    q->sql(texto).bind(QStringLiteral(":DT1"), inicioPeriodo).bind(QStringLiteral(":DT2"), fimPeriodo);
    if (codigoFornecedor > 0) q->bind(QStringLiteral(":codigoFornecedor"), codigoFornecedor);
    if (codigoFabricante > 0) q->bind(QStringLiteral(":codigoFabricante"), codigoFabricante);
    // Runs after the optional codes are bound; moving it up would execute the statement with
    // placeholders still open.
    q->exec();
    return q;
}

// A document is found by its number together with its person. The query is returned bound but not
// executed, and a number that does not match simply yields no rows.
TDAOLoja::QueryRelatorio TDAOLoja::getQueryConferencia(int cdPessoa, const QString& dsLancamento,
                                                       const QString& dsStatus)
{
    // Only the value "D" narrows the search by document status. Another value is ignored, and the
    // document is then found whatever its own status is.
    const bool porStatus = dsStatus == u"D";
    // Custo adds the IPI rate to the unit price: 100 with a rate of 10 gives 110, and a NULL rate
    // counts as 0 so that the price is not lost. The unit of the line is renamed dsUnidadeItem
    // because the product's dsUnidade is selected too. The test on T.dsStatus looks at the
    // document type, apart from the status of the document itself. A product without a fiscal
    // classification stays, with dsMercosul NULL.
    QString texto = QStringLiteral(
        "SELECT L.dsLancamento, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.cdComissao, L.dsCancelado, L.vlValor, "
        "L.vlDesconto, L.vlIpi_Nota AS vlIPI_Nota, L.dsStatus, "
        "P.nrMargem, P.nrMargemAtacado, P.cdFabricante, P.nmProduto, P.dsProdutoNota, P.dsReferencia, "
        "P.cdCodigoDic AS cdCodigoDIC, P.nrCustoAquisicao, P.nrMarkup_V, P.nrMarkup_A, P.MVASTRET AS MvastRet, "
        "P.dsUnidade, P.vlPreco, P.vlAtacado, P.dsPrateleira, "
        "I.nrQtd, I.dsUnidade AS dsUnidadeItem, I.vlUnitario_Bruto, I.CONV_QTD AS conv_qtd, I.conv_preco_emb, "
        "I.conv_und, I.conv_cada_embalagem, I.nrAliquotaIcms, I.nrAliquotaIpi, I.vlIpi, I.cdProduto, I.cdIteLcto, "
        "PE.nmPessoa, PE.cdPessoa, "
        // the unit's purchase price with its IPI
        "I.vlUnitario * (1 + COALESCE(I.nrAliquotaIpi, 0) / 100.0) AS Custo, CF.cdClassificacao AS dsMercosul "
        "FROM %1 INNER JOIN Pessoa PE ON PE.cdPessoa = L.cdPessoa INNER JOIN Produto P ON P.cdProduto = I.cdProduto LEFT JOIN ClFiscal CF ON CF.cdCodigo = P.cdClassificacaoFiscal "
        "INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
        "WHERE T.dsStatus = 'D' AND COALESCE(L.dsCancelado, 'N') <> 'S' "
        "AND L.dsLancamento = :dsLancamento AND L.cdPessoa = :cdPessoa")
                        .arg(SqlRelatoriosLoja::lancamentosComLinhas());
    if (porStatus) texto += QStringLiteral(" AND L.dsStatus = :dsStatus");
    // The line code comes first, so the lines come out in the order of their codes.
    texto += QStringLiteral(" ORDER BY I.cdIteLcto, L.dtEmissao, L.dsLancamento, PE.nmPessoa NULLS FIRST");
    auto q = std::make_unique<Consulta>(DModulo->Conexao);
    q->sql(texto).bind(QStringLiteral(":dsLancamento"), dsLancamento).bind(QStringLiteral(":cdPessoa"), cdPessoa);
    if (porStatus) q->bind(QStringLiteral(":dsStatus"), dsStatus);
    return q;
}

/*
 * Builds the product search as a page query and a count query that share one WHERE text and one
 * set of bound values. The filters on status, item type and services come first, then
 * condicaoDaOpcao adds the condition that OPCAO chooses for the search text. Nothing is executed
 * here: the caller receives the statements and their parameters, written for the given database
 * engine.
 */
#include "domain/ListaProdutosVESK.h"

#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

// The condition of OPCAO over PESQUISA, its values put in parametros.
QString condicaoDaOpcao(const ParametrosListaProdutos& p, QVariantMap& parametros, Motor motor)
{
    const Dialeto d(motor);
    const QString& texto = p.PESQUISA;
    const QString parametro = QStringLiteral(":PESQUISA");
    // Shared by the options that match the beginning of a column; they differ only in the column's
    // name.
    const auto comeca = [&](const char* coluna) {
        return ListaConsulta::condicaoComo(texto, QString::fromLatin1(coluna), parametro, parametros, motor);
    };
    switch (p.OPCAO) {
    case 0:
        return ListaConsulta::condicaoCodigoComeca(texto, QStringLiteral("P.cdProduto"), parametro, parametros, motor);
    case 1: return comeca("P.nmProduto");
    case 2:
        parametros.insert(parametro, texto);
        return QStringLiteral(" AND ") + d.igualSemCaixa(QStringLiteral("P.cdFabricante"), parametro);
    case 3: return comeca("P.dsReferencia");
    case 4:
        // EXISTS keeps a product with several matching additional codes to one row, where a join
        // would repeat it for each.
        parametros.insert(parametro, QString(texto + u'%'));
        return QStringLiteral(" AND EXISTS (SELECT 1 FROM CodAdicional C WHERE C.cdProduto = P.cdProduto AND ")
             + d.comoSemCaixa(QStringLiteral("C.cdAdicional"), parametro) + u')';
    case 5:
        // The leading % lets anything stand before the text, which turns the match on the
        // beginning into a match anywhere in the name.
        return ListaConsulta::condicaoComo(u'%' + texto, QStringLiteral("P.nmProduto"), parametro, parametros, motor);
    case 6: {
        bool ok = false;
        const int codigo = texto.trimmed().toInt(&ok);
        // Text that is not a whole number leaves the switch and ends in the condition that finds
        // nothing.
        if (!ok) break;
        // The same code goes under three names, one for each place it is used. With code 10 and
        // the pairs (10, 20) and (30, 10), the search lists 10, 20 and 30.
        parametros.insert(QStringLiteral(":PRODUTO"), codigo);
        parametros.insert(QStringLiteral(":PRODUTO_PAR"), codigo);
        parametros.insert(QStringLiteral(":PRODUTO_IMPAR"), codigo);
        // the table's name is a reserved word of PostgreSQL: quoted in lower case
        return QStringLiteral(
            " AND (P.cdProduto = :PRODUTO"
            " OR P.cdProduto IN (SELECT S.CDSIMILAR FROM \"similar\" S WHERE S.CDPRODUTO = :PRODUTO_PAR)"
            " OR P.cdProduto IN (SELECT S.CDPRODUTO FROM \"similar\" S WHERE S.CDSIMILAR = :PRODUTO_IMPAR))");
    }
    case 7: return comeca("P.cdCodigoDic");
    case 8: return comeca("P.dsPrateleira");
    default: break;
    }
    // Reached by an unknown OPCAO too: the statement stays valid and returns no rows, instead of
    // listing every product.
    return QStringLiteral(" AND 1 = 0");
}

}  // namespace

ConsultaPaginada CVN_ListaProdutosVESK(const ParametrosListaProdutos& p, Motor motor)
{
    const Dialeto d(motor);
    ConsultaPaginada c;
    // An always true start lets each condition below begin with AND, whichever of them are
    // present.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    // "%" is compared here as a mark for no filter and never reaches the statement as a pattern.
    if (p.DSATIVO != u"%") {
        onde += QStringLiteral(" AND ") + d.igualSemCaixa(QStringLiteral("P.dsAtivo"), QStringLiteral(":DSATIVO"));
        c.parametros.insert(QStringLiteral(":DSATIVO"), p.DSATIVO);
    }
    if (p.TIPO_PRODUTO != u"%") {
        onde += QStringLiteral(" AND P.dsTIPO_ITEM = :TIPO_PRODUTO");
        c.parametros.insert(QStringLiteral(":TIPO_PRODUTO"), p.TIPO_PRODUTO);
    }
    // Values other than "C" act like none. The COALESCE is needed because NULL <> 'S' is not true
    // in SQL, which would drop products without a tax rate.
    const bool semServicos = p.DSFLAG_S && p.DSFLAG_S->compare(u"C", Qt::CaseInsensitive) == 0;
    // a product without a tax rate is no service
    if (semServicos) onde += QStringLiteral(" AND COALESCE(UPPER(A.DSFLAG), '') <> 'S'");
    onde += condicaoDaOpcao(p, c.parametros, motor);

    // Kept apart from the other joins because the count needs it as well when services are left
    // out.
    const QString aliquota = QStringLiteral(" LEFT JOIN Aliquotas A ON A.DSCODTRIBUTACAO = P.dsCodTributacao");
    // The column aliases are the names callers see. In the order by name, the code breaks ties, so
    // products with equal names keep a fixed order from page to page.
    c.selecao = QStringLiteral(
                    "SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\","
                    " P.cdCodigoDic AS \"cdcodigodic\", P.dsReferencia AS \"Referência\","
                    " P.nmProduto AS \"Descrição\", F.nmPessoa AS \"Fabricante\", P.vlPreco AS \"Preco\","
                    " P.vlAtacado AS \"Valor\", P.nrQtdReal AS \"Estoque\", 0 AS \"Pedido\", P.nrPeso AS \"Peso\","
                    " P.dsUnidade AS \"Unidade\", P.dsEmbalagem AS \"Embalagem\", P.dsPrateleira AS \"Prateleira\","
                    " G.nmGrupo AS \"Grupo\", P.cdPessoa AS \"Fornecedor\", A.DSFLAG AS \"dsFLAG\","
                    " I.dsPromocao AS \"dsPromocao\""
                    " FROM Produto P"
                    " LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1"
                    " LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
                    " LEFT JOIN ItePromocao I ON I.cdProduto = P.cdProduto")
              + aliquota + onde
              + (p.OPCAO == 0 ? QStringLiteral(" ORDER BY P.cdProduto")
                              : QStringLiteral(" ORDER BY P.nmProduto, P.cdProduto"));
    // the other joins are by their keys: they change no count
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Produto P") + (semServicos ? aliquota : QString()) + onde;
    return c;
}

/*
 * Builds the product window's paged query from the user's filters. One table gives the result
 * columns and the names allowed for ordering, and another rule per criterion gives the searched
 * column and its own order. The combo position is first turned into a criterion; the query then
 * joins the fixed tables, the plain filters and the criterion's condition, and the same tables and
 * conditions serve both the page and the count. Nothing is kept between calls except constant
 * tables.
 */
#include "products/ListaProdutos.h"

#include "platform/Dialeto.h"
#include "platform/ListaConsulta.h"

namespace {

// A result column: origem is an SQL expression over the aliases of kOrigens, nome the alias it
// gets in the result. An expression using a new table alias needs its join there too.
struct ColunaLista {
    const char* nome;
    const char* origem;
};

// Every column of the list row under the name the window reads it by.
const ColunaLista kColunasProduto[] = {
    {"Código", "P.cdProduto"},
    {"Descrição", "P.nmProduto"},
    {"CodBarras", "P.cdFabricante"},
    {"Referencia", "P.dsReferencia"},
    {"Fabricante", "S.nmPessoa"},
    {"Fornecedor", "S.nmPessoa"},
    {"Prateleira", "P.dsPrateleira"},
    {"Und", "P.dsUnidade"},
    {"Embalagem", "P.dsEmbalagem"},
    {"Peso", "P.nrPeso"},
    {"Grupo", "G.nmGrupo"},
    {"cdGrupo", "G.cdGrupo"},
    {"cdSubGrupo", "W.cdSubGrupo"},
    {"nmSubGrupo", "W.nmSubGrupo"},
    {"Frete", "P.nrFrete"},
    {"Estoque", "P.nrQtdContab"},
    {"Pedido", "P.nrQtdReal"},
    {"QtdMinima", "P.nrQtdMinima"},
    {"QtdMaxima", "P.nrQtdMaxima"},
    {"dsMercosul", "CASE WHEN A.dsFlag = 'S' THEN SV.cdClassificacao ELSE CL.cdClassificacao END"},
    {"PrecoVenda", "P.vlPreco"},
    {"vlAtacado", "P.vlAtacado"},
    {"PrecoPromocao", "I.vlPreco"},
    {"AtacadoPromocao", "I.vlAtacado"},
    {"PromocaoVarejo", "I.dsPromocao"},
    {"PromocaoAtacado", "I.dsPromocaoAtacado"},
    {"Margem", "P.nrMargem"},
    {"PrecoCompra", "P.vlCompra"},
    {"CustoMedio", "P.vlCustoMedio"},
    {"IcmsSub", "P.nrIcmsSub"},
    {"Tribut", "P.dsCodTributacao"},
    {"IPI", "P.nrIpi"},
    {"ICMS", "P.nrIcms"},
    {"Reducao", "P.nrReducao"},
    {"ST", "P.dsSituacaoTributaria"},
    {"CustoInicial", "P.nrCustoAquisicao"},
    {"CustoFinalVarejo", "P.nrCustofinal_v"},
    {"CdFornecedor", "P.cdPessoa"},
    {"GEAP", "P.cdGeap"},
    {"Unimed", "P.cdUnimed"},
    {"São_Lucas", "P.cdSaoLucas"},
    {"SUS", "P.cdSus"},
    {"SIMPRO", "P.cdSimpro"},
    {"Tipo_Item", "P.dsTIPO_ITEM"},
    {"Indicador_Produção", "P.dsIPPT"},
    {"Red_Icms_Compra", "COALESCE(P.nrRedIcmsCompra, 0)"},
    {"nrQtdAtacarejo", "COALESCE(P.nrQtdAtacarejo, 0)"},
    {"codPedidoOnline", "P.codPedidoOnline"},
    {"dsProdutoNota", "P.dsProdutoNota"},
    {"dsAtivo", "P.dsAtivo"},
    {"AtivoApp", "P.AtivoApp"},
    {"tipoComposicao", "P.tipoComposicao"},
    {"nrPesoBruto", "P.nrPesoBruto"},
    {"PesoVariado", "P.PesoVariado"},
    {"dtCompra", "P.dtCompra"},
    {"cdCodigoDic", "P.cdCodigoDic"},
    {"DISTRED", "P.DISTRED"},
    {"impressoraComanda", "P.impressoraComanda"},
    {"cdClassificacaoFiscal", "P.cdClassificacaoFiscal"},
    {"vlPrecoNovo", "P.vlPrecoNovo"},
    {"vlAtacadoNovo", "P.vlAtacadoNovo"},
    {"nrCustoFinal_A_Antes", "P.nrCustoFinal_A_Antes"},
    {"nrCustoFinal_V_Antes", "P.nrCustoFinal_V_Antes"},
    {"MVAST", "P.MVAST"},
    {"MVASTRET", "P.MVASTRET"},
    {"nrMargemAtacado", "P.nrMargemAtacado"},
    {"FlagMVAST", "P.FlagMvast"},
    {"naoCreditarIcmsCompra", "P.naoCreditarIcmsCompra"},
    {"cdPessoa_1", "P.cdPessoa_1"},
    {"nrOutrosImpostos", "P.nrOutrosImpostos"},
    {"PrecoMaxConsumidor", "P.PrecoMaxConsumidor"},
    {"nrCustoFixo", "P.nrCustoFixo"},
    {"cdNutricionalBalanca", "P.cdNutricionalBalanca"},
    {"dsPromocao", "P.dsPromocao"},
    {"dsPromocaoVarejo", "P.dsPromocaoVarejo"},
    {"dtCadastro", "P.dtCadastro"},
    {"Margteorica", "P.Margteorica"},
    {"dsOcultarLote", "P.dsOcultarLote"},
    {"cdAnvisa", "P.cdAnvisa"},
    {"codigoRegistroMS", "P.codigoRegistroMS"},
    {"dsCFOPD", "P.dsCFOPD"},
    {"dsCFOPF", "P.dsCFOPF"},
    {"dsCFOPEntD", "P.dsCFOPEntD"},
    {"dsCFOPEntF", "P.dsCFOPEntF"},
    {"TP_PROD", "P.TP_PROD"},
    {"IND_MED", "P.IND_MED"},
    {"CDIPI", "P.cdIPI"},
    {"DSSTIPI", "P.dsStIPI"},
    {"vlCustoAvulso", "P.vlCustoAvulso"},
    {"dsICMSCombatePobreza", "P.dsICMSCombatePobreza"},
    {"ExcluirProdutoFidelidade", "P.ExcluirProdutoFidelidade"},
    {"cEAN", "P.cEAN"},
    // what the load reads beside the grid's columns: the stored costs and
    // markups, so that a save writes back what it read
    {"nrMarkup_V", "P.nrMarkup_V"},
    {"nrMarkup_A", "P.nrMarkup_A"},
    {"nrCustofinal_a", "P.nrCustofinal_a"},
};

// The inner joins decide which products can appear, while the left joins keep a product without a
// tax rate or classification. CL and SV are both looked up with the same P.cdClassificacaoFiscal;
// dsMercosul takes SV's code when A.dsFlag is 'S', and CL's otherwise, also when no rate row was
// found.
const QString kOrigens = QStringLiteral(
    " FROM Grupo G INNER JOIN Produto P ON P.cdGrupo = G.cdGrupo"
    " INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa"
    " INNER JOIN ItePromocao I ON I.cdProduto = P.cdProduto"
    " INNER JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo"
    " LEFT JOIN Aliquotas A ON A.dsCodtributacao = P.dsCodTributacao"
    " LEFT JOIN ClFiscal CL ON CL.cdCodigo = P.cdClassificacaoFiscal"
    " LEFT JOIN ClServico SV ON SV.cdAtividade = P.cdClassificacaoFiscal");

// Quoting keeps the case and accents of an alias such as "Código". Quotes inside the name are not
// escaped, so it must hold none.
QString aspas(const char* nome) { return u'"' + QString::fromUtf8(nome) + u'"'; }

// How one criterion searches and sorts. condicaoCriterio reads coluna and prefixo, consulta the
// two order fields; coluna and ordem go into the SQL as they stand, so they must be fixed text.
struct RegraCriterio {
    const char* coluna;   // compared as text, ignoring case
    bool prefixo;         // T followed by "%"
    const char* ordem;    // the criterion's own order
    bool ordemPorTitulo;  // a clicked title orders it instead
};

// Numeric codes are cast to text so that they can be matched by their beginning: "12" under Codigo
// finds 12, 120 and 1234. A new criterion needs its own case here, or it silently searches the
// description.
RegraCriterio regra(ListaProdutos::Criterio c)
{
    using namespace ListaProdutos;
    switch (c) {
    case Codigo: return {"CAST(P.cdProduto AS VARCHAR(20))", true, "P.cdProduto", true};
    case Descricao: return {"P.nmProduto", true, "P.nmProduto", true};
    case Grupo: return {"G.nmGrupo", true, "G.nmGrupo, W.nmSubGrupo, P.nmProduto", true};
    case CodBarras: return {"P.cdFabricante", true, "P.cdFabricante", true};
    case ReferenciaFabrica: return {"P.dsReferencia", true, "P.dsReferencia", true};
    case AliquotaEcf: return {"P.dsCodTributacao", true, "P.nmProduto", true};
    case CstIcms: return {"P.dsSituacaoTributaria", true, "P.nmProduto", true};
    // Supplier and maker codes are compared whole, so "12" does not bring 120.
    case CodFornecedor: return {"CAST(P.cdPessoa AS VARCHAR(20))", false, "P.nmProduto", true};
    case CodFabricante: return {"CAST(P.cdPessoa_1 AS VARCHAR(20))", false, "P.nmProduto", true};
    case Ncm: return {"CAST(P.dsMercosul AS VARCHAR(20))", true, "P.nmProduto", true};
    // Here, as in the other rules ending in false, a clicked title has no effect and the
    // criterion's order stays.
    case CstPisCofins: return {"SUBSTR(CL.dsPis, 1, 2)", true, "P.nmProduto", false};
    case ReferenciaInterna: return {"P.cdCodigoDic", true, "P.dsReferencia", false};
    case DescricaoNota: return {"P.dsProdutoNota", true, "P.nmProduto", true};
    // The alias C exists only inside the EXISTS that condicaoCriterio builds for this criterion,
    // so it cannot be used in the order, nor by a condition outside that subquery.
    case CodigoAdicional: return {"C.cdAdicional", true, "P.nmProduto", true};
    case Especificacoes: return {"P.dsEspecificacao", true, "P.nmProduto", true};
    case Prateleira: return {"P.dsPrateleira", true, "P.dsPrateleira, P.nmProduto", false};
    case Unimed: return {"P.cdUnimed", true, "P.nmProduto", false};
    case SaoLucas: return {"P.cdSaoLucas", true, "P.nmProduto", false};
    case Sus: return {"P.cdSus", true, "P.nmProduto", false};
    case Simpro: return {"P.cdSimpro", true, "P.nmProduto", false};
    case Anvisa: return {"P.cdAnvisa", true, "P.nmProduto", false};
    case Geap: return {"P.cdGeap", true, "P.nmProduto", false};
    }
    // Reached only by a value outside the enum; it acts as Descricao.
    return {"P.nmProduto", true, "P.nmProduto", true};
}

// Returns a condition starting with " AND " and puts its value into p as :CRITERIO. Each path
// binds just that one name, so the fragment and the map must be used together.
QString condicaoCriterio(const ListaProdutos::Filtros& f, QVariantMap& p, Motor m)
{
    using namespace ListaProdutos;
    const QString& t = f.texto;
    const Dialeto d(m);
    // The length is tested before at(5), which needs a sixth character. For example
    // "2001200015998" has 0 in sixth place and becomes "200120", matched by equality;
    // "2001230015998" has 3 there and goes on to the ordinary prefix search.
    if (f.criterio == CodBarras && t.startsWith(u'2') && t.size() >= 6 && t.at(5) == u'0') {
        // a weighed item's label: the scale code is its first six characters
        p.insert(QStringLiteral(":CRITERIO"), t.left(6));
        return QStringLiteral(" AND P.cdFabricante = :CRITERIO");
    }
    const RegraCriterio r = regra(f.criterio);
    const QString coluna = QString::fromLatin1(r.coluna);
    if (f.criterio == CodigoAdicional) {
        // one row per product, whatever the number of its additional codes
        p.insert(QStringLiteral(":CRITERIO"), QString(t + u'%'));
        return QStringLiteral(" AND EXISTS (SELECT 1 FROM CodAdicional C WHERE C.cdProduto = P.cdProduto AND ")
             + d.comoSemCaixa(coluna, QStringLiteral(":CRITERIO")) + u')';
    }
    // The percent sign is added to the bound value, not to the SQL, so the typed text stays a
    // parameter.
    p.insert(QStringLiteral(":CRITERIO"), r.prefixo ? QString(t + u'%') : t);
    return QStringLiteral(" AND ") + d.comoSemCaixa(coluna, QStringLiteral(":CRITERIO"));
}

// Starts with a condition that is always true so that each later one, the criterion's included,
// can begin with AND. The item type is an integer written straight into the text, padded to two
// digits: index 7 gives '07', 11 gives '99', and 12 or a negative index adds no condition.
QString filtros(const ListaProdutos::Filtros& f)
{
    using namespace ListaProdutos;
    QString onde = QStringLiteral(" WHERE 1 = 1");
    if (f.semEstoqueZero) onde += QStringLiteral(" AND P.nrQtdContab <> 0");
    if (f.tipoItem >= 0 && f.tipoItem <= 10)
        onde += QStringLiteral(" AND P.dsTIPO_ITEM = '%1'").arg(f.tipoItem, 2, 10, QLatin1Char('0'));
    else if (f.tipoItem == 11)
        onde += QStringLiteral(" AND P.dsTIPO_ITEM = '99'");
    if (f.situacao == Ativos) onde += QStringLiteral(" AND P.dsAtivo = 'S'");
    else if (f.situacao == Inativos) onde += QStringLiteral(" AND P.dsAtivo = 'N'");
    return onde;
}

}  // namespace

namespace ListaProdutos {

// The order of these texts is a contract with criterioDoItem, which knows only positions. The
// first twelve are common to all branches and follow the enum; branch "H" then has nine more, 21
// in all, and the others four more, 16 in all. The regime changes only the wording of the seventh
// item, not its criterion.
QStringList itens(const QString& ramo, bool simples)
{
    QStringList l = {QStringLiteral("Código"),
                     QStringLiteral("Descrição"),
                     QStringLiteral("Grupo"),
                     QStringLiteral("Cód Barras"),
                     QStringLiteral("Referência Fábrica"),
                     QStringLiteral("Cód Alíquota ECF"),
                     simples ? QStringLiteral("CSOSN ICMS") : QStringLiteral("CST ICMS"),
                     QStringLiteral("Cód Fornecedor"),
                     QStringLiteral("Cód Fabricante"),
                     QStringLiteral("NCM Produto"),
                     QStringLiteral("CST PIS/COFINS"),
                     QStringLiteral("Referência Interna")};
    // From here the same position means different things: index 12 is Unimed in branch "H" and
    // DescricaoNota elsewhere.
    if (ramo == u"H")
        l << QStringLiteral("Cód Unimed") << QStringLiteral("Cód São Lucas") << QStringLiteral("Cód SUS")
          << QStringLiteral("Cód Simpro") << QStringLiteral("Cód Anvisa") << QStringLiteral("Cód GEAP")
          << QStringLiteral("Código Adicional") << QStringLiteral("Especificações") << QStringLiteral("Prateleira");
    else
        l << QStringLiteral("Descrição Nota Fiscal") << QStringLiteral("Código Adicional")
          << QStringLiteral("Especificações") << QStringLiteral("Prateleira");
    return l;
}

// Turns a combo position back into a criterion, with the same ramo that was given to itens;
// another one would pick the wrong search.
Criterio criterioDoItem(const QString& ramo, int indice)
{
    // The direct cast holds only while the first twelve enum values, Codigo to ReferenciaInterna,
    // keep the order of the first twelve items.
    if (indice >= 0 && indice <= 11) return Criterio(indice);
    static const Criterio saude[] = {Unimed, SaoLucas, Sus, Simpro, Anvisa, Geap,
                                     CodigoAdicional, Especificacoes, Prateleira};
    static const Criterio outros[] = {DescricaoNota, CodigoAdicional, Especificacoes, Prateleira};
    // The later items go through a table per branch, in the order itens lists them: in "H" index
    // 18 is saude[6], CodigoAdicional, which the other branches have at index 13.
    if (ramo == u"H" && indice >= 12 && indice <= 20) return saude[indice - 12];
    if (ramo != u"H" && indice >= 12 && indice <= 15) return outros[indice - 12];
    // No selection (-1) or a position past the branch's list searches by description.
    return Descricao;
}

// consulta does not make this test and would build a query for a short barcode all the same, so
// the caller has to ask first.
bool semPesquisa(const Filtros& f) { return f.criterio == CodBarras && f.texto.size() < 6; }

// The aliases of the result, which are also the only names consulta lets into ORDER BY from
// outside. The list is rebuilt on each call.
QStringList colunasOrdenaveis()
{
    QStringList nomes;
    for (const ColunaLista& c : kColunasProduto) nomes << QString::fromUtf8(c.nome);
    return nomes;
}

// Built on the first call and kept, so the reference stays valid. A campo must be spelled exactly
// like its alias in kColunasProduto to be accepted as an order, since that comparison minds case
// and accents.
const QVector<ColunaGrade>& colunasGrade()
{
    static const QVector<ColunaGrade> colunas = {
        {"Código", "Código"},
        {"Descrição", "Descrição"},
        {"CodBarras", "Cód Barras"},
        {"Referencia", "Referência"},
        {"Fabricante", "Fabricante"},
        {"dsProdutoNota", "Descrição Nota", true},
        {"dsAtivo", "Ativo", true},
        {"Prateleira", "Prateleira"},
        {"Grupo", "Grupo"},
        {"nmSubGrupo", "Subgrupo"},
        {"Fornecedor", "Fornecedor", true},
        {"Frete", "Frete"},
        {"cdGrupo", "Cód Grupo", true},
        {"Und", "Und"},
        {"Embalagem", "Embalagem"},
        {"Peso", "Peso"},
        {"Estoque", "Estoque"},
        {"dtCompra", "Data Compra"},
        {"Pedido", "Pedido"},
        {"QtdMinima", "Quant Minima"},
        {"QtdMaxima", "Quant Máxima"},
        {"cdCodigoDic", "Ref Interna", true},
        {"dsMercosul", "NCM"},
        {"PrecoVenda", "Preço Venda"},
        {"vlAtacado", "Preço Atacado"},
        {"PrecoPromocao", "Preço Promoção", true},
        {"Margem", "Margem"},
        {"nrMargemAtacado", "Margem Atacado"},
        {"PrecoCompra", "Preço Compra"},
        {"CustoMedio", "Custo Médio"},
        {"IcmsSub", "ICMS ST"},
        {"Tribut", "Tribut"},
        {"IPI", "IPI"},
        {"ICMS", "ICMS"},
        {"dsIcmsAntecipado", "ICMS Antecipado"},
        {"Reducao", "Redução"},
        {"cdPessoa_1", "Fabricante", true},
        {"CdFornecedor", "Cód Fornecedor"},
        {"dsPisCofins", "Pis Cofins", true},
        {"nrOutrosImpostos", "Impostos Federais"},
        {"nrCustoFixo", "Custo Fixo"},
        {"ST", "CST ICMS"},
        {"dsPromocao", "Promoção", true},
        {"cdSubGrupo", "Cód Subgrupo", true},
        {"CustoInicial", "Custo Aquisição"},
        {"CustoFinalVarejo", "Custo Final"},
        {"cdCodigoDic", "Ref Interna", true},
    };
    return colunas;
}

// Puts the page query and its count together; the engine matters only for the criterion's
// comparison.
ConsultaPaginada consulta(const Filtros& f, Motor motor)
{
    ConsultaPaginada c;
    QString campos;
    for (const ColunaLista& col : kColunasProduto) {
        if (!campos.isEmpty()) campos += QStringLiteral(", ");
        campos += QString::fromLatin1(col.origem) + QStringLiteral(" AS ") + aspas(col.nome);
    }
    // Fills c.parametros while building the text. The page and the count share this string, hence
    // also the same parameters, and cannot disagree on the conditions.
    const QString onde = filtros(f) + condicaoCriterio(f, c.parametros, motor);
    const RegraCriterio r = regra(f.criterio);
    // f.ordem is pasted into the SQL between quotes, so the membership test is what keeps other
    // text out. An unknown name is no error: the criterion's order is used.
    const bool porTitulo = r.ordemPorTitulo && !f.ordem.isEmpty() && colunasOrdenaveis().contains(f.ordem);
    // Closing with the code settles ties, so rows of equal price or name keep one order from page
    // to page. A click on PrecoVenda gives "PrecoVenda", P.cdProduto under Descricao, but under
    // Prateleira the order remains P.dsPrateleira, P.nmProduto, P.cdProduto.
    const QString ordem = porTitulo ? QString(u'"' + f.ordem + QStringLiteral("\", P.cdProduto"))
                                    : QString(QString::fromLatin1(r.ordem) + QStringLiteral(", P.cdProduto"));
    c.selecao = QStringLiteral("SELECT ") + campos + kOrigens + onde + QStringLiteral(" ORDER BY ") + ordem;
    // Leaves out the columns and the ordering, which a count has no use for.
    c.contagem = QStringLiteral("SELECT COUNT(DISTINCT P.cdProduto) AS CONT") + kOrigens + onde;
    return c;
}

}  // namespace ListaProdutos

/*
 * Builds the declaration of the Produto table as a plain value: its columns with their types and
 * widths, its primary key and its indexes. A call returns a fresh Tabela and runs no SQL, so a
 * change here reaches a database only through code that reads the declaration. The column helpers
 * come from Col, except percentual and quantidade: those two are named from ColLoja inside the
 * function, which hides functions of the same name that Col might bring in. viewMontagemProdutos
 * selects several of these columns by name in its own SQL text, so renaming cdFabricante or
 * vlPreco, for example, means changing that view too.
 */
#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

// One row per product, shared with the order, cash and report windows and
// with the shop's other programs. Percentages are decimals such as 12.5.
Tabela tabelaProduto()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    // The designated initializers must keep the order in which Tabela declares its members, or
    // this does not compile. The key and the indexes repeat column names as strings, which the
    // compiler cannot match against the list above them, so a renamed column must be changed in
    // both places. IX_Produto_CodBarras covers cdFabricante, not cEAN. IX_Produto_Grupo starts
    // with cdGrupo: it suits a search by group, or by group and subgroup, but hardly one by
    // cdSubGrupo alone. A name's prefix does not settle its type: vlPreco is moeda while
    // vlCustoMedio is quantidade, and nrIpi is percentual while nrFrete is quantidade.
    return Tabela{
        .nome = "Produto",
        .colunas = {
            // identity, descriptions and classification
            inteiro("cdProduto", true), texto("nmProduto", 100), texto("dsProdutoNota", 60),
            texto("cdFabricante", 15),  // the bar code of the unit sold; the maker is cdPessoa_1
            texto("cEAN", 14), texto("dsReferencia", 20), texto("cdCodigoDic", 20), texto("dsPrateleira", 20),
            texto("dsEmbalagem", 15), texto("dsUnidade", 6), inteiro("cdGrupo"), inteiro("cdSubGrupo"),
            inteiro("cdPessoa_1"), inteiro("cdPessoa"), texto("dsAtivo", 1), bit("AtivoApp"), bit("PesoVariado"),
            bit("ExcluirProdutoFidelidade"), inteiro("dsOcultarLote"), texto("impressoraComanda", 2),
            inteiro("tipoComposicao"), quantidade("qtdFabricada"), quantidade("nrRendimento"), texto("dsEspecificacao", 0),
            texto("dsCaminho", 255), texto("cdNutricionalBalanca", 10), inteiro("codPedidoOnline"),
            inteiro("nrDiasValidade"), texto("cdGeap", 15), texto("cdUnimed", 15), texto("cdSaoLucas", 15),
            texto("cdSimpro", 15), texto("cdSus", 15), texto("cdAnvisa", 15), texto("codigoRegistroMS", 20),
            texto("cdANP", 10), dataHora("dtCadastro"), dataHora("dtCompra"), data("dtAlteracao"),
            inteiro("cdOperador"),

            // stock and factors
            quantidade("nrQtdReal"), quantidade("nrQtdContab"), quantidade("nrQtdMinima"), quantidade("nrQtdMaxima"),
            quantidade("nrPeso"), quantidade("nrPesoBruto"), quantidade("nrQtdAtacarejo"), texto("Fator_Compra", 12),
            quantidade("NRQTDPROMOCAO"),

            // prices, costs and margins
            moeda("vlPreco"), moeda("vlAtacado"), moeda("vlPrecoNovo"), moeda("vlAtacadoNovo"), moeda("vlCompra"),
            moeda("vlCompra_antes"), quantidade("vlCustoMedio"), quantidade("nrFrete"), percentual("nrIpi"), percentual("nrIcms"),
            percentual("nrRedIcmsCompra"), percentual("nrIcmsSub"), percentual("nrOutrosImpostos"), percentual("nrCustoFixo"),
            quantidade("nrCustoAquisicao"), moeda("nrCustofinal_v"), moeda("nrCustofinal_a"),
            moeda("nrCustoFinal_V_Antes"), moeda("nrCustoFinal_A_Antes"), percentual("nrMargem"),
            percentual("nrMargemAtacado"), percentual("nrMarkup_V"), percentual("nrMarkup_A"), percentual("nrMargem_V_Antes"),
            percentual("nrMargem_A_Antes"), percentual("nrMarkup_V_Antes"), percentual("nrMarkup_A_Antes"),
            percentual("Margteorica"), quantidade("vlCustoAvulso"), quantidade("PrecoMaxConsumidor"), quantidade("PVConcorrente1"),
            quantidade("PVConcorrente2"),
            // DSPROMOCAO is the wholesale flag here and DSPROMOCAOVAREJO the retail one
            texto("dsPromocao", 1), texto("dsPromocaoVarejo", 1),

            // tax data
            texto("dsCodTributacao", 2), texto("dsSituacaoTributaria", 4), texto("FlagMvast", 1), percentual("MVAST"),
            percentual("MVASTRET"), percentual("nrReducao"), percentual("DISTRED"), bit("dsICMSCombatePobreza"),
            bit("naoCreditarIcmsCompra"), inteiro("cdClassificacaoFiscal"), texto("dsMercosul", 20),
            texto("dsCFOPD", 4), texto("dsCFOPF", 4), texto("dsCFOPEntD", 4), texto("dsCFOPEntF", 4),
            texto("cdIPI", 2), texto("dsStIPI", 4), texto("dsTIPO_ITEM", 2), texto("dsIPPT", 1), texto("TP_PROD", 1),
            texto("IND_MED", 1),
        },
        .chavePrimaria = {"cdProduto"},
        .indices = {{"IX_Produto_Nome", {"nmProduto"}},
                    {"IX_Produto_CodBarras", {"cdFabricante"}},
                    {"IX_Produto_Grupo", {"cdGrupo", "cdSubGrupo"}},
                    {"IX_Produto_PedidoOnline", {"codPedidoOnline"}}},
    };
}

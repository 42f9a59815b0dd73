#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

Tabela tabelaProduto();  // TabelasProdutosProduto.cpp

// The product catalogue and the tables kept beside each product, with the
// fiscal reference tables the product window reads.
QVector<Tabela> tabelasProdutos()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    return {
        tabelaProduto(),
        // Exactly one row per product, created with it; the product lists
        // join it with an inner join.
        Tabela{.nome = "ItePromocao",
               .colunas = {inteiro("cdProduto", true), moeda("vlPreco"), data("dtInicio"), data("dtFim"),
                           texto("dsPromocao", 1), moeda("vlAtacado"), data("dtInicioAtacado"), data("dtFimAtacado"),
                           texto("dsPromocaoAtacado", 1)},
               .chavePrimaria = {"cdProduto"}},
        Tabela{.nome = "CodAdicional",
               .colunas = {inteiro("cdProduto"), texto("cdAdicional", 20)},
               .indices = {{"IX_CodAdicional_Produto", {"cdProduto"}}, {"IX_CodAdicional_Codigo", {"cdAdicional"}}}},
        Tabela{.nome = "FCI",
               .colunas = {inteiro("cdProduto", true), texto("cdControleFCI", 36), texto("cdControleFCIOLD", 36)},
               .chavePrimaria = {"cdProduto"}},
        // Former fiscal descriptions with the period each was in force.
        Tabela{.nome = "PRODUTO_ALT_SPED",
               .colunas = {inteiro("cdProduto"), texto("dsDescricao", 60), data("dtIni"), data("dtFim")},
               .indices = {{"IX_PRODUTO_ALT_SPED_Produto", {"cdProduto"}}}},
        // One row per component of a composed or manufactured product.
        Tabela{.nome = "Formula",
               .colunas = {inteiro("cdProduto"), inteiro("cdProdFormula"), quantidade("nrQtd"), bit("qtdFixa")},
               .indices = {{"IX_Formula_Produto", {"cdProduto"}}}},
        Tabela{.nome = "iteFilialProduto",
               .colunas = {inteiro("cdFilial"), inteiro("cdProduto"), moeda("vlPreco"), moeda("vlAtacado")},
               .indices = {{"IX_iteFilialProduto_Produto", {"cdProduto", "cdFilial"}}}},
        Tabela{.nome = "Produto_TipoCli",
               .colunas = {inteiro("cdProduto"), inteiro("cdTipoCli")},
               .indices = {{"IX_Produto_TipoCli_Produto", {"cdProduto"}}}},
        // A lot is (cdProduto, nrLote); its quantity is the sum of its rows.
        // The row the lot window adjusts has no document: dslancamento '',
        // dsstatus '' and cdpessoa -1.
        Tabela{.nome = "IteLote",
               .colunas = {identidade("cdLote"), inteiro("cdProduto"), texto("nrLote", 20), texto("dsLote", 50),
                           data("Validade"), data("dtFabricacao"), quantidade("nrqtd"), ColLoja::documento("dslancamento"),
                           texto("dsstatus", 1), inteiro("cdpessoa"), inteiro("cdFabricante")},
               .indices = {{"IX_IteLote_Lote", {"cdProduto", "nrLote"}}}},
        Tabela{.nome = "SincronizaProdutos",
               .colunas = {inteiro("cdFilial"), inteiro("cdProduto")},
               .indices = {{"IX_SincronizaProdutos_Produto", {"cdProduto"}}}},
        Tabela{.nome = "Concorrente",
               .colunas = {inteiro("cdConcorrente", true), texto("nmConcorrente", 40)},
               .chavePrimaria = {"cdConcorrente"}},
        Tabela{.nome = "ItePrecoConcorrente",
               .colunas = {inteiro("id_PrecoConcorrente"), inteiro("cdConcorrente"), inteiro("cdProduto"),
                           moeda("vlPreco")},
               .indices = {{"IX_ItePrecoConcorrente_Produto", {"cdProduto"}}}},
        // Municipal service codes; a service product's cdClassificacaoFiscal is cdAtividade.
        Tabela{.nome = "ClServico",
               .colunas = {inteiro("cdAtividade", true), texto("cdClassificacao", 20), texto("dsClassificacao", 50)},
               .chavePrimaria = {"cdAtividade"}},
        Tabela{.nome = "CodigoStIPI",
               .colunas = {texto("dsStIPI", 4, true), texto("dsDescricao", 200)},
               .chavePrimaria = {"dsStIPI"}},
        // Read from the fiscal documents that the shop's other programs write.
        Tabela{.nome = "COMPLEMENTOORCAMENTO",
               .colunas = {inteiro("NRORCAMENTO"), texto("DSESPECIE", 30), texto("DSMARCA", 30), inteiro("NRVOLUME"),
                           texto("NRNUMERO", 20)},
               .indices = {{"IX_COMPLEMENTOORCAMENTO_Orcamento", {"NRORCAMENTO"}}}},
        Tabela{.nome = "PARCELAORCAMENTO",
               .colunas = {inteiro("NRORCAMENTO")},
               .indices = {{"IX_PARCELAORCAMENTO_Orcamento", {"NRORCAMENTO"}}}},
        Tabela{.nome = "reducaoz_r5",
               .colunas = {texto("dscodigoproduto", 20), data("dtmovimento")},
               .indices = {{"IX_reducaoz_r5_Produto", {"dscodigoproduto", "dtmovimento"}}}},
    };
}

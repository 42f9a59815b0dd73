#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

// The company safe's movements and one closing row per operator and day.
QVector<Tabela> tabelasCaixa()
{
    using namespace Col;
    return {
        // The balance is the sum of the 'C' rows minus the 'D' rows; the cash
        // window lists and sums them by day.
        Tabela{.nome = "MovCaixa",
               .colunas = {identidade("cdCodigo"), inteiro("cdPessoa"), data("dtData"), texto("dsHistorico", 40),
                           moeda("vlValor"), texto("dsFlag", 8), texto("dsTipo", 1)},
               .indices = {{"IX_MovCaixa_Data", {"dtData"}}}},
        Tabela{.nome = "ResumoCaixa",
               .colunas = {identidade("cdResumo"), inteiro("cdPessoa"), data("dtResumo"), moeda("VlDinCaixa"),
                           moeda("VlChequeCaixa"), moeda("VlRecbDin"), moeda("VlRecbCheque")},
               // one closing per operator and day: its save writes on this key
               .indices = {ColLoja::unico("IX_ResumoCaixa_PessoaData", {"cdPessoa", "dtResumo"})}},
    };
}

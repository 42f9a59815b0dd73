#include "PedidosBanco.h"
#include "platform/Esquema.h"

#include <gtest/gtest.h>

namespace {

class BdTabelasPedido : public PedidosBanco {};

// Every column the order records and the table, neighbourhood and delivery
// window readers map to is there in a shop's database once the start-up
// upgrade has run: the base schema's declarations and the upgrade's steps
// together give them.
TEST_F(BdTabelasPedido, ColunasDosRegistrosExistemDepoisDaAtualizacao)
{
    const std::pair<const char*, const char*> tabelas[] = {
        {"Orcamento", "nrOrcamento cdCliente tipoPedido vlValor trocoPara vlTaxaEntrega dsFlag dtEntregaPrevista "
                      "EntregaFutura dsLancamento_1 quitado nrOrcamentoDia dsFormatacao tipoEndereco cdPessoa "
                      "formaPgto nrDesconto hrHora dtEmissao dsImpresso cdMesa cdGarcom vlServico dsSolicitante "
                      "dsEmUso idHoraEntrega SolicitouConta dtEntrega"},
        {"IteOrcamento", "nrOrcamento cdIteLcto cdProduto nrQtd vlPreco vlDesconto dsSituacao dsServico dsMetragem "
                         "dsCFOP cdTipoEmbalagem observacao impresso cdGarcom"},
        {"IteAcompanhamento", "cdIteAcomp nrOrcamento cdProduto cdProdAcomp nrQtd vlValor cdIteLcto observacao"},
        {"IngredientesSelecionados", "nrOrcamento cdIteLcto cdProduto cdIngrediente"},
        {"MemoOrcamento", "nrOrcamento dsMemo"},
        {"AndamentoPedido", "cdAndamentoPedido nrOrcamento cdMotoboy dsStatus hrSaida hrChegada dtDataPedido "
                            "dsEntregaResidencia dtUltimaAlteracao dtFinalizacao"},
        {"Comanda", "nrOrcamento nrComanda finalizada OrcamentoPrincipal"},
        {"Mesa", "cdMesa dsMesa EmUso"},
        {"Sequencial", "cdCodigo nrPedidos nrFabRacao"},
        {"BAIRRO", "CDBAIRRO DSBAIRRO VLTAXA CDMUNICIPIO CDREGIAO"},
        {"HoraEntrega", "id hrInicial hrFinal"},
    };
    for (const auto& [tabela, colunas] : tabelas) {
        const QString t = QString::fromLatin1(tabela);
        for (const QString& c : QString::fromLatin1(colunas).split(u' '))
            EXPECT_TRUE(Esquema::colunaExiste(db(), t, c)) << tabela << "." << c.toStdString();
    }
}

}  // namespace

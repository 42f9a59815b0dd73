#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

using namespace ColLoja;

// The order tables. The start-up upgrade adds Orcamento.cdMesa (and its index) and
// IteOrcamento.cdTipoEmbalagem together with their foreign keys to the Mesa
// and tipoEmbalagem tables it creates (a renumbered table carries its orders
// along), so those two columns are left to it; the other columns it adds are
// declared here and its guards then leave them alone.

namespace {

// The order header, also used for pre-sales and quotes; nrOrcamento comes from
// Sequencial.nrPedidos.
Tabela orcamento()
{
    return {s("Orcamento"),
            {Col::inteiro(s("nrOrcamento"), true),
             Col::inteiro(s("cdPessoa")),
             letra(s("dsFlag")),
             Col::data(s("dtEmissao")),
             percentual(s("nrDesconto")),
             letra(s("dsImpresso")),
             Col::inteiro(s("cdCliente")),
             Col::moeda(s("vlValor")),
             Col::texto(s("dsFormatacao"), 10),
             Col::moeda(s("vlTaxaEntrega")),
             Col::inteiro(s("nrOrcamentoDia")),
             Col::dataHora(s("dtEntregaPrevista")),
             Col::inteiro(s("tipoEndereco")),
             Col::bit(s("EntregaFutura")),
             documento(s("dsLancamento_1")),
             letra(s("tipoPedido")),
             Col::bit(s("quitado")),
             Col::texto(s("formaPgto"), 2),
             Col::moeda(s("trocoPara")),
             Col::dataHora(s("hrHora")),
             Col::moeda(s("vlServico")),
             Col::inteiro(s("cdGarcom")),
             Col::texto(s("dsSolicitante"), 40),
             letra(s("dsEmUso")),
             Col::inteiro(s("idHoraEntrega")),
             Col::bit(s("SolicitouConta")),
             Col::data(s("dtEntrega")),
             // pre-sales and quotes
             Col::inteiro(s("cdProfissional")),
             Col::inteiro(s("simplesRemessa")),
             Col::texto(s("cdLista"), 10),
             Col::texto(s("tipoForracao"), 20),
             Col::inteiro(s("cdTurno")),
             Col::bit(s("Conferido")),
             Col::moeda(s("vlIPI")),
             Col::bit(s("dsVendaWeb")),
             Col::texto(s("dsReferencia"), 30),
             Col::texto(s("dsFPagamento"), 50),
             Col::inteiro(s("nrObjeto")),
             Col::bit(s("confirmarImpressao")),
             Col::texto(s("dschave"), 60)},
            {s("nrOrcamento")},
            {},
            {indice(s("IX_Orcamento_dtEmissao"), {s("dtEmissao"), s("nrOrcamentoDia")}),
             indice(s("IX_Orcamento_cdCliente"), {s("cdCliente")}),
             // the delivery lists read one delivery day, again at every keystroke of their filters
             indice(s("IX_Orcamento_dtEntregaPrevista"), {s("dtEntregaPrevista")})}};
}

// The order lines: vlDesconto holds the gross unit price, vlPreco the net one.
Tabela iteOrcamento()
{
    return {s("IteOrcamento"),
            {Col::inteiro(s("nrOrcamento"), true),
             Col::inteiro(s("cdIteLcto"), true),
             Col::inteiro(s("cdProduto")),
             quantidade(s("nrQtd")),
             Col::moeda(s("vlPreco")),
             Col::moeda(s("vlDesconto")),
             letra(s("dsSituacao")),
             Col::texto(s("dsServico"), 150),
             Col::texto(s("dsMetragem"), 10),
             Col::texto(s("dsCFOP"), 5),
             Col::texto(s("observacao"), 200),
             Col::bit(s("impresso")),
             Col::inteiro(s("cdGarcom")),
             // pre-sales and quotes
             Col::inteiro(s("cdpessoa")),
             Col::bit(s("descontoItem")),
             Col::bit(s("itemPromocao")),
             quantidade(s("nrFatorConversao")),
             Col::texto(s("nrLote"), 20),
             Col::texto(s("cdAmbiente"), 10),
             percentual(s("AliqIPI")),
             Col::texto(s("ID_Entrega"), 10)},
            {s("nrOrcamento"), s("cdIteLcto")},
            {},
            {indice(s("IX_IteOrcamento_cdProduto"), {s("cdProduto")})}};
}

// The ingredients chosen for an order line. This key, with those of
// Ingrediente on its group and of IngredienteProduto, is all that refuses
// deleting an ingredient or a group still in use: nothing else checks, and
// without them a delete would leave lines and products pointing at nothing.
Tabela ingredientesSelecionados()
{
    return {s("IngredientesSelecionados"),
            {Col::inteiro(s("nrOrcamento"), true),
             Col::inteiro(s("cdIteLcto"), true),
             Col::inteiro(s("cdProduto")),
             Col::inteiro(s("cdIngrediente"))},
            {},
            {ChaveEstrangeira{{s("cdIngrediente")}, s("Ingrediente"), {s("cdIngrediente")}}},
            {indice(s("IX_IngredientesSelecionados_nrOrcamento"), {s("nrOrcamento"), s("cdIteLcto")})}};
}

Tabela memoOrcamento()
{
    return {s("MemoOrcamento"), {Col::inteiro(s("nrOrcamento"), true), Col::texto(s("dsMemo"), 0)}, {s("nrOrcamento")}};
}

// The one row (cdCodigo = 1) of the shop's counters. The order and card
// counters start at zero and are never NULL; the invoice counters hold the
// next number to use.
Tabela sequencial()
{
    return {s("Sequencial"),
            {Col::inteiro(s("cdCodigo"), true),
             Col::inteiro(s("nrPedidos"), true, s("0")),
             Col::inteiro(s("nrFabRacao")),
             Col::inteiro(s("nrTef"), true, s("0")),
             Col::inteiro(s("nrNota"), false, s("1")),
             Col::inteiro(s("nrNotaServico"), false, s("1")),
             Col::inteiro(s("nrLote"), false, s("1")),
             Col::inteiro(s("nrNotaGrande"), false, s("1")),
             Col::inteiro(s("nrNotaD1"), false, s("1"))},
            {s("cdCodigo")}};
}

// Delivery time windows a customer may choose.
Tabela horaEntrega()
{
    return {s("HoraEntrega"), {Col::identidade(s("id")), Col::hora(s("hrInicial")), Col::hora(s("hrFinal"))}};
}

// The shop's documents (sales, card receivables, manufacture, supplies and
// withdrawals), told apart by number, status and person together.
Tabela lancto()
{
    return {s("Lancto"),
            {documento(s("dsLancamento"), true),
             Col::inteiro(s("cdPessoa"), true),
             letra(s("dsStatus"), true),
             Col::inteiro(s("cdTipo")),
             uf(s("dsUF")),
             Col::moeda(s("vlAcrescimo")),
             Col::data(s("dtEmissao")),
             Col::data(s("Dt_Efefiva_E_S")),
             Col::inteiro(s("nrParcelas")),
             Col::moeda(s("vlValor")),
             Col::moeda(s("vlDesconto")),
             Col::inteiro(s("dsflag")),  // which stock the document moves
             Col::moeda(s("vlFrete")),
             Col::inteiro(s("cdConvenio")),
             Col::inteiro(s("CDTIPOCARTAO")),
             Col::inteiro(s("cdComissao")),
             Col::inteiro(s("nrFrete")),
             letra(s("dsEmitente")),
             letra(s("IND_PGTO")),
             Col::moeda(s("nrBaseCalculoIcms")),
             Col::moeda(s("nrValorIcms")),
             Col::moeda(s("nrBaseIcmsSub")),
             Col::moeda(s("nrIcmsSub")),
             Col::moeda(s("vlvalorProd")),
             Col::moeda(s("vlIpi_Nota")),
             Col::moeda(s("vlDesPAcessorias")),
             Col::moeda(s("vlSeguro")),
             Col::moeda(s("vlComissao")),
             Col::moeda(s("vlPIS")),
             Col::moeda(s("vlCOFINS")),
             Col::data(s("dtMaterial")),
             Col::texto(s("dsCFOP"), 5),
             Col::texto(s("dsSerie"), 3),
             Col::texto(s("dsModelo"), 2),
             municipio(s("Codigo_Municipio")),
             letra(s("dsCancelado")),
             Col::texto(s("AIDF"), 20),
             Col::inteiro(s("CDCOBRANCA")),
             Col::inteiro(s("cdMedico")),
             Col::inteiro(s("cdConvenio_H")),
             Col::inteiro(s("cdPaciente")),
             Col::texto(s("NRCHVACESSO"), 60),
             documento(s("dsLancamento_1")),
             Col::dataHora(s("dtDataHora")),
             Col::texto(s("dsObs"), 0),
             Col::inteiro(s("nrPedidoCompra"))},
            {s("dsLancamento"), s("dsStatus"), s("cdPessoa")},
            {},
            {indice(s("IX_Lancto_dtEmissao"), {s("dtEmissao")}), indice(s("IX_Lancto_cdPessoa"), {s("cdPessoa")})}};
}

Tabela iteLcto()
{
    return {s("IteLcto"),
            {documento(s("dsLancamento"), true),
             Col::inteiro(s("cdPessoa"), true),
             letra(s("dsStatus"), true),
             Col::inteiro(s("cdIteLcto")),
             Col::inteiro(s("cdProduto")),
             Col::moeda(s("vlUnitario")),
             quantidade(s("nrQtd")),
             Col::inteiro(s("nrNumeroItem")),
             Col::moeda(s("nrValorDesconto")),
             Col::moeda(s("vlUnitario_Bruto")),
             Col::texto(s("dsServico"), 150),
             quantidade(s("CONV_QTD")),
             Col::texto(s("DSNUMSERIE"), 20),
             letra(s("dsCancelado")),
             Col::inteiro(s("fl_estoque")),
             Col::moeda(s("vlVarejo")),
             quantidade(s("vlPis")),
             // the fiscal document's line: unit, taxes, freight and purchase packaging
             Col::texto(s("dsUnidade"), 6),
             Col::texto(s("dsSituacaoTributaria"), 4),
             Col::texto(s("dsCFOP"), 5),
             percentual(s("nrAliquotaIcms")),
             Col::moeda(s("nrBaseCalculoIcms")),
             percentual(s("nrAliquotaIpi")),
             Col::moeda(s("vlIpi")),
             Col::moeda(s("vlFrete")),
             Col::moeda(s("vlOutrasDespesas")),
             Col::moeda(s("conv_preco_emb")),
             Col::texto(s("conv_und"), 6),
             quantidade(s("conv_cada_embalagem"))},
            {},
            {},
            {indice(s("IX_IteLcto_Documento"), {s("dsLancamento"), s("dsStatus"), s("cdPessoa")}),
             indice(s("IX_IteLcto_cdProduto"), {s("cdProduto")}),
             indice(s("IX_IteLcto_dsServico"), {s("dsServico")})}};
}

// Instalments. No unique key: a cancelled settlement leaves its instalments
// and the order may be settled again under the same number.
Tabela parcela()
{
    return {s("Parcela"),
            {documento(s("dsLancamento"), true),
             Col::inteiro(s("cdPessoa"), true),
             letra(s("dsStatus"), true),
             Col::inteiro(s("nrParcelas"), true),
             Col::texto(s("dsDocumento"), 20),
             Col::moeda(s("vlValor")),
             Col::data(s("dtVencimento")),
             Col::moeda(s("vlAmortizado")),
             Col::data(s("dtPagamento")),
             Col::moeda(s("vlAcrescimo")),
             Col::moeda(s("vlDesconto")),
             Col::texto(s("dsObservacao"), 200),
             Col::texto(s("dsBoleto"), 30)},
            {},
            {},
            {indice(s("IX_Parcela_Documento"), {s("dsLancamento"), s("cdPessoa"), s("dsStatus"), s("nrParcelas")}),
             indice(s("IX_Parcela_Vencimento"), {s("cdPessoa"), s("dtVencimento")})}};
}

// Cash-register entries; the cash window reads them by day and operator.
Tabela caixa()
{
    return {s("Caixa"),
            {Col::identidade(s("cdCaixa")),
             documento(s("dsLancamento")),
             Col::inteiro(s("cdPessoa")),
             Col::dataHora(s("dtEfetiva")),
             letra(s("dsStatus")),
             Col::inteiro(s("cdPessoa_1")),
             Col::data(s("dtData")),
             Col::inteiro(s("nrRecibo")),
             Col::moeda(s("vlValor")),
             letra(s("dsDeb_Cred")),
             Col::texto(s("dsExtenso"), 30),
             Col::texto(s("dsCaixa"), 30),
             Col::inteiro(s("cdTurno")),
             Col::texto(s("cd_Caixa"), 3),
             letra(s("dsFlag")),
             Col::dataHora(s("dtDataHora"))},
            {},
            {},
            {indice(s("IX_Caixa_dtData"), {s("dtData"), s("cdPessoa_1")}),
             indice(s("IX_Caixa_dsLancamento"), {s("dsLancamento")})}};
}

// Receipts: idRecibo is the receipt number (IteRecibo.nrRecibo).
Tabela recibo()
{
    return {s("Recibo"),
            {Col::identidade(s("idRecibo")),
             Col::inteiro(s("cdPessoa")),
             Col::data(s("dtEmissao")),
             Col::inteiro(s("cdPessoa_1")),
             Col::moeda(s("vlValor"))}};
}

Tabela iteRecibo()
{
    return {s("IteRecibo"),
            {Col::inteiro(s("nrRecibo"), true),
             documento(s("dsLancamento")),
             Col::texto(s("dsDocumento"), 20),
             Col::moeda(s("vlpagamento")),
             Col::data(s("dtEmissao_Doc")),
             Col::data(s("dtVencimento_Doc")),
             Col::moeda(s("vlValorParcela")),
             Col::moeda(s("vlAcrescimo")),
             Col::moeda(s("vlDesconto"))},
            {},
            {},
            {indice(s("IX_IteRecibo_nrRecibo"), {s("nrRecibo")}), indice(s("IX_IteRecibo_dsLancamento"), {s("dsLancamento")})}};
}

// Bank-account movements; cdlancto is the largest plus one, taken inside the
// saving transaction.
Tabela movConta()
{
    return {s("MovConta"),
            {Col::inteiro(s("cdlancto"), true),
             Col::texto(s("nrConta"), 20),
             Col::data(s("dtdata")),
             letra(s("dstipo")),
             Col::moeda(s("vlValor")),
             Col::texto(s("dsCheque"), 20),
             Col::texto(s("dsHistorico"), 60),
             Col::inteiro(s("nrRecibo")),
             Col::inteiro(s("cdCodigo"))},
            {s("cdlancto")}};
}

// States with their tax rates.
Tabela estado()
{
    return {s("Estado"),
            {uf(s("dsUf"), true),
             percentual(s("nrIcms")),
             percentual(s("nrISS")),
             percentual(s("nrMVA")),
             percentual(s("Icms_Revenda")),
             percentual(s("aliqCombatePobreza"))},
            {s("dsUf")}};
}

Tabela grupoIngrediente()
{
    return {s("GrupoIngrediente"),
            {Col::identidade(s("cdCodigo")), Col::texto(s("nmNome"), 30), Col::inteiro(s("qtdMaxItemSelecionado"))}};
}

Tabela ingrediente()
{
    return {s("Ingrediente"),
            {Col::identidade(s("cdIngrediente")), Col::texto(s("dsIngrediente"), 20), Col::inteiro(s("cdCodigo"))},
            {},
            {ChaveEstrangeira{{s("cdCodigo")}, s("GrupoIngrediente"), {s("cdCodigo")}}},
            {indice(s("IX_Ingrediente_cdCodigo"), {s("cdCodigo")})}};
}

Tabela ingredienteProduto()
{
    return {s("IngredienteProduto"),
            {Col::identidade(s("idIngredienteProduto")), Col::inteiro(s("cdIngrediente")), Col::inteiro(s("cdProduto"))},
            {},
            {ChaveEstrangeira{{s("cdIngrediente")}, s("Ingrediente"), {s("cdIngrediente")}}},
            {indice(s("IX_IngredienteProduto_cdProduto"), {s("cdProduto")})}};
}

Tabela tamanhoPizza()
{
    return {s("TamanhoPizza"),
            {Col::inteiro(s("cdTamanhoPizza"), true), Col::texto(s("dsDescricao"), 50), Col::inteiro(s("nrFatiaMaxQtd"))},
            {s("cdTamanhoPizza")}};
}

// One price per flavour and size.
Tabela iteTamanhoPizza()
{
    return {s("IteTamanhoPizza"),
            {Col::inteiro(s("cdTamanhoPizza"), true),
             Col::inteiro(s("cdProduto"), true),
             Col::decimal(s("vlTamanhoPreco"), 10, 2)},
            {s("cdProduto"), s("cdTamanhoPizza")}};
}

}  // namespace

QVector<Tabela> tabelasPedidos()
{
    return {orcamento(),      iteOrcamento(),     ingredientesSelecionados(), memoOrcamento(), sequencial(),
            horaEntrega(),    lancto(),           iteLcto(),                  parcela(),       caixa(),
            recibo(),         iteRecibo(),        movConta(),                 estado(),        grupoIngrediente(),
            ingrediente(),    ingredienteProduto(), tamanhoPizza(),           iteTamanhoPizza()};
}

// The configuration window's column map against a transcription of its
// tables, and the encodings between control values and stored values,
// without a database.
#include "admin/MapaConfiguracao.h"
#include "core/Cifra.h"
#include "fixtures/Layouts.h"
#include "platform/Erros.h"
#include "schema/EsquemaBase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using T = TipoControle;

// One expected row of the map. The strings are plain literals holding UTF-8, since words such as
// "máscara" and "número" carry accents, and confereTabela converts them with fromUtf8 before
// comparing. The order of the rows counts too: it has to be the order in which the map lists the
// fields of that table.
struct Transcrita {
    // Compared with its exact letter case, so Campo_4, campo_8 and CAMPO_31 have to be spelled
    // here just as the map spells them, although other checks in these tests lower-case the names
    // first.
    const char* coluna;
    const char* controle;
    TipoControle tipo;
    // Compared as a whole with what descricao() returns for the field. Rewording that description,
    // or changing an item, a limit or a mask that appears in it, makes the row fail until both
    // sides agree again.
    const char* codificacao;
};

// The tables of the configuration row and of the accountant, row by row.
const Transcrita kConfiguracao[] = {
    // company identity and address
    {"nmEmpresa", "EdtEmpresa", T::Edicao, "texto 40"},
    {"dsRazaoSocial", "EdtRazao", T::Edicao, "texto 60"},
    {"dsNomeContato", "EdtContato", T::Edicao, "texto 28"},
    {"dsEndereco", "EdtEndereco", T::Edicao, "texto 65"},
    {"dsLogradouro", "EdtLogradouro", T::Edicao, "texto 34"},
    {"dsNumero", "EdtNumero", T::Edicao, "texto 5"},
    {"dsComplemto", "EdtComplemento", T::Edicao, "texto 22"},
    {"dsBairro", "EdtBairro", T::Edicao, "texto 20"},
    {"dsCidade", "CbxCidade", T::Combo, "texto 20 cortado"},
    {"Codigo_Municipio", "EdtCdMunicipio", T::Edicao, "texto"},
    {"dsUf", "CbxEstado", T::Combo, "texto 2"},
    {"dsCEP", "EdtCep", T::Mascara, "máscara 00\\.000\\-999;0;_"},
    {"dsTelefone", "EdtTel", T::Edicao, "texto 15"},
    {"dsFax", "EdtFax", T::Edicao, "texto 15"},
    {"dsEmail", "EdtEmail", T::Edicao, "texto 40"},
    {"dsHomePage", "EdtHomePage", T::Edicao, "texto 40"},
    {"dsCGC", "EdtCgc", T::Edicao, "texto 20"},
    {"dsInscricao", "EdtInscricao", T::Edicao, "texto 20"},
    {"IEMunicipal", "EdtIEMunicipal", T::Edicao, "texto 20"},
    {"cdCNAe", "EdtcdCNAe", T::Edicao, "texto"},
    {"IESubsTributaria", "EdtIEST", T::Edicao, "texto 20"},
    {"nrAmbienteNDG", "CbxAmbiente", T::Lista, "itens 0,1,2 (nulo: 0) só no site"},
    {"nrSenhaNDG", "EdtSenhaNDG", T::Edicao, "CodificaSenhaNDG só no site"},
    // sales, credit and collection
    {"dsDiasAtrazo", "EdtCobranca", T::Edicao, "inteiro 3"},
    {"dsPorcDesconto", "EdtDesconto", T::Edicao, "número aparado"},
    {"nrJurosDia", "EdtJuros", T::Edicao, "número"},
    {"dsMenPromocional", "EdtMensagem", T::Edicao, "texto 50"},
    {"dsPrazoOrcamento", "EdtPrazoOrcamento", T::Edicao, "texto 10"},
    {"dsDesativaCliente", "EdtDesativar", T::Edicao, "inteiro 4"},
    {"nrLimiteCredito", "EdtLimite", T::Edicao, "número"},
    {"dsBloqEstqNegativo", "CkbEstoque", T::Marcacao, "'S'/nulo"},
    {"dsBloqAtrazo", "CkbDias", T::Marcacao, "'S'/nulo"},
    {"dsBloqLimite", "CkbCredito", T::Marcacao, "'S'/nulo"},
    {"dsChequeDev", "CkbCheques", T::Marcacao, "'S'/nulo"},
    {"dsMudaPreco", "CkbPrecoVenda", T::Marcacao, "'S'/'N'"},
    {"Campo_4", "CkbCadastroCheques", T::Marcacao, "'S'/'N'"},
    {"Campo_5", "CkbCartao", T::Marcacao, "'N'/'S'"},
    {"dsEscolheProduto", "CkbDescricao", T::Marcacao, "'S'/'N'"},
    {"Campo_21", "CkbConcessionaria", T::Marcacao, "'S'/'N'"},
    {"livraria", "CbxLivraria", T::Marcacao, "sim/não"},
    {"Campo_41", "CkbOtimiza", T::Marcacao, "'S'/'N'"},
    {"Campo_34", "CkbAtacadista", T::Marcacao, "'S'/'N'"},
    {"MostraPedido", "ckbMostraPedido", T::Marcacao, "'S'/'N'"},
    // taxes, costs, regime and branch
    {"NrOutrosImpostos", "EdtOutrosImpostos", T::Edicao, "número"},
    {"NrCustoFixo", "EdtCustoFixo", T::Edicao, "número"},
    {"BsCalcICMSSubst", "edtBsCalcICMS", T::Edicao, "número"},
    {"aliqIcmsSimples", "edtAliquotaIcmsSimples", T::Edicao, "número"},
    {"ICMSAntecipado", "edtICMSAntecipado", T::Edicao, "número"},
    {"AliqISS", "EdtAliqIss", T::Edicao, "número"},
    {"tpEmpresa", "rgTpEmpresa", T::Radio, "itens 'N','S','R','E'"},
    {"campo_8", "RgRamo", T::Radio, "itens 'O','A','D','H'"},
    // products, stock, prices and credit use
    {"nrMaxQtd", "EdtQtdMaxima", T::Edicao, "número"},
    {"Campo_12", "EdtCarencia", T::Edicao, "inteiro mostrado 000"},
    {"campo_19", "edtFlagCliente", T::Edicao, "texto 30 maiúsculas"},
    {"dsAIDF", "MaskEdit1", T::Mascara, "máscara !99999/0000;0;_"},
    {"boAtacarejo", "CkbAtacarejo", T::Marcacao, "sim/não"},
    {"Campo_6", "RgBalanca", T::Radio, "itens '0','1' (nenhum: '0')"},
    {"Campo_10", "CkbQtdEstoque", T::Marcacao, "'S'/'N'"},
    {"Campo_11", "RgComissao", T::Radio, "itens '0','1' (nenhum: '1')"},
    {"Campo_14", "RGCampo", T::Radio, "itens '1','2'"},
    {"Campo_32", "ChBCartaoFidel", T::Marcacao, "'S'/'N'"},
    {"Campo_46", "CkbQtdLote", T::Marcacao, "'S'/'N'"},
    {"Campo_35", "CkbConsumo", T::Marcacao, "'S'/'N'"},
    {"Campo_56", "ckbBaixaEstoque", T::Marcacao, "'S'/'N'"},
    {"Campo_55", "chkbxConsumo", T::Marcacao, "''/'07' (nulo marca)"},
    {"BloqueiaPrevenda", "CbxBloqueiaPreVenda", T::Marcacao, "sim/não"},
    {"ControleBancario", "CbxControleBancario", T::Marcacao, "sim/não"},
    {"InformarRemarcacao", "ckbInformarRemarcacao", T::Marcacao, "sim/não"},
    {"RemarcarPrecosAutomaticamente", "CbxRemarcarAutomaticamente", T::Marcacao, "sim/não"},
    {"DescontoCliente", "chkDescontoCliente", T::Marcacao, "sim/não"},
    {"BloquearVendaAbaixoDoCustoFinal", "chkBloquearVendaAbaixoDoCusto", T::Marcacao, "sim/não"},
    {"HabilitaLoteValidade", "CbxUsarLoteValidade", T::Marcacao, "sim/não"},
    {"desabilitarBoletoSemRemessa", "cbxDesabilitarBoletoSemRemessa", T::Marcacao, "sim/não"},
    {"clienteSomenteEmiteNota", "CbxVisualizarBoletosCorvane", T::Marcacao, "sim/não"},
    {"Campo_27", "rgBaixaCredito", T::Radio, "itens 'S','D','N'"},
    // pre-sale, general
    {"LimitarDescontoFornecedor", "ChkLimitarDescontoForn", T::Marcacao, "sim/não"},
    {"Campo_7", "CkbSelecionarForma", T::Marcacao, "'S'/'N'"},
    {"Campo_16", "CkbFinanceiro", T::Marcacao, "'1'/'0'"},
    {"testFinanConfPrevenda", "ckbFinanceiroNaConfirmacao", T::Marcacao, "sim/não"},
    {"Campo_9", "CkbPrevenda", T::Marcacao, "'P'/'D'"},
    {"pv_destaque", "ckbDestaque", T::Marcacao, "'S'/'N'"},
    {"bloquearDescontoAtacado", "cbxBloquearDescontoAtacado", T::Marcacao, "sim/não"},
    {"InserirMesmoProdutoPrevenda", "CbxInserirMesmoProdutoPrevenda", T::Marcacao, "sim/não"},
    {"OcultarOrcamentoNaPreVenda", "CbxOcultarPrevenda", T::Marcacao, "sim/não"},
    {"ExibirQuantidadesReservadasPreVenda", "ckbExibirQuantidadesReservadasPrevenda", T::Marcacao, "sim/não"},
    {"PrevendaAutoLogoff", "ckbPrevendaLogoff", T::Marcacao, "'S'/'N'"},
    {"ConferenciaPrevenda", "cbxConferencia", T::Marcacao, "sim/não"},
    {"Campo_48", "CkbCFOP", T::Marcacao, "'S'/'N'"},
    {"DiasOrcamento", "edtDiasOrc", T::Edicao, "inteiro 3"},
    {"campo_20", "EdtMensagemVendedor", T::Edicao, "texto 500"},
    // pre-sale printing
    {"Campo_22", "Ckb80Colunas", T::Marcacao, "'S'/'N' (nulo marca)"},
    {"Campo_24", "CkbTPImpressao", T::Marcacao, "'S'/'N'"},
    {"PreVisualizarPrevenda", "chkbxPreVisualizar", T::Marcacao, "'S'/'N'"},
    {"Campo_29", "CkbPrintSetup", T::Marcacao, "'S'/'N'"},
    {"nrPrintsPrevenda", "edtQtdPrints", T::Edicao, "inteiro 1"},
    {"Campo_23", "Ckb40Colunas", T::Marcacao, "'S'/'N'"},
    {"ImprimirComprovanteDetalhado", "CbxImprimirComprovanteDetalhado", T::Marcacao, "sim/não"},
    {"CAMPO_31", "cbxImpressora40w", T::Marcacao, "'S'/'N'"},
    {"campo_30", "cbxDuasViasPrevenda", T::Marcacao, "'S'/'N'"},
    {"ImpPreVenda", "CkbImprePreVenda", T::Marcacao, "'1'/'2'"},
    {"Campo_51", "CkbOcultaDesconto", T::Marcacao, "'S'/'N'"},
    {"dsOcultaReferencia", "CbxOcultarReferencia", T::Marcacao, "'S'/nulo"},
    {"ordemImpressaoPreVenda", "CbxOrdemImpressaoPreVenda", T::Lista, "itens 0,1,2,3,4,5"},
    {"dsObsPrevenda", "EdtdsObsPrevenda", T::Edicao, "texto 118"},
    {"CortarPapel40ColunasPreVenda", "CbxCortarPapel40ColunasPreVenda", T::Marcacao, "sim/não"},
    // card surcharge per number of instalments (2 to 12 below)
    {"nrPgCartaoDebito", "EdtPgDebito", T::Edicao, "número"},
    {"nrPgCartao1Vez", "EdtPgUmaVez", T::Edicao, "número"},
    {"nrPgCartao2Vezes", "EdtPgDuasVezes", T::Edicao, "número"},
    {"nrPgCartao3Vezes", "EdtPgTresVezes", T::Edicao, "número"},
    {"nrPgCartao4Vezes", "EdtPgQuatroVezes", T::Edicao, "número"},
    {"nrPgCartao5Vezes", "EdtPgCincoVezes", T::Edicao, "número"},
    {"nrPgCartao6Vezes", "EdtPgSeisVezes", T::Edicao, "número"},
    {"nrPgCartao7Vezes", "EdtPgSeteVezes", T::Edicao, "número"},
    {"nrPgCartao8Vezes", "EdtPgOitoVezes", T::Edicao, "número"},
    {"nrPgCartao9Vezes", "EdtPgNoveVezes", T::Edicao, "número"},
    {"nrPgCartao10Vezes", "EdtPgDezVezes", T::Edicao, "número"},
    {"nrPgCartao11Vezes", "EdtPgOnzeVezes", T::Edicao, "número"},
    {"nrPgCartao12Vezes", "EdtPgDozeVezes", T::Edicao, "número"},
    // service orders
    {"AcompOS_1", "EdtOS1", T::Edicao, "texto 10"},
    {"AcompOS_2", "EdtOS2", T::Edicao, "texto 10"},
    {"AcompOS_3", "EdtOS3", T::Edicao, "texto 10"},
    {"AcompOS_4", "EdtOS4", T::Edicao, "texto 10"},
    {"AcompOS_5", "EdtOS5", T::Edicao, "texto 10"},
    {"AcompOS_6", "EdtOS6", T::Edicao, "texto 10"},
    {"AcompOS_7", "EdtOS7", T::Edicao, "texto 10"},
    {"AcompOS_8", "EdtOS8", T::Edicao, "texto 10"},
    {"AcompOS_9", "EdtOS9", T::Edicao, "texto 10"},
    {"nrGarantiaPecas", "EdtGarantiaPecas", T::Edicao, "inteiro 3 só com valor"},
    {"nrGarantiaServicos", "EdtGarantiaServicos", T::Edicao, "inteiro 3 só com valor"},
    {"nrRetornoLigacao", "EdtRetornoLigacaoOS", T::Edicao, "inteiro 3 só com valor"},
    {"dsExibirDescItensOS", "ckbOSDescItens", T::Marcacao, "'1'/'0'"},
    {"filtrarComissaoServico", "ckbComissaoServico", T::Marcacao, "sim/não"},
    {"ValidarEstoqueZeradoOS", "ckbOSPermitirEstoqueZerado", T::Marcacao, "sim/não invertido"},
    {"ExibirCampoTecnicoOS", "ckbOSTecnico", T::Marcacao, "sim/não"},
    {"BloqAddProdDiretoOS", "ckbRequisicao", T::Marcacao, "sim/não"},
    {"memoMensOS", "memoMsgOS", T::Memo, "memo"},
    {"obsServicoOs", "memoObsServicoOs", T::Memo, "memo"},
    {"DescontoOS", "rgDescontoOS", T::Radio, "itens 'N',' ','S'"},
    {"imprimirRequisicao40Colunas", "rgImprimirRequisicao", T::Radio, "itens 0,1,nulo"},
    {"dsTelAssistencia", "edtTelAssistencia", T::Mascara, "máscara !\\(99\\)9999-9999;0; "},
    {"dsEmailAssistencia", "edtEmailAssistencia", T::Edicao, "texto 200"},
    // network, update and second database
    {"Proxy", "EdtProxy", T::Edicao, "texto"},
    {"UsuarioProxy", "EdtUsuario", T::Edicao, "texto"},
    {"SenhaProxy", "EdtSenhaProxy", T::Edicao, "texto"},
    {"EndServer", "EdtendServ", T::Edicao, "texto aparado"},
    {"ipFTP", "EdtIpFtp", T::Edicao, "texto"},
    {"dsUsuarioFTP", "EdtDsUsuarioFTP", T::Edicao, "texto"},
    {"dsSenhaFTP", "EdtDsSenhaFTP", T::Edicao, "CifraTexto"},
    {"dsIPMaquinaVirtual", "edtMaquinaVirtual", T::Edicao, "texto"},
    {"nmBancoNuvem", "edtNmBancoNuvem", T::Edicao, "texto 30"},
    {"SyncProdutoNuvem", "chxbxProdutosNuvem", T::Marcacao, "sim/não"},
    {"nrVersaoBanco", "EdtVersao", T::Edicao, "número"},
    // receipts after a sale and logo
    {"Campo_26", "CBxPergImpCompr", T::Marcacao, "'S'/'N'"},
    {"dsImprimePedido", "CkbImpPedido", T::Marcacao, "'S'/nulo"},
    {"LogoMarca", "LogoMarca", T::Imagem, "figura"},
    {"Campo_50", "rgImagem", T::Radio, "itens 'P','R' (nulo: 0) (outro: 1)"},
    // consumer invoice, card terminal and drawer
    {"Campo_28", "CkbPerguntaFinanceiro", T::Marcacao, "'S'/'N'"},
    {"dsGaveta", "CbxGaveta", T::Marcacao, "'S'/'N'"},
    {"Campo_39", "ckbImpCancelamento", T::Marcacao, "'1'/'0'"},
    {"Campo_37", "RGTef", T::Radio, "itens '0','1','2','3' (nulo: 0) (outro: 0) (nenhum: '0')"},
    {"nrQtdViaTef", "EdtQtdCopiaCartao", T::Edicao, "número 0 casas"},
    {"dsCSC", "edtCSC", T::Edicao, "texto 50 maiúsculas"},
    {"idToken", "cbxIdToken", T::Lista, "itens 1,2,3,4,5,6,7,8,9,10"},
    {"tipoEnvioNFC", "cbxTipoEnvioNFC", T::Lista, "itens '0','3','4','5'"},
    // invoice kind and electronic invoice
    {"Campo_15", "RGTipoNF", T::Radio, "itens 0,1,2 (nulo: 0) (outro: 2)"},
    {"CasasQtd", "EdtCasasQtd", T::Edicao, "inteiro 2..4"},
    {"CasasPreco", "EdtCasasPreco", T::Edicao, "inteiro 2..10"},
    {"ImpNota", "CkbImpressaoNota", T::Marcacao, "'S'/'N'"},
    {"Campo_38", "CkbDesconto", T::Marcacao, "'1'/'0'"},
    {"Campo_33", "CKBEnviarDanfe", T::Marcacao, "'S'/'N'"},
    {"Campo_45", "ckbImpostoCupom", T::Marcacao, "'S'/'N'"},
    {"DanfeDuasLinhas", "CbxDanfeDuasLinhas", T::Marcacao, "sim/não"},
    {"Campo_49", "RgRefBarras", T::Radio, "itens 'R','B','I'"},
    {"Campo_47", "ckbNumeroPedido", T::Marcacao, "'S'/'N'"},
    {"Campo_13", "RgTpNota", T::Radio, "itens '2','1' (nulo: 0) (outro: 0)"},
    {"Campo_17", "RgTpAmbiente", T::Radio, "itens 1,2,3,4"},
    {"WebService", "RgWebService", T::Radio, "itens 'BA','SVRS','PE'"},
    {"certificado", "EdtCertificado", T::Edicao, "texto 300"},
    {"nrSerieCertificado", "EdtNrSerieCertificado", T::Edicao, "texto 300"},
    {"dsEnviaEmail", "EdtEnviaEmail", T::Edicao, "texto 100"},
    {"dsSenhaEmail", "EdtSenhaEmail", T::Edicao, "texto 50"},
    {"nrSegundos", "EdtSegundos", T::Edicao, "inteiro 2"},
    {"indPresenca", "cbxIndPresenca", T::Lista, "itens 0,1,2,3,4"},
    {"Campo_36", "cbbDllEnvioNF", T::Lista, "itens '1','2' (nenhum: mantém)"},
    // service invoice
    {"campo_44", "cbxNFSe", T::Lista, "itens 0,1"},
    {"CAMPO_43", "cbxAmbienteNFs", T::Lista, "itens 1,2 (nulo: 0) (outro: 0)"},
    {"dsProvedorNFSe", "cbxProvedorNFSe", T::Combo, "texto"},
    // SPED defaults
    {"dsPisPadrao", "CbxPis", T::Combo, "texto 2"},
    {"dsCofinsPadrao", "CbxCofins", T::Combo, "texto 2"},
    {"dsCFOPPadraoEstado", "EdtCFOPD", T::Edicao, "texto 4"},
    {"dsCFOPPadraoFora", "EdtCFOPF", T::Edicao, "texto 4"},
    {"campo_52", "ckbGerarSpedFiscal", T::Marcacao, "'S'/'N'"},
    {"campo_53", "ckbGerarSpedPis", T::Marcacao, "'S'/'N'"},
    {"campo_54", "ckbGerarSintegra", T::Marcacao, "'S'/'N'"},
    // orders of this program
    {"UsaVeskDelivery", "CbxUsaDelivery", T::Marcacao, "sim/não"},
    {"UsaComanda", "CbxComanda", T::Marcacao, "sim/não"},
    {"CobrarServico", "CbxCobrarServico", T::Marcacao, "sim/não"},
    {"cdServico", "EdtCodServico", T::Edicao, "inteiro ou nulo"},
    {"qtdCopiaDelivery", "RgCopias", T::Radio, "itens 1,2"},
    {"imprimirPedido", "CbxImprimirPedido", T::Marcacao, "sim/não"},
    {"perguntarImprimirPedido", "CbxPerguntarImprimirPedido", T::Marcacao, "sim/não"},
    {"CarregarUltimoPedidoDelivery", "CbxCarregarUltimo", T::Marcacao, "sim/não"},
    {"AgendaEntregaDelivery", "CbxAgendaEntrega", T::Marcacao, "sim/não"},
    {"ExibirGarcomDelivery", "CbxExibirGarcom", T::Marcacao, "sim/não"},
    {"HabilitaGarcomDelivery", "CbxExibirGarcomDelivery", T::Marcacao, "sim/não"},
    {"ExibirPrecoTotalComandaCozinha", "CBXExibirPrecoTotalComandaCozinha", T::Marcacao, "sim/não"},
    {"ImprimirContaCompletaCozinha", "CbxImprimirContaCompletaCozinha", T::Marcacao, "sim/não"},
    {"SomenteAlterarPedidoQuemLancou", "CbxSomenteAlterarPedidoQuemLancou", T::Marcacao, "sim/não"},
    {"UsaOutroEnderecoEntrega", "CbxUsaOutroEnderecoEntrega", T::Marcacao, "sim/não"},
    {"PerguntarSeEntregaBalcao", "CbxPerguntarSeEntregaBalcao", T::Marcacao, "sim/não"},
    {"UsaOpcaoMesa", "CbxUsaOpcaoMesa", T::Marcacao, "sim/não"},
    {"UsaOpcaoDelivery", "CbxUsaOpcaoDelivery", T::Marcacao, "sim/não"},
    {"UsaOpcaoBalcao", "CbxUsaOpcaoBalcao", T::Marcacao, "sim/não"},
    {"dsCaminhoCatraca", "edtCaminhoCatraca", T::Edicao, "texto 60 ou nulo"},
    // returns
    {"campo_18", "chkImpressaoDevolucao80", T::Marcacao, "'S'/'N'"},
    {"campo_25", "chkImpressaoDevolucao40", T::Marcacao, "'S'/'N'"},
};

// The accountant's rows live in the same map under another table name. Their control names end in
// _Cont or _Cont_XML, which keeps them apart from the company's controls: doControle takes a
// control name without a table, so EdtEmail and EdtEmail_Cont must differ.
const Transcrita kContabilista[] = {
    {"NMPESSOA", "EdtNome_Cont", T::Edicao, "texto 100"},
    {"DSCPF", "EdtCPF_Cont", T::Edicao, "texto 11"},
    {"DSCRC", "EdtCRC_Cont", T::Edicao, "texto 15"},
    {"DSCNPJ", "EdtCNPJ_Cont", T::Edicao, "texto 14"},
    {"DSCEP", "EdtCep_Cont", T::Edicao, "texto 8"},
    {"DSENDERECO", "EdtEnd_Cont", T::Edicao, "texto 60"},
    {"NRNUMERO", "EdtNum_Cont", T::Edicao, "texto 10"},
    {"DSCOMPLEMENTO", "EdtCompl_Cont", T::Edicao, "texto 60"},
    {"DSBAIRRO", "EdtBairro_Cont", T::Edicao, "texto 60"},
    {"DSFONE", "EdtFone_Cont", T::Mascara, "máscara !\\(99\\)0000-0000;0; "},
    {"DSFAX", "EdtFax_Cont", T::Mascara, "máscara !\\(99\\)0000-0000;0; "},
    {"DSEMAIL", "EdtEmail_Cont", T::Edicao, "texto 100"},
    {"dsEmailXML", "EdtEmail_Cont_XML", T::Edicao, "texto 100"},
    {"COD_MUN", "EdtCodMun_Cont", T::Edicao, "texto 7"},
    {"DSCIDADE", "CbxCidade_Cont", T::Combo, "texto"},
    {"DSUF", "CbxUF_Cont", T::Combo, "texto"},
};

// Finds a table of the base schema by name, ignoring case, and hands back a pointer into the list
// held here, or null when no table has that name. The caller must test the result before reading
// columns from it.
const Tabela* descritor(const QString& nome)
{
    // Static because the function returns the address of an element: with an ordinary local the
    // vector would be destroyed on return and the pointer would dangle. It also means the schema
    // is built once, on the first call, and not again for each mapped column.
    static const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const Tabela& t : todas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Checks one table in both ways a field can be reached: by position among the map's fields of that
// table, and by name through daColuna. The expected rows arrive as pointer and count because an
// array passed to a function loses its size; the caller takes it with std::size.
void confereTabela(const char* tabela, const Transcrita* linhas, std::size_t n)
{
    // Keeps addresses and no copies, which relies on campos() giving out the same lasting
    // container at each call. The pointer comparison with doControle in the next test loop relies
    // on the same thing.
    QVector<const CampoConfiguracao*> doMapa;
    for (const CampoConfiguracao& c : MapaConfiguracao::campos())
        if (c.tabela == QLatin1String(tabela)) doMapa << &c;
    // Has to be an ASSERT: the loop indexes doMapa up to n, so a shorter list would be read past
    // its end. A failed ASSERT returns from this helper alone, so after a wrong count in
    // Configuracao the calling test still goes on to check Contabilista.
    ASSERT_EQ(std::size_t(doMapa.size()), n) << tabela;
    for (std::size_t i = 0; i < n; ++i) {
        const Transcrita& t = linhas[i];
        // Adds the column name to the messages of failures inside this iteration. Without it a
        // mismatch between two long descriptions would not tell which of the many rows it came
        // from.
        SCOPED_TRACE(t.coluna);
        // in the tables' own order
        EXPECT_EQ(doMapa[int(i)]->coluna, QString::fromUtf8(t.coluna));
        // The field is fetched again by name and the remaining checks use that result, not
        // doMapa[i]. When two rows have merely changed places, the order check above fails but
        // control, kind and encoding are still compared for the right column.
        const CampoConfiguracao* c = MapaConfiguracao::daColuna(QString::fromLatin1(tabela), QString::fromUtf8(t.coluna));
        // Stops before the dereferences below. daColuna answers a missing column with null, as the
        // layout test also expects.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->controle, QString::fromUtf8(t.controle));
        EXPECT_EQ(c->tipoControle, t.tipo);
        // This one comparison covers most of the encoding: the text limit, the checked and
        // unchecked codes, the item codes in order, and the notes for null, for another value and
        // for nothing chosen. For RGTipoNF it is "itens 0,1,2 (nulo: 0) (outro: 2)".
        EXPECT_EQ(c->descricao(), QString::fromUtf8(t.codificacao));
    }
}

TEST(MapaConfiguracao, CadaColunaUmaVezComSeuControleECodificacao)
{
    confereTabela("Configuracao", kConfiguracao, std::size(kConfiguracao));
    confereTabela("Contabilista", kContabilista, std::size(kContabilista));

    // one control per column, never two columns on one control
    QSet<QString> controles, colunas;
    // Both sets run over the two tables together. A column key carries its table, so Configuracao
    // and Contabilista could share a column name, while a control name must be unique in the whole
    // map. Columns are lower-cased so that two spellings differing in case count as the same
    // column.
    for (const CampoConfiguracao& c : MapaConfiguracao::campos()) {
        EXPECT_FALSE(controles.contains(c.controle)) << c.controle.toStdString();
        EXPECT_FALSE(colunas.contains(c.tabela + u'.' + c.coluna.toLower())) << c.coluna.toStdString();
        controles << c.controle;
        colunas << c.tabela + u'.' + c.coluna.toLower();
        // Compares addresses, not contents: the lookup must give the very element of campos(). A
        // second field with the same control name would also show up here, since the lookup can
        // return just one of them.
        EXPECT_EQ(MapaConfiguracao::doControle(c.controle), &c);
    }
}

// Every column of the row's layout is mapped, and only those: the two the
// window has no control for are left alone.
TEST(MapaConfiguracao, ColunasDoLayoutEDescritor)
{
    // Names are lower-cased on both sides because their case is not uniform in the map. A set also
    // swallows repeated names, which is acceptable here because the test above already refuses
    // duplicates.
    QSet<QString> mapeadas;
    for (const CampoConfiguracao& c : MapaConfiguracao::campos())
        if (c.tabela == u"Configuracao") mapeadas << c.coluna.toLower();
    QSet<QString> layout;
    for (const QString& c : layoutConfiguracao()) layout << c.toLower();
    // Set equality fails in both directions: when the layout has a column that nobody mapped, and
    // when the map names a column that the layout lacks. Adding a column to the row therefore
    // means adding its field to the map and its line to kConfiguracao as well.
    EXPECT_EQ(mapeadas, layout);
    // A column without a control is answered with a null pointer and not with an error, so code
    // that looks up arbitrary column names has to be ready for null.
    for (const char* semControle : {"dsSenha1", "AltCliente", "cdConfiguracao"})
        EXPECT_EQ(MapaConfiguracao::daColuna(QStringLiteral("Configuracao"), QString::fromLatin1(semControle)), nullptr)
            << semControle;
    EXPECT_EQ(MapaConfiguracao::daColuna(QStringLiteral("Contabilista"), QStringLiteral("CDCODIGO")), nullptr);

    // every mapped column is declared, and a control's limit fits its column
    for (const CampoConfiguracao& c : MapaConfiguracao::campos()) {
        SCOPED_TRACE(c.coluna.toStdString());
        // Looks in the base schema, a different source from the layout used above, and covers the
        // accountant's columns as well, which the comparison with the layout leaves out.
        const Tabela* t = descritor(c.tabela);
        ASSERT_NE(t, nullptr);
        const Coluna* col = t->coluna(c.coluna);
        ASSERT_NE(col, nullptr);
        // The limit is compared just for text columns where both sizes are positive. A numeric
        // column has no length in characters to compare with, and a size of zero on either side
        // leaves nothing to check.
        if (col->tipo == TipoColuna::Texto && col->tamanho > 0 && c.largura > 0) {
            // A control may be narrower than its column but not wider: a control taking 40
            // characters over a column declared with 30 would let the user type text that the
            // column cannot hold.
            EXPECT_LE(c.largura, col->tamanho);
        }
    }
}

// What each control shows before a row is loaded.
TEST(MapaConfiguracao, ValoresDoProjeto)
{
    // Holds the controls that do not start blank; the switch further down covers the others.
    // Numbers are the text as displayed, with a comma. For radio groups and lists the value is a
    // position from 0, not the stored code: 2 for cbxTipoEnvioNFC is the third of '0','3','4','5',
    // so it stands for '4', and 1 for RgWebService stands for 'SVRS'.
    QHash<QString, QVariant> esperados = {
        {QStringLiteral("EdtCobranca"), QStringLiteral("3")},
        {QStringLiteral("EdtDesconto"), QStringLiteral("1,00")},
        {QStringLiteral("EdtJuros"), QStringLiteral("0,33")},
        {QStringLiteral("EdtMensagem"), QStringLiteral("Digite aqui uma mensagem promocional")},
        {QStringLiteral("EdtPrazoOrcamento"), QStringLiteral("15 Dias")},
        {QStringLiteral("EdtDesativar"), QStringLiteral("360")},
        {QStringLiteral("EdtLimite"), QStringLiteral("300,00")},
        {QStringLiteral("EdtOutrosImpostos"), QStringLiteral("0,00")},
        {QStringLiteral("EdtCustoFixo"), QStringLiteral("0,00")},
        {QStringLiteral("edtBsCalcICMS"), QStringLiteral("0,00")},
        {QStringLiteral("edtAliquotaIcmsSimples"), QStringLiteral("0,00")},
        {QStringLiteral("edtICMSAntecipado"), QStringLiteral("0,00")},
        {QStringLiteral("EdtAliqIss"), QStringLiteral("5,00")},
        {QStringLiteral("rgTpEmpresa"), 0},
        {QStringLiteral("RgRamo"), 0},
        {QStringLiteral("EdtQtdMaxima"), QStringLiteral("100,00")},
        {QStringLiteral("EdtCarencia"), QStringLiteral("5")},
        {QStringLiteral("CkbAtacarejo"), true},
        {QStringLiteral("RgBalanca"), 0},
        {QStringLiteral("RgComissao"), 0},
        {QStringLiteral("RGCampo"), 0},
        {QStringLiteral("chkbxConsumo"), true},
        {QStringLiteral("rgBaixaCredito"), 0},
        {QStringLiteral("CkbSelecionarForma"), true},
        {QStringLiteral("edtDiasOrc"), QStringLiteral("1825")},
        {QStringLiteral("EdtMensagemVendedor"),
         QStringLiteral("Digite uma mensagem para os vendedores visualizarem na tela da Pré-venda")},
        {QStringLiteral("edtQtdPrints"), QStringLiteral("1")},
        {QStringLiteral("EdtGarantiaPecas"), QStringLiteral("30")},
        {QStringLiteral("EdtGarantiaServicos"), QStringLiteral("60")},
        {QStringLiteral("EdtRetornoLigacaoOS"), QStringLiteral("30")},
        {QStringLiteral("memoMsgOS"),
         QStringList{QStringLiteral("O aparelho será entregue com a apresentação deste formulário"),
                     QStringLiteral("Período de atendimento: exclusivamente em horário comercial")}},
        {QStringLiteral("rgDescontoOS"), 2},
        {QStringLiteral("rgImprimirRequisicao"), 0},
        {QStringLiteral("EdtVersao"), QStringLiteral("0,00")},
        {QStringLiteral("rgImagem"), 0},
        {QStringLiteral("EdtQtdCopiaCartao"), QStringLiteral("2")},
        {QStringLiteral("cbxTipoEnvioNFC"), 2},
        {QStringLiteral("EdtCasasQtd"), QStringLiteral("2")},
        {QStringLiteral("EdtCasasPreco"), QStringLiteral("2")},
        {QStringLiteral("RgWebService"), 1},
        {QStringLiteral("EdtSegundos"), QStringLiteral("5")},
        {QStringLiteral("cbxNFSe"), 1},
        {QStringLiteral("CbxAmbiente"), 0},
    };
    // the card surcharges
    for (const char* vezes : {"Debito", "UmaVez", "DuasVezes", "TresVezes", "QuatroVezes", "CincoVezes", "SeisVezes",
                              "SeteVezes", "OitoVezes", "NoveVezes", "DezVezes", "OnzeVezes", "DozeVezes"})
        esperados.insert(QStringLiteral("EdtPg") + QLatin1String(vezes), QStringLiteral("0,00"));
    const ValoresControles projeto = MapaConfiguracao::valoresDoProjeto();
    // This count is needed for the loop below to mean anything. value() on a missing control gives
    // an invalid QVariant, which turns into an empty text, list or byte array and would pass the
    // checks for edits, memos and images unnoticed.
    EXPECT_EQ(projeto.size(), MapaConfiguracao::campos().size());
    for (const CampoConfiguracao& c : MapaConfiguracao::campos()) {
        SCOPED_TRACE(c.controle.toStdString());
        const QVariant v = projeto.value(c.controle);
        // The listed controls are settled here and skip the switch, so a control belongs in
        // esperados exactly when its starting value differs from the blank one for its kind.
        if (esperados.contains(c.controle)) {
            EXPECT_EQ(v, esperados.value(c.controle));
            continue;
        }
        // the rest start empty, off or with nothing chosen
        switch (c.tipoControle) {
        case T::Marcacao:
            EXPECT_EQ(v, QVariant(false));
            break;
        case T::Radio:
        case T::Lista:
            // -1 is the position for nothing chosen. It has to stay apart from 0, which is the
            // first item and is the expected start of groups such as rgTpEmpresa and RgRamo.
            EXPECT_EQ(v, QVariant(-1));
            break;
        case T::Memo:
            EXPECT_TRUE(v.toStringList().isEmpty());
            break;
        case T::Imagem:
            EXPECT_TRUE(v.toByteArray().isEmpty());
            break;
        default:
            // Reached by the edit, mask and combo kinds. Comparing through toString() accepts a
            // null string and an empty one alike, since Qt treats them as equal.
            EXPECT_EQ(v.toString(), QString());
        }
    }
    // the items the cases below name
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("cbxIndPresenca"))->itens.value(4),
              QStringLiteral("9 - Operação não presencial, outros"));
    // The position and the stored number differ by one here: position 3 shows the caption that
    // begins with 4, and the cases below store 4 for it. The number in a caption is no guide in
    // general, as position 4 of cbxIndPresenca begins with 9 and is stored as 4. Reading with
    // value() gives an empty text for a list that is too short, so the check fails without
    // crashing.
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("RgTpAmbiente"))->itens.value(3),
              QStringLiteral("4-Contingência-FS"));
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("RGTipoNF"))->itens.value(2),
              QStringLiteral("Usa Nota Fiscal Manual"));
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("rgImagem"))->itens.value(1), QStringLiteral("Retrato"));
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("RgWebService"))->itens.value(1), QStringLiteral("SVRS"));
    // Position 0 is also where a null or an unlisted stored value lands for this list: in the
    // cases below "abc" loads as position 0, which is this caption. Reordering the items would
    // change what such rows show.
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("cbxAmbienteNFs"))->itens.value(0), QStringLiteral("1-Produção"));
    // The codes of this group run against the positions: position 0 is stored as '2' and position
    // 1 as '1'. Sorting the items or the codes on their own would swap the meaning of rows already
    // saved.
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("RgTpNota"))->itens.value(1), QStringLiteral("30 Itens"));
    // "Não" sits at position 1, and a null in the column loads as position 1 too, so a row where
    // nothing was stored shows this item and not the first one.
    EXPECT_EQ(MapaConfiguracao::doControle(QStringLiteral("cbxNFSe"))->itens.value(1), QStringLiteral("Não"));
}

// Says which conversion a case exercises. Ambos is for pairs that survive the round trip. Carga is
// for stored values that several inputs share a result with, as null and 'P' both load as position
// 0 of rgImagem. Gravacao is for input that is normalised on the way, as " 1,50 " becomes 1.5 and
// would come back without its spaces.
enum class Sentido { Ambos, Carga, Gravacao };

// A value a stored column or a control may hold: none, kept (the column or
// the control left as it is), or a value.
struct Valor {
    // The three states mirror what the conversion functions return: Mantido is an empty optional,
    // Nulo is an optional holding a null QVariant, and Com is an optional holding a real value.
    // Merging the first two would hide the difference between leaving a column untouched and
    // writing NULL over it.
    enum { Nulo, Mantido, Com } tipo = Com;
    // Filled for Com and left invalid for the other two, so code must look at tipo before it
    // relies on this value.
    QVariant v;
};
Valor com(const QVariant& v) { return {Valor::Com, v}; }
const Valor kNulo{Valor::Nulo, {}};
// Serves as an expected result and not as an input. The cases that use it are marked with one
// direction: Carga when it stands for the control, Gravacao when it stands for the column.
const Valor kMantido{Valor::Mantido, {}};

// Text for failure messages. The empty optional is tested first because the later lines
// dereference it.
std::string mostra(const std::optional<QVariant>& v)
{
    if (!v) return "(mantido)";
    if (!v->isValid() || v->isNull()) return "(nulo)";
    // A list of several strings has no single text form in QVariant, so toString() would show
    // nothing useful for a memo. The lines are joined with a slash instead.
    if (v->typeId() == QMetaType::QStringList) return v->toStringList().join(u'/').toStdString();
    // The brackets make blanks visible, which matters for a code such as " " in rgDescontoOS. The
    // type name is added because two values can look the same and differ in type: a stored 0 and a
    // stored "0" would otherwise print alike.
    const QString texto = QStringLiteral("[") + v->toString() + QStringLiteral("] ") + QLatin1String(v->typeName());
    return texto.toStdString();
}

// Compares a conversion result with the expectation, strictly about presence and type where that
// matters to the column. The order of the tests matters: presence first, then null, then the value
// by the type of the expected side.
bool confere(const std::optional<QVariant>& obtido, const Valor& esperado)
{
    if (esperado.tipo == Valor::Mantido) return !obtido.has_value();
    if (!obtido) return false;
    // An invalid QVariant and a typed null both count as NULL, but an empty string does not. That
    // keeps chkbxConsumo honest: checked must write '' and a NULL there would fail the case.
    if (esperado.tipo == Valor::Nulo) return !obtido->isValid() || obtido->isNull();
    if (!obtido->isValid() || obtido->isNull()) return false;
    const QVariant& e = esperado.v;
    if (e.typeId() == QMetaType::QStringList || e.typeId() == QMetaType::QByteArray || e.typeId() == QMetaType::Bool)
        return *obtido == e;
    // Compared without a tolerance. The expected numbers in the cases are 1.5, 0.0 and 2.0, which
    // binary floating point holds exactly; a new case with a value such as 0.1 depends on both
    // sides being rounded the same way.
    if (e.typeId() == QMetaType::Double) return obtido->toDouble() == e.toDouble();
    // a stored whole number as any integer type; texts exactly
    if (e.typeId() == QMetaType::Int) return obtido->typeId() != QMetaType::QString && obtido->toLongLong() == e.toLongLong();
    // The type must match as well as the text, because some columns store codes as text and others
    // as numbers: cbxTipoEnvioNFC expects the text "0" where cbxNFSe expects the number 0.
    return obtido->typeId() == e.typeId() && obtido->toString() == e.toString();
}

// Control value <-> stored value, through the map.
TEST(MapaConfiguracao, Codificacoes)
{
    // This variant has a type, so isValid() is true while isNull() is also true. A conversion that
    // tested isValid() alone would take it for an empty text, and Ckb80Colunas, which must load as
    // checked from a null, would come out wrong.
    const QVariant nuloDoBanco(QMetaType::fromType<QString>());  // a NULL as the driver hands it
    // Has 29 characters, more than the 20 that the city column takes. Writing it must cut it to
    // "Nossa Senhora do Soc" and not refuse it, and since the rest is lost the case runs in the
    // writing direction alone.
    const QString vinteCinco = QStringLiteral("Nossa Senhora do Socorro - SE");
    // A control often has several rows, because null, an unlisted code and nothing chosen are
    // separate questions. With nothing chosen, position -1, RgTpAmbiente writes null, RGTef and
    // RgBalanca write '0', RgComissao writes '1', and cbbDllEnvioNF leaves the column as it was.
    const struct {
        const char* controle;
        // The input when writing and the expected result when loading. Its type follows the
        // control: a bool for a check box, a position for a radio group or list, a list of lines
        // for a memo, bytes for the image, and text for the others, numbers included.
        Valor controleV;
        // The expected result when writing and the input when loading. Limits show here: "12" in
        // EdtCasasPreco is stored as 10 and "1" in EdtCasasQtd as 2, the ends of their ranges.
        // Masked controls store the bare characters, so "49.000-000" becomes "49000000" and "(79)
        // 3211-123" becomes "793211123".
        Valor armazenado;
        // Memos show why a direction is needed. Lines are stored in three parts joined by " | ":
        // l1 and l2 give "l1 | l2 | ", and loading drops the empty end but keeps an empty middle
        // line. A fourth line is not stored, so a, b, c, d gives "a | b | c" when writing. Loading
        // "a|b |c| d" trims around the bars and yields a, b, c, which would not be written back in
        // the same form.
        Sentido sentido;
    } casos[] = {
        {"CkbEstoque", com(false), kNulo, Sentido::Ambos},
        {"CkbEstoque", com(true), com(QStringLiteral("S")), Sentido::Ambos},
        {"CkbPrecoVenda", com(false), com(QStringLiteral("N")), Sentido::Ambos},
        {"CkbPrecoVenda", com(true), com(QStringLiteral("S")), Sentido::Ambos},
        {"CkbCartao", com(true), com(QStringLiteral("N")), Sentido::Ambos},
        {"CkbCartao", com(false), com(QStringLiteral("S")), Sentido::Ambos},
        {"chkbxConsumo", com(false), com(QStringLiteral("07")), Sentido::Ambos},
        {"chkbxConsumo", com(true), com(QStringLiteral("")), Sentido::Ambos},
        {"chkbxConsumo", com(true), kNulo, Sentido::Carga},
        {"ckbOSPermitirEstoqueZerado", com(true), com(0), Sentido::Ambos},
        {"ckbOSPermitirEstoqueZerado", com(false), com(1), Sentido::Ambos},
        {"CbxLivraria", com(true), com(1), Sentido::Ambos},
        {"CkbPrevenda", com(true), com(QStringLiteral("P")), Sentido::Ambos},
        {"CkbPrevenda", com(false), com(QStringLiteral("D")), Sentido::Ambos},
        {"Ckb80Colunas", com(true), kNulo, Sentido::Carga},
        {"Ckb80Colunas", com(false), com(QStringLiteral("N")), Sentido::Ambos},
        {"cbxIndPresenca", com(4), com(4), Sentido::Ambos},
        {"RgTpAmbiente", com(3), com(4), Sentido::Ambos},
        {"RgTpAmbiente", com(-1), kNulo, Sentido::Ambos},
        {"EdtCasasPreco", com(QStringLiteral("12")), com(10), Sentido::Gravacao},
        {"EdtCasasQtd", com(QStringLiteral("1")), com(2), Sentido::Gravacao},
        {"EdtCasasPreco", com(QStringLiteral("10")), com(10), Sentido::Ambos},
        {"RGTipoNF", com(2), com(QStringLiteral("7")), Sentido::Carga},
        {"RGTipoNF", com(0), kNulo, Sentido::Carga},
        {"RGTipoNF", com(1), com(1), Sentido::Ambos},
        {"RGTipoNF", com(0), com(0), Sentido::Ambos},
        {"rgImagem", com(1), com(QStringLiteral("X")), Sentido::Carga},
        {"rgImagem", com(0), com(QStringLiteral("P")), Sentido::Ambos},
        {"rgImagem", com(0), kNulo, Sentido::Carga},
        {"RgWebService", com(1), kNulo, Sentido::Carga},
        {"RgWebService", com(1), com(QStringLiteral("")), Sentido::Carga},
        {"RgWebService", com(2), com(QStringLiteral("PE")), Sentido::Ambos},
        {"cbxAmbienteNFs", com(0), com(QStringLiteral("abc")), Sentido::Carga},
        {"cbxAmbienteNFs", com(1), com(2), Sentido::Ambos},
        {"RgTpNota", com(1), com(QStringLiteral("1")), Sentido::Ambos},
        {"RgTpNota", com(0), com(QStringLiteral("2")), Sentido::Ambos},
        {"RgTpNota", com(0), com(QStringLiteral("9")), Sentido::Carga},
        {"RGTef", com(0), com(QStringLiteral("x")), Sentido::Carga},
        {"RGTef", com(0), kNulo, Sentido::Carga},
        {"RGTef", com(-1), com(QStringLiteral("0")), Sentido::Gravacao},
        {"RGTef", com(3), com(QStringLiteral("3")), Sentido::Ambos},
        {"cbxNFSe", com(1), kNulo, Sentido::Carga},
        {"cbxNFSe", com(0), com(0), Sentido::Ambos},
        {"cbxTipoEnvioNFC", com(3), com(QStringLiteral("5")), Sentido::Ambos},
        {"cbxTipoEnvioNFC", com(0), com(QStringLiteral("0")), Sentido::Ambos},
        {"rgDescontoOS", com(0), com(QStringLiteral("N")), Sentido::Ambos},
        {"rgDescontoOS", com(1), com(QStringLiteral(" ")), Sentido::Ambos},
        {"rgDescontoOS", com(2), com(QStringLiteral("S")), Sentido::Ambos},
        {"rgImprimirRequisicao", com(0), com(0), Sentido::Ambos},
        {"rgImprimirRequisicao", com(1), com(1), Sentido::Ambos},
        {"rgImprimirRequisicao", com(2), kNulo, Sentido::Ambos},
        {"cbbDllEnvioNF", com(-1), kMantido, Sentido::Gravacao},
        {"cbbDllEnvioNF", com(1), com(QStringLiteral("2")), Sentido::Ambos},
        {"RgRefBarras", com(-1), kNulo, Sentido::Gravacao},
        {"RgRefBarras", com(1), com(QStringLiteral("B")), Sentido::Ambos},
        {"RgBalanca", com(-1), com(QStringLiteral("0")), Sentido::Gravacao},
        {"RgComissao", com(-1), com(QStringLiteral("1")), Sentido::Gravacao},
        {"cbxIdToken", com(0), com(1), Sentido::Ambos},
        {"cbxIdToken", com(9), com(10), Sentido::Ambos},
        {"RgCopias", com(1), com(2), Sentido::Ambos},
        {"CbxAmbiente", com(0), kNulo, Sentido::Carga},
        {"CbxAmbiente", com(2), com(2), Sentido::Ambos},
        {"memoMsgOS", com(QStringList{QStringLiteral("l1"), QStringLiteral("l2")}), com(QStringLiteral("l1 | l2 | ")),
         Sentido::Ambos},
        {"memoMsgOS", com(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}),
         com(QStringLiteral("a | b | c")), Sentido::Gravacao},
        {"memoObsServicoOs", com(QStringList{QStringLiteral("a"), QStringLiteral(""), QStringLiteral("c")}),
         com(QStringLiteral("a |  | c")), Sentido::Ambos},
        {"memoObsServicoOs", com(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
         com(QStringLiteral("a|b |c| d")), Sentido::Carga},
        {"EdtGarantiaPecas", kMantido, kNulo, Sentido::Carga},
        {"EdtGarantiaPecas", com(QStringLiteral("45")), com(45), Sentido::Ambos},
        {"EdtCarencia", com(QStringLiteral("005")), com(5), Sentido::Ambos},
        {"EdtCobranca", com(QStringLiteral("")), com(0), Sentido::Gravacao},
        {"EdtCobranca", com(QStringLiteral(" 7 ")), com(7), Sentido::Gravacao},
        {"EdtCodServico", com(QStringLiteral("")), kNulo, Sentido::Ambos},
        {"EdtCodServico", com(QStringLiteral("12")), com(12), Sentido::Ambos},
        {"edtCaminhoCatraca", com(QStringLiteral("")), kNulo, Sentido::Ambos},
        {"edtCaminhoCatraca", com(QStringLiteral("/catraca")), com(QStringLiteral("/catraca")), Sentido::Ambos},
        {"EdtDesconto", com(QStringLiteral(" 1,50 ")), com(1.5), Sentido::Gravacao},
        {"EdtDesconto", com(QStringLiteral("1,50")), com(1.5), Sentido::Ambos},
        {"EdtJuros", com(QStringLiteral("")), com(0.0), Sentido::Gravacao},
        {"EdtQtdCopiaCartao", com(QStringLiteral("2")), com(2.0), Sentido::Ambos},
        {"EdtLimite", com(QStringLiteral("0,00")), kNulo, Sentido::Carga},
        {"EdtendServ", com(QStringLiteral("  /srv/vesk  ")), com(QStringLiteral("/srv/vesk")), Sentido::Gravacao},
        {"EdtEmpresa", com(QStringLiteral("  Pizzaria  ")), com(QStringLiteral("  Pizzaria  ")), Sentido::Ambos},
        {"EdtEmpresa", com(QStringLiteral("")), kNulo, Sentido::Carga},
        {"edtFlagCliente", com(QStringLiteral("garven")), com(QStringLiteral("GARVEN")), Sentido::Gravacao},
        {"edtCSC", com(QStringLiteral("abc-1")), com(QStringLiteral("ABC-1")), Sentido::Gravacao},
        {"CbxCidade", com(vinteCinco), com(vinteCinco.left(20)), Sentido::Gravacao},
        {"EdtCep", com(QStringLiteral("49.000-000")), com(QStringLiteral("49000000")), Sentido::Gravacao},
        {"EdtFone_Cont", com(QStringLiteral("(79)3211-1234")), com(QStringLiteral("7932111234")), Sentido::Gravacao},
        {"edtTelAssistencia", com(QStringLiteral("(79) 3211-123")), com(QStringLiteral("793211123")), Sentido::Gravacao},
        {"MaskEdit1", com(QStringLiteral("12345/2024")), com(QStringLiteral("123452024")), Sentido::Gravacao},
        {"LogoMarca", com(QByteArray()), kNulo, Sentido::Gravacao},
        {"LogoMarca", kMantido, kNulo, Sentido::Carga},
        {"LogoMarca", com(QByteArray("\x89PNG\0\1", 6)), com(QByteArray("\x89PNG\0\1", 6)), Sentido::Ambos},
    };
    for (const auto& c : casos) {
        const CampoConfiguracao* campo = MapaConfiguracao::doControle(QString::fromLatin1(c.controle));
        // Ends the whole test, since the conversions below dereference this pointer. A misspelled
        // control name in a case therefore shows up by name and not as a crash.
        ASSERT_NE(campo, nullptr) << c.controle;
        // The control name alone would not identify the case, as many controls have several rows,
        // so the value goes into the trace too. Both branches are spelled as optionals so that a
        // kept control can be printed with the same helper.
        SCOPED_TRACE(std::string(c.controle) + " " + mostra(c.controleV.tipo == Valor::Com
                                                                  ? std::optional<QVariant>(c.controleV.v)
                                                                  : std::nullopt));
        // The rows whose control is expected to be kept are marked Carga, so their invalid value
        // is not handed to ValorParaColuna as if the user had entered it.
        if (c.sentido != Sentido::Carga) {
            // An empty optional from here means that the column is left as it is, which is not the
            // same as an optional holding null. None of these rows holds an unreadable number;
            // those raise an Erro and have a test of their own.
            const std::optional<QVariant> gravado = ValorParaColuna(*campo, c.controleV.v);
            EXPECT_TRUE(confere(gravado, c.armazenado)) << "gravou " << mostra(gravado);
        }
        if (c.sentido != Sentido::Gravacao) {
            // The null expectation carries no value of its own, so it is replaced by the null a
            // driver would deliver. Other rows pass their value unchanged.
            const QVariant armazenado = c.armazenado.tipo == Valor::Nulo ? nuloDoBanco : c.armazenado.v;
            // An empty optional tells the window to leave the control alone. A null guarantee
            // period is the example: EdtGarantiaPecas keeps what it already shows, such as the
            // starting "30", where a null in EdtLimite is shown as "0,00".
            const std::optional<QVariant> carregado = ValorParaControle(*campo, armazenado);
            EXPECT_TRUE(confere(carregado, c.controleV)) << "carregou " << mostra(carregado);
            // an invalid QVariant is no value too
            if (c.armazenado.tipo == Valor::Nulo) {
                EXPECT_TRUE(confere(ValorParaControle(*campo, QVariant()), c.controleV));
            }
        }
    }
}

// Numbers read from the stored floating point, shown with their pattern.
TEST(MapaConfiguracao, NumerosMostradosComSeuPadrao)
{
    // Shortcut that dereferences both the field and the optional without testing them. It suits
    // existing controls with real stored values; a null for a field such as EdtGarantiaPecas gives
    // an empty optional and must not be passed here.
    const auto mostrado = [](const char* controle, const QVariant& armazenado) {
        return ValorParaControle(*MapaConfiguracao::doControle(QString::fromLatin1(controle)), armazenado)->toString();
    };
    EXPECT_EQ(mostrado("EdtLimite", QStringLiteral("300.0000")), QStringLiteral("300,00"));  // PostgreSQL's text
    EXPECT_EQ(mostrado("EdtJuros", 0.33), QStringLiteral("0,33"));
    // The same kind of stored text as the credit limit, but this field shows no decimals, so the
    // zeros and the separator vanish altogether and "2,00" would be wrong.
    EXPECT_EQ(mostrado("EdtQtdCopiaCartao", QStringLiteral("2.000000")), QStringLiteral("2"));
    EXPECT_EQ(mostrado("EdtCarencia", 5), QStringLiteral("005"));
    // The pattern 000 is a minimum width: 5 is padded to "005", while a number with more digits is
    // shown whole and not cut to three.
    EXPECT_EQ(mostrado("EdtCarencia", 1234), QStringLiteral("1234"));
    // Passes a 64-bit integer to make sure the conversion does not depend on the column arriving
    // as a plain int. This field has no padding, unlike EdtCarencia.
    EXPECT_EQ(mostrado("EdtCobranca", qint64(15)), QStringLiteral("15"));
}

// A typed number that cannot be read names its column; the whole numbers
// of the next-number fields keep their value without the leading zeros.
TEST(MapaConfiguracao, NumeroIlegivelRecusado)
{
    // Each text fails for its own reason: two separators, trailing letters, decimals in a
    // whole-number field, a word, a thousands separator and a sign without digits. "1.000,00" is
    // refused because dot and comma are both read as the decimal separator, so it holds two of
    // them.
    const struct {
        const char* controle;
        const char* digitado;
    } casos[] = {{"EdtJuros", "1,2,3"}, {"EdtLimite", "12a"}, {"EdtCobranca", "3,5"}, {"EdtCasasPreco", "dez"},
                 {"EdtCodServico", "12x"}, {"EdtDesconto", "1.000,00"}, {"EdtVersao", "-"}};
    for (const auto& c : casos) {
        const CampoConfiguracao* campo = MapaConfiguracao::doControle(QString::fromLatin1(c.controle));
        // Written as try and catch because the text of the error is examined, not just its type.
        // An exception of another type is not caught here and makes the test fail through the
        // framework.
        try {
            ValorParaColuna(*campo, QString::fromUtf8(c.digitado));
            // Reached when the conversion returned normally. It records the failure without ending
            // the loop, so the remaining texts are still tried.
            ADD_FAILURE() << c.controle << " aceitou " << c.digitado;
        } catch (const Erro& e) {
            // The message must name the column, not the control: a bad text in EdtJuros has to
            // mention nrJurosDia. Together with the typed text, checked next, that tells the user
            // which of many fields to correct.
            EXPECT_TRUE(e.texto().contains(campo->coluna)) << e.what();
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.digitado))) << e.what();
        }
    }
    // Read in base ten despite the leading zero; a parser that guessed the base from the prefix
    // would take 042 as octal and give 34.
    EXPECT_EQ(CodificaConfiguracao::inteiro(QStringLiteral("042")), 42);
    EXPECT_EQ(CodificaConfiguracao::inteiro(QStringLiteral(" 0000123 ")), 123);
    // Empty text is no number at this level. What it becomes is decided per column in
    // ValorParaColuna: 0 for EdtCobranca, null for EdtCodServico.
    EXPECT_EQ(CodificaConfiguracao::inteiro(QStringLiteral("")), std::nullopt);
    // Blanks at the ends are accepted, as in the " 0000123 " above, but one between digits is
    // refused and not skipped, which would turn this into 42.
    EXPECT_EQ(CodificaConfiguracao::inteiro(QStringLiteral("4 2")), std::nullopt);
    // Larger than a 64-bit integer can hold. It must come back as no number and not as a wrapped
    // or clamped value that would then be stored.
    EXPECT_EQ(CodificaConfiguracao::inteiro(QStringLiteral("99999999999999999999")), std::nullopt);
    EXPECT_EQ(CodificaConfiguracao::numero(QStringLiteral("-2,5")), -2.5);
    // A dot works as the decimal separator as well as a comma, so a number pasted in that form is
    // read as 3.25 and not as 325.
    EXPECT_EQ(CodificaConfiguracao::numero(QStringLiteral("3.25")), 3.25);
    // Digits before the separator are optional. The three expected values are exact in binary, so
    // comparing them with == is sound.
    EXPECT_EQ(CodificaConfiguracao::numero(QStringLiteral(",5")), 0.5);
}

// The secrets are kept enciphered and shown in clear.
TEST(MapaConfiguracao, SenhasCifradas)
{
    // Two controls with different encodings, listed in kConfiguracao as CifraTexto and
    // CodificaSenhaNDG, have to meet the same expectations, so they share one loop.
    for (const char* controle : {"EdtDsSenhaFTP", "EdtSenhaNDG"}) {
        SCOPED_TRACE(controle);
        const CampoConfiguracao* campo = MapaConfiguracao::doControle(QString::fromLatin1(controle));
        const QVariant gravado = *ValorParaColuna(*campo, QStringLiteral("segredo-1"));
        EXPECT_NE(gravado.toString(), QStringLiteral("segredo-1"));
        // Stricter than the inequality above, which would also be satisfied by a stored text that
        // merely added something around the readable secret.
        EXPECT_FALSE(gravado.toString().contains(QStringLiteral("segredo")));
        // The round trip has to give back the exact text, because the loaded value is what the
        // window shows and what is written again on the next save.
        EXPECT_EQ(ValorParaControle(*campo, gravado)->toString(), QStringLiteral("segredo-1"));
        // This comparison treats a null string and an empty one as equal, so it cannot tell them
        // apart; that is why the following line asks isNull() separately.
        EXPECT_EQ(ValorParaColuna(*campo, QStringLiteral(""))->toString(), QString());
        EXPECT_FALSE(ValorParaColuna(*campo, QStringLiteral(""))->toString().isNull());  // written empty, not NULL
    }
    // The stored text is built here with CifraTexto itself and not with ValorParaColuna. The round
    // trip above would pass with any reversible encoding; this check ties the column to the cipher
    // that other code calling CifraTexto uses.
    EXPECT_EQ(ValorParaControle(*MapaConfiguracao::doControle(QStringLiteral("EdtDsSenhaFTP")),
                                CifraTexto(QStringLiteral("C"), QStringLiteral("ftp")))
                  ->toString(),
              QStringLiteral("ftp"));
}

}  // namespace

/*
 * Holds the column names expected of the payment, cash, administration, registration and product
 * tables, as data for tests that compare them with the schema's descriptors. The two widest
 * tables, Configuracao and Produto, have functions of their own that return just the names of
 * their layout; layoutsRetaguarda() calls both and appends the columns that only other readers and
 * writers use. A name added to one of those two functions therefore reaches the full table list as
 * well. All lists are built anew at each call from constant text, so there is no state and no
 * order of calls to keep.
 */
#include "schema/Layouts.h"

namespace {
// Dropping empty parts matters here because the two long layouts end their last literal with a
// space; a plain split would add an empty name after it. The same trailing space on the inner
// literals keeps the last name of one row apart from the first name of the next. Only the space
// separates, so a tab typed between two names would leave them as one.
QStringList l(const char* texto) { return QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts); }
}  // namespace

// Must give exactly 216 names, which the descriptor test asserts before it looks at the table. The
// same test expects the descriptor itself to have 216 + 5 = 221 columns, the five being those that
// layoutsRetaguarda() appends, so a column from outside the layout belongs there and not in this
// list. The numbered names mix their case, as in Campo_4, campo_8 and CAMPO_31, and are returned
// as typed; take care to keep the spelling when a row is moved or wrapped.
QStringList layoutConfiguracao()
{
    // the tables of the configuration row's layout, in their order
    return l(
            "nmEmpresa dsRazaoSocial dsNomeContato dsEndereco dsLogradouro dsNumero dsComplemto dsBairro "
            "dsCidade Codigo_Municipio dsUf dsCEP dsTelefone dsFax dsEmail dsHomePage dsCGC dsInscricao "
            "IEMunicipal cdCNAe IESubsTributaria nrAmbienteNDG nrSenhaNDG dsDiasAtrazo dsPorcDesconto "
            "nrJurosDia dsMenPromocional dsPrazoOrcamento dsDesativaCliente nrLimiteCredito "
            "dsBloqEstqNegativo dsBloqAtrazo dsBloqLimite dsChequeDev dsMudaPreco Campo_4 Campo_5 "
            "dsEscolheProduto Campo_21 livraria Campo_41 Campo_34 MostraPedido NrOutrosImpostos NrCustoFixo "
            "BsCalcICMSSubst aliqIcmsSimples ICMSAntecipado AliqISS tpEmpresa campo_8 nrMaxQtd Campo_12 "
            "campo_19 dsAIDF boAtacarejo Campo_6 Campo_10 Campo_11 Campo_14 Campo_32 Campo_46 Campo_35 "
            "Campo_56 Campo_55 BloqueiaPrevenda ControleBancario InformarRemarcacao "
            "RemarcarPrecosAutomaticamente DescontoCliente BloquearVendaAbaixoDoCustoFinal "
            "HabilitaLoteValidade desabilitarBoletoSemRemessa clienteSomenteEmiteNota Campo_27 "
            "LimitarDescontoFornecedor Campo_7 Campo_16 testFinanConfPrevenda Campo_9 pv_destaque "
            "bloquearDescontoAtacado InserirMesmoProdutoPrevenda OcultarOrcamentoNaPreVenda "
            "ExibirQuantidadesReservadasPreVenda PrevendaAutoLogoff ConferenciaPrevenda Campo_48 "
            "DiasOrcamento campo_20 Campo_22 Campo_24 PreVisualizarPrevenda Campo_29 nrPrintsPrevenda "
            "Campo_23 ImprimirComprovanteDetalhado CAMPO_31 campo_30 ImpPreVenda Campo_51 dsOcultaReferencia "
            "ordemImpressaoPreVenda dsObsPrevenda CortarPapel40ColunasPreVenda nrPgCartaoDebito "
            "nrPgCartao1Vez nrPgCartao2Vezes nrPgCartao3Vezes nrPgCartao4Vezes nrPgCartao5Vezes "
            "nrPgCartao6Vezes nrPgCartao7Vezes nrPgCartao8Vezes nrPgCartao9Vezes nrPgCartao10Vezes "
            "nrPgCartao11Vezes nrPgCartao12Vezes AcompOS_1 AcompOS_2 AcompOS_3 AcompOS_4 AcompOS_5 AcompOS_6 "
            "AcompOS_7 AcompOS_8 AcompOS_9 nrGarantiaPecas nrGarantiaServicos nrRetornoLigacao "
            "dsExibirDescItensOS filtrarComissaoServico ValidarEstoqueZeradoOS ExibirCampoTecnicoOS "
            "BloqAddProdDiretoOS memoMensOS obsServicoOs DescontoOS imprimirRequisicao40Colunas "
            "dsTelAssistencia dsEmailAssistencia Proxy UsuarioProxy SenhaProxy EndServer ipFTP dsUsuarioFTP "
            "dsSenhaFTP dsIPMaquinaVirtual nmBancoNuvem SyncProdutoNuvem nrVersaoBanco Campo_26 "
            "dsImprimePedido LogoMarca Campo_50 Campo_28 dsGaveta Campo_39 Campo_37 nrQtdViaTef dsCSC idToken "
            "tipoEnvioNFC Campo_15 CasasQtd CasasPreco ImpNota Campo_38 Campo_33 Campo_45 DanfeDuasLinhas "
            "Campo_49 Campo_47 Campo_13 Campo_17 WebService certificado nrSerieCertificado dsEnviaEmail "
            "dsSenhaEmail nrSegundos indPresenca Campo_36 campo_44 CAMPO_43 dsProvedorNFSe dsPisPadrao "
            "dsCofinsPadrao dsCFOPPadraoEstado dsCFOPPadraoFora campo_52 campo_53 campo_54 UsaVeskDelivery "
            "UsaComanda CobrarServico cdServico qtdCopiaDelivery imprimirPedido perguntarImprimirPedido "
            "CarregarUltimoPedidoDelivery AgendaEntregaDelivery ExibirGarcomDelivery HabilitaGarcomDelivery "
            "ExibirPrecoTotalComandaCozinha ImprimirContaCompletaCozinha SomenteAlterarPedidoQuemLancou "
            "UsaOutroEnderecoEntrega PerguntarSeEntregaBalcao UsaOpcaoMesa UsaOpcaoDelivery UsaOpcaoBalcao "
            "dsCaminhoCatraca campo_18 campo_25 ");
}

// Must give exactly 99 names, as the descriptor test asserts. Fator_Compra is among them, while
// the four margin and markup columns ending in _Antes are not: they are appended in
// layoutsRetaguarda(). The two cost columns nrCustoFinal_V_Antes and nrCustoFinal_A_Antes do
// belong to this list, so the ending alone does not tell where a column goes.
QStringList layoutProduto()
{
    // Several names are the beginning of others, such as MVAST and MVASTRET, vlCompra and
    // vlCompra_antes, or cdPessoa and cdPessoa_1. They are separate columns, so a rename has to
    // match whole names. A dropped space between two of them would give 98 names, and the size
    // check would fail before any column is compared.
    return l(
            "cdProduto nmProduto dsProdutoNota cdFabricante cEAN dsReferencia cdCodigoDic dsPrateleira "
            "dsEmbalagem dsUnidade cdGrupo cdSubGrupo cdPessoa_1 cdPessoa dsAtivo AtivoApp PesoVariado "
            "ExcluirProdutoFidelidade dsOcultarLote impressoraComanda tipoComposicao qtdFabricada "
            "nrRendimento dsEspecificacao dsCaminho cdNutricionalBalanca codPedidoOnline nrDiasValidade "
            "cdGeap cdUnimed cdSaoLucas cdSimpro cdSus cdAnvisa codigoRegistroMS cdANP dtCadastro dtCompra "
            "dtAlteracao cdOperador nrQtdReal nrQtdContab nrQtdMinima nrQtdMaxima nrPeso nrPesoBruto "
            "nrQtdAtacarejo Fator_Compra vlPreco vlAtacado vlPrecoNovo vlAtacadoNovo vlCompra vlCompra_antes "
            "vlCustoMedio nrFrete nrIpi nrIcms nrRedIcmsCompra nrIcmsSub nrOutrosImpostos nrCustoFixo "
            "nrCustoAquisicao nrCustofinal_v nrCustofinal_a nrCustoFinal_V_Antes nrCustoFinal_A_Antes "
            "nrMargem nrMargemAtacado nrMarkup_V nrMarkup_A Margteorica vlCustoAvulso PrecoMaxConsumidor "
            "PVConcorrente1 PVConcorrente2 dsPromocao dsPromocaoVarejo dsCodTributacao dsSituacaoTributaria "
            "FlagMvast MVAST MVASTRET nrReducao DISTRED dsICMSCombatePobreza naoCreditarIcmsCompra "
            "cdClassificacaoFiscal dsMercosul dsCFOPD dsCFOPF dsCFOPEntD dsCFOPEntF cdIPI dsStIPI dsTIPO_ITEM "
            "dsIPPT TP_PROD IND_MED ");
}

// Returns one flat vector in the order written; the subsystem groups exist only as comments. It is
// the counterpart of layoutsNucleoDominioPedidos(), and neither function calls the other, so a
// test that wants all the tables has to join both results. Each call splits every text again,
// including the two long layouts, so a caller that needs the list repeatedly does better to keep
// the result.
QVector<Layout> layoutsRetaguarda()
{
    // Where an entry adds two lists, + makes a new list with the layout's names first and the
    // extra ones after them, and leaves the layout functions' own results as they are.
    // Configuracao gets 216 + 5 = 221 names and Produto 99 + 5 = 104. Nothing removes repeats, so
    // a column that moves into a layout function has to leave the appended text, or it is listed
    // twice and the count is one too high. Cliente also combines two sources, but inside a single
    // text, where the space after nrObjeto keeps it apart from idFator.
    return {
        // payment
        {"admCartao", l("cdPessoa Prioridade")},
        {"Cheque", l("nrCodigo DtCompensacao vlCheque dtcadastro dsstatus dsDeb_Cred dsCheque nrConta dsMemo dtBompara "
                     "cdBanco cdPessoa dscomp dsAgencia CpfCnpj dtAlteracao dsUsuario dsVendedor dsCorrentista dsNota "
                     "dsTel dsSitCheque")},
        {"Conta", l("cdConta cdBanco nrConta nrAgencia ativo")},
        {"Filial", l("cdPessoa")},
        {"tb_TaxaCartaoParcelado", l("cdCartao parcela taxa")},
        {"tb_TaxaCartaoParceladoADM", l("cdCartao parcela taxa")},
        {"Tp_Cobranca", l("cdCobranca dsDescricao")},
        // cash
        {"MovCaixa", l("cdCodigo cdPessoa dtData dsHistorico vlValor dsFlag dsTipo")},
        {"ResumoCaixa", l("cdResumo cdPessoa dtResumo VlDinCaixa VlChequeCaixa VlRecbDin VlRecbCheque")},
        // users, permissions and configuration; the configuration row also has
        // its key, the two columns its save names without a control, and two
        // columns the store readers read
        {"Configuracao", layoutConfiguracao() + l("cdConfiguracao dsSenha1 AltCliente tipoCampoDanf cdCodFtp")},
        {"Contabilista", l("NMPESSOA DSCPF DSCRC DSCNPJ DSCEP DSENDERECO NRNUMERO DSCOMPLEMENTO DSBAIRRO DSFONE DSFAX "
                           "DSEMAIL dsEmailXML COD_MUN DSCIDADE DSUF CDCODIGO")},
        {"Senha", l("cdPessoa dsNome dsSenha dsskin")},
        {"Permissao", l("dsNome dsSenha nrTag dsIncluir dsAlterar dsExcluir dsVisualizar dsImprimir dsBaixa")},
        {"SequencialNFC", l("nrSerie nrNFC")},
        {"CodigoST", l("dsSituacaoTributaria dsDescricao AliqCredSN MEMOADIC")},
        {"reducaoz_R1", l("dsCnpjUsuario dsIeUsuario")},
        {"CNAE", l("CDCNAE DSCNAE")},
        {"tb_Cofins", l("dsCofins")},
        {"xml_emitidos", l("dsLancamento dsModelo nrProtocolo arquivo dtemissao NRCOD_SIT")},
        // registrations
        {"Pessoa", l("cdPessoa nmPessoa dtCadastro dsTipoRecebimento dsAtivo Ser Existir dsMemo dsHomePage dsEmail "
                     "dsEmailNFe dtAlteracao dsUsuario vlComissao vlComAtacado dsIndIEDest nrAtendimento "
                     "nrCompetitividade nrPontualidade nrConformidade nrQualidade nrAtend nrPont nrQual "
                     "nrClassificacao dsClassificacao dsAtendimento dsCompetitividade dsPontualidade dsConformidade "
                     "dsQualidade")},
        {"P_Fisica", l("cdPessoa dsCpf dsIdentidade dtNascimento dsNaturalidade dsInscricaoEstadual")},
        {"P_Juridica", l("cdPessoa CGC dsInscricaoEstadual nmRazao nmContato dsTelefContato dsRamalContato")},
        // the layout, then what the customer domain object reads and writes
        {"Cliente", l("cdPessoa cdCodigo dsPublicoPrivado dsExcluir dsLimCredito nrDiaVenc nrDiaVenc2 cdRegiao "
                      "cdPessoa_1 dsMotivo dsAtacado dsRestricao dsLocalizacao dsPreVenda vlDescVista vlDescPrazo "
                      "dsVista nrCartao dsInscricaoMunicipal dsContrato dtInicio dtFim nrVisitas tpStatus "
                      "dsEquipamentos nrRamais dsOutros cdTecnico nrObjeto "
                      "idFator dtFidelizacao cdTabelaPreco dsIsento dsFaturaUnica cdMatriz naoEmiteBoleto dsIndIEDest")},
        {"Endereco", l("cdPessoa cdEndereco nmLogradouro nrNumero dsComplemento dsBairro cdBairro dsCidade cdMunicipio "
                       "dsUf dsCep cdCidade")},
        {"Telefone", l("CdTelefone cdPessoa nmTelefone dsRamal dsTelefone nrDDD")},
        {"PESSOA_ALT_SPED", l("cdPessoa dtAlteracao nrCampo dsConteudoAnterior")},
        {"itePreco", l("cdPessoa cdProduto vlPreco vlAtacado")},
        {"Objeto", l("cdPessoa nrObjeto dsModelo")},
        {"Fornecedor", l("cdPessoa TipoFreteFornecedor DescontoMaxPFisica DescontoMaxPJuridica nrIR nrTR dsFlag "
                         "dsFormaPagamento")},
        {"Funcionario", l("cdPessoa cdCargo nmFuncionario vlSalario dtDemissao nmMae nmPai dsInss dsIss dsCarTrab "
                          "dsEstCivil dtAdmissao vlDesconto cdSetor obs")},
        {"Cargo", l("cdCargo nmCargo")},
        {"Setor", l("cdSetor dsSetor")},
        {"Regiao", l("cdRegiao dsRegiao")},
        {"Unidade", l("dsUnidade dsDescricaoUnidade Fracionado numero")},
        {"Grupo", l("cdGrupo nmGrupo vlComissao vlComissao1 vlComissao2 dsLote vlFator dsAtivoVESKComanda AtivoApp")},
        {"SubGrupo", l("cdSubGrupo nmSubGrupo cdGrupo vlComissao dsAtivoVESKComanda AtivoApp")},
        {"Chamado", l("cdChamado dsStatus dsTipo dtData dsCausa cdPessoa cdPessoa_1 hrmarcada dsContato")},
        // products: the layout, then the margins and markups "before" that the
        // domain writes and the promotion quantity the stock search reads
        {"Produto", layoutProduto()
                        + l("nrMargem_V_Antes nrMargem_A_Antes nrMarkup_V_Antes nrMarkup_A_Antes NRQTDPROMOCAO")},
        {"ItePromocao", l("cdProduto vlPreco dtInicio dtFim dsPromocao vlAtacado dtInicioAtacado dtFimAtacado "
                          "dsPromocaoAtacado")},
        {"CodAdicional", l("cdProduto cdAdicional")},
        {"FCI", l("cdProduto cdControleFCI cdControleFCIOLD")},
        {"PRODUTO_ALT_SPED", l("cdProduto dsDescricao dtIni dtFim")},
        {"Formula", l("cdProduto cdProdFormula nrQtd qtdFixa")},
        {"iteFilialProduto", l("cdFilial cdProduto vlPreco vlAtacado")},
        {"Produto_TipoCli", l("cdProduto cdTipoCli")},
        {"IteLote", l("cdLote cdProduto nrLote dsLote Validade dtFabricacao nrqtd dslancamento dsstatus cdpessoa "
                      "cdFabricante")},
        {"SincronizaProdutos", l("cdFilial cdProduto")},
        {"Concorrente", l("cdConcorrente nmConcorrente")},
        {"ItePrecoConcorrente", l("id_PrecoConcorrente cdConcorrente cdProduto vlPreco")},
        {"ClServico", l("cdAtividade cdClassificacao dsClassificacao")},
        {"CodigoStIPI", l("dsStIPI dsDescricao")},
        {"COMPLEMENTOORCAMENTO", l("NRORCAMENTO DSESPECIE DSMARCA NRVOLUME NRNUMERO")},
        {"PARCELAORCAMENTO", l("NRORCAMENTO")},
        {"reducaoz_r5", l("dscodigoproduto dtmovimento")},
    };
}

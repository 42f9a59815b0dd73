/*
 * Supplies expected table layouts as plain data: each entry pairs a table name with the list of
 * its column names, for tests to hold against the schema's descriptors. The names are written as
 * space-separated text and cut into lists by a small helper when the function is called. Nothing
 * is cached or shared, so every call builds a fresh vector that the caller owns, and calls may
 * come in any order. No check is made here: a misspelt or repeated name goes through unchanged and
 * can only show up in the test that compares it.
 */
#include "schema/Layouts.h"

namespace {
// Cuts at the space character alone and drops empty parts, so doubled or trailing spaces add no
// empty column. The compiler joins adjacent literals before the call, so a literal that continues
// on the next line must end in a space: without it, "cdOpcao " and "DadosAlteracao" of LogEventos
// would become the single name cdOpcaoDadosAlteracao, and the list would be one short. Repeats are
// kept, and an empty text gives an empty list. The unnamed namespace keeps this function local, so
// another source file can define its own l without a clash at link time.
QStringList l(const char* texto) { return QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts); }
}  // namespace

// The entries keep the order written here, grouped as core, domain and orders, but the grouping
// lives only in the comments: a caller gets one flat vector. Letter case is passed on as typed,
// and it varies between tables: itePedComp has cdProduto where SIMILAR has CDPRODUTO. A caller
// that compares names has to choose whether case counts. A table belongs here once, since nothing
// merges two entries of the same name; a second one would simply be a further element with its own
// column list.
QVector<Layout> layoutsNucleoDominioPedidos()
{
    // Each inner brace fills a Layout by position, table name first and columns second, so
    // reordering the members of that struct would break these entries. For example, {"CFOP",
    // l("cdCFOP FL_AlterarEstoque")} gives tabela "CFOP" and a colunas of two names. The bare
    // table name relies on the implicit conversion from a char literal to QString, which a build
    // with QT_NO_CAST_FROM_ASCII refuses. Entries with a single name, such as Diversos, TB_PIS and
    // Profissional, are lists of one column and go through the same split as the long ones.
    return {
        // core
        {"LogEventos", l("idLogEventos dtEvento hrEvento dsEvento dsLancamento dsDocumento vlValor cdUsuario cdOpcao "
                         "DadosAlteracao")},
        {"ProgramasCorvane", l("cdSistema nrVersao dsBinary Flag")},
        {"Mensagem", l("cdMensagem dsSistema dtAlteracao dsAlteracao")},
        {"MensagemUsuarios", l("cdMensagemUsuarios cdMensagem cdUsuario lido")},
        {"Municipio", l("CDMUNICIPIO DSMUNICIPIO DSUF")},
        {"TpLancto", l("cdTipo dsCusto dsStatus dsExcluir dsFlag dsMemo dsAtivo")},
        {"AbreCupom", l("cdPessoa cdTurno dsStatus dtCaixa")},
        {"CFOP", l("cdCFOP FL_AlterarEstoque")},
        {"Diversos", l("cdPessoa")},
        {"ite_Inventario", l("cdProduto Ano dtData nrQtdReal nrQtdContab VLCOMPRA VLCUSTOMEDIO NRCUSTOFINAL_V "
                             "NRCUSTOFINAL_A NRCUSTOAQUISICAO NRICMS NRIPI NRFRETE MVASTRET NRICMSSUB")},
        {"remarcacao", l("codigo data cdOperador")},
        {"itemRemarcacao", l("codigo codigoRemarcacao codigoProduto precoVarejoAntigo precoVarejoNovo "
                             "precoAtacadoAntigo precoAtacadoNovo")},
        {"pedidoCompra", l("nrlancto dsFlag")},
        {"itePedComp", l("nrLancto cdProduto nrQtdChegada")},
        {"SIMILAR", l("CDPRODUTO CDSIMILAR")},
        // domain
        {"EnderecoEntrega", l("cdPessoa nmLogradouro dsComplemento dsCEP dsBairro dsCidade dsUF cdMunicipio nrNumero "
                              "cdCidade cdBairro nmDestinatario telefone nrPedidoApp CpfCnpj")},
        {"Fator", l("idFator dsFator vlFator diasExpiracao")},
        {"TipoValorPremio", l("idTipo dsTipo")},
        {"Premio", l("IDPREMIO IDTIPO DSPREMIO NRPONTOS CDPRODUTO VLVALOR DTINICIO DTFINAL")},
        {"UsoPontos", l("iduso idPremio cdPessoa dsLancamento dsStatus dtUso")},
        {"alteracaoPreco", l("cdProduto vlPrecoVarejoAntigo vlPrecoVarejoNovo dtAlteracaoVarejo cdPessoaVarejo "
                             "vlPrecoAtacadoAntigo vlPrecoAtacadoNovo dtAlteracaoAtacado cdPessoaAtacado "
                             "vlPrecoCompraAntigo vlPrecoCompraNovo dtAlteracaoCompra cdPessoaCompra")},
        {"ProdutoAlteracoes", l("CDPRODUTO NMPRODUTO DSPRODUTONOTA DSREFERENCIA CDCODIGODIC CDFABRICANTE DSUNIDADE "
                                "DSPRATELEIRA DSCAMINHO VLCOMPRA DSMERCOSUL CDCLASSIFICACAOFISCAL DSSITUACAOTRIBUTARIA "
                                "DSCODTRIBUTACAO DSCFOPD DSCFOPF DSCFOPENTD DSCFOPENTF NRPESO NRPESOBRUTO DSEMBALAGEM "
                                "CDGRUPO CDSUBGRUPO CDPESSOA CDPESSOA_1 DSOCULTARLOTE nrDiasValidade dsTIPO_ITEM "
                                "VLPRECO VLATACADO DSATIVO")},
        {"SINCRONIZACliente", l("cdPessoa cdImportacao Flag enviadoParaWs")},
        {"SINCRONIZAPRODUTO", l("cdProduto cdImportacao Flag enviadoParaWs")},
        {"Aliquotas", l("DSCODTRIBUTACAO VLVALOR DSFLAG NRREDUCAO VLALIQUOTAREDUZIDA vlAliqFCP")},
        {"AliquotasIPI", l("DSCODTRIBUTACAO vlValor")},
        {"ClFiscal", l("cdCodigo cdClassificacao dsClassificacao vlTaxa nrPIS nrCOFINS dsPis dsCofins EX_IPI MemoAdic "
                       "idCEST dsCodigoNaturezaReceita")},
        {"TB_CEST", l("idCEST CEST")},
        {"TB_PIS", l("dsPis")},
        {"TpCliente", l("cdCodigo nmTipo")},
        {"VendasPerdidas", l("cdProduto nrQtd data cdPessoa")},
        {"Cartao", l("cdPessoa idADM cdRede nrTaxa nrTaxa11 nrTaxa12 nrTaxa20 nrPrazo nrPrazoDebito")},
        {"Banco", l("cdBanco nmBanco Instrucoes Especie LocalPGT vlJuros nmCliente NossoNumero Aceite cdMoeda "
                    "dsLayoutRemessa nrLayoutBoleto vlMulta ContaCorrente Carteira cdCodigoBanco AgenciaCedente "
                    "sequencialRemessa cdAgencia tpBoleto CPFCNPJCedente dsModalidade caminhoRemessaBanco semRegistro "
                    "emiteProtesto tipoNomeClienteBoleto GeraRemessa diasBaixa edi7 dsTipoCedente")},
        {"Boleto", l("cdBoleto NumBoleto cdPessoa Valor dtVencimento dtEmissao dsLancamento NumDocumento cdBanco "
                     "ContaCorrente protestar qtdDiasProtesto docsSelecionados gerouArquivoRemessa dsModalidade "
                     "vlDesconto")},
        {"LivroPedido", l("nrLancto nrOrcamento cdProduto")},
        {"LocalEntrega", l("id descricao")},
        {"Profissional", l("cdPessoa")},
        // orders
        {"Orcamento", l("nrOrcamento cdPessoa dsFlag dtEmissao nrDesconto dsImpresso cdCliente vlValor dsFormatacao "
                        "vlTaxaEntrega nrOrcamentoDia dtEntregaPrevista tipoEndereco EntregaFutura dsLancamento_1 "
                        "tipoPedido quitado formaPgto trocoPara hrHora vlServico cdGarcom dsSolicitante dsEmUso "
                        "idHoraEntrega SolicitouConta dtEntrega cdProfissional simplesRemessa cdLista tipoForracao "
                        "cdTurno Conferido vlIPI dsVendaWeb dsReferencia dsFPagamento nrObjeto confirmarImpressao "
                        "dschave")},
        {"IteOrcamento", l("nrOrcamento cdIteLcto cdProduto nrQtd vlPreco vlDesconto dsSituacao dsServico dsMetragem "
                           "dsCFOP observacao impresso cdGarcom cdpessoa descontoItem itemPromocao nrFatorConversao "
                           "nrLote cdAmbiente AliqIPI ID_Entrega")},
        {"IngredientesSelecionados", l("nrOrcamento cdIteLcto cdProduto cdIngrediente")},
        {"MemoOrcamento", l("nrOrcamento dsMemo")},
        {"Sequencial", l("cdCodigo nrPedidos nrFabRacao nrTef nrNota nrNotaServico nrLote nrNotaGrande nrNotaD1")},
        {"HoraEntrega", l("id hrInicial hrFinal")},
        {"Lancto", l("dsLancamento cdPessoa dsStatus cdTipo dsUF vlAcrescimo dtEmissao Dt_Efefiva_E_S nrParcelas "
                     "vlValor vlDesconto dsflag vlFrete cdConvenio CDTIPOCARTAO cdComissao nrFrete dsEmitente IND_PGTO "
                     "nrBaseCalculoIcms nrValorIcms nrBaseIcmsSub nrIcmsSub vlvalorProd vlIpi_Nota vlDesPAcessorias "
                     "vlSeguro vlComissao vlPIS vlCOFINS dtMaterial dsCFOP dsSerie dsModelo Codigo_Municipio "
                     "dsCancelado AIDF CDCOBRANCA cdMedico cdConvenio_H cdPaciente NRCHVACESSO dsLancamento_1 "
                     "dtDataHora dsObs nrPedidoCompra")},
        {"IteLcto", l("cdIteLcto cdProduto dsLancamento cdPessoa dsStatus vlUnitario nrQtd nrNumeroItem "
                      "nrValorDesconto vlUnitario_Bruto dsServico CONV_QTD DSNUMSERIE dsCancelado fl_estoque vlVarejo "
                      "vlPis")},
        {"Parcela", l("dsLancamento cdPessoa dsStatus nrParcelas dsDocumento vlValor dtVencimento vlAmortizado "
                      "dtPagamento vlAcrescimo vlDesconto dsObservacao dsBoleto")},
        {"Caixa", l("dsLancamento cdPessoa dtEfetiva dsStatus cdPessoa_1 dtData nrRecibo vlValor dsDeb_Cred dsExtenso "
                    "dsCaixa cdTurno cd_Caixa dsFlag cdCaixa dtDataHora")},
        {"Recibo", l("idRecibo cdPessoa dtEmissao cdPessoa_1 vlValor")},
        {"IteRecibo", l("nrRecibo dsLancamento dsDocumento vlpagamento dtEmissao_Doc dtVencimento_Doc vlValorParcela "
                        "vlAcrescimo vlDesconto")},
        {"MovConta", l("cdlancto nrConta dtdata dstipo vlValor dsCheque dsHistorico nrRecibo cdCodigo")},
        {"Estado", l("dsUf nrIcms nrISS nrMVA Icms_Revenda aliqCombatePobreza")},
        {"GrupoIngrediente", l("cdCodigo nmNome qtdMaxItemSelecionado")},
        {"Ingrediente", l("cdIngrediente dsIngrediente cdCodigo")},
        {"IngredienteProduto", l("idIngredienteProduto cdIngrediente cdProduto")},
        {"TamanhoPizza", l("cdTamanhoPizza dsDescricao nrFatiaMaxQtd")},
        {"IteTamanhoPizza", l("cdTamanhoPizza cdProduto vlTamanhoPreco")},
    };
}

// The table descriptors against the layouts they transcribe.
#include "schema/EsquemaBase.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const Tabela* tabela(const QString& nome)
{
    static const QVector<Tabela> todas = EsquemaBase::tabelas();
    for (const Tabela& t : todas)
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QSet<QString> minusculas(const QStringList& nomes)
{
    QSet<QString> s;
    for (const QString& n : nomes) s.insert(n.toLower());
    return s;
}

QStringList colunasDe(const Tabela& t)
{
    QStringList l;
    for (const Coluna& c : t.colunas) l << c.nome;
    return l;
}

// Compares the descriptor's columns with the layout's, naming what is
// missing and what is there without a layout.
void confere(const QString& nomeTabela, const QString& layout)
{
    const Tabela* t = tabela(nomeTabela);
    ASSERT_NE(t, nullptr) << nomeTabela.toStdString();
    const QStringList esperadas = layout.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(minusculas(esperadas).size(), esperadas.size()) << "layout repeats a name";
    const QSet<QString> tem = minusculas(colunasDe(*t));
    EXPECT_EQ(tem.size(), t->colunas.size()) << nomeTabela.toStdString() << " repeats a column";
    const QSet<QString> quer = minusculas(esperadas);
    QStringList faltam = (quer - tem).values(), sobram = (tem - quer).values();
    faltam.sort();
    sobram.sort();
    EXPECT_TRUE(faltam.isEmpty()) << nomeTabela.toStdString() << " lacks " << faltam.join(u' ').toStdString();
    EXPECT_TRUE(sobram.isEmpty()) << nomeTabela.toStdString() << " has besides " << sobram.join(u' ').toStdString();
}

// Every column of the configuration window's tables, as the configuration
// row's layout lists them.
const char* const kConfiguracaoLayout =
        "nmEmpresa dsRazaoSocial dsNomeContato dsEndereco dsLogradouro dsNumero dsComplemto dsBairro dsCidade "
        "Codigo_Municipio dsUf dsCEP dsTelefone dsFax dsEmail dsHomePage dsCGC dsInscricao IEMunicipal cdCNAe "
        "IESubsTributaria nrAmbienteNDG nrSenhaNDG dsDiasAtrazo dsPorcDesconto nrJurosDia dsMenPromocional "
        "dsPrazoOrcamento dsDesativaCliente nrLimiteCredito dsBloqEstqNegativo dsBloqAtrazo dsBloqLimite "
        "dsChequeDev dsMudaPreco Campo_4 Campo_5 dsEscolheProduto Campo_21 livraria Campo_41 Campo_34 "
        "MostraPedido NrOutrosImpostos NrCustoFixo BsCalcICMSSubst aliqIcmsSimples ICMSAntecipado AliqISS "
        "tpEmpresa campo_8 nrMaxQtd Campo_12 campo_19 dsAIDF boAtacarejo Campo_6 Campo_10 Campo_11 Campo_14 "
        "Campo_32 Campo_46 Campo_35 Campo_56 Campo_55 BloqueiaPrevenda ControleBancario InformarRemarcacao "
        "RemarcarPrecosAutomaticamente DescontoCliente BloquearVendaAbaixoDoCustoFinal HabilitaLoteValidade "
        "desabilitarBoletoSemRemessa clienteSomenteEmiteNota Campo_27 LimitarDescontoFornecedor Campo_7 "
        "Campo_16 testFinanConfPrevenda Campo_9 pv_destaque bloquearDescontoAtacado "
        "InserirMesmoProdutoPrevenda OcultarOrcamentoNaPreVenda ExibirQuantidadesReservadasPreVenda "
        "PrevendaAutoLogoff ConferenciaPrevenda Campo_48 DiasOrcamento campo_20 Campo_22 Campo_24 "
        "PreVisualizarPrevenda Campo_29 nrPrintsPrevenda Campo_23 ImprimirComprovanteDetalhado CAMPO_31 "
        "campo_30 ImpPreVenda Campo_51 dsOcultaReferencia ordemImpressaoPreVenda dsObsPrevenda "
        "CortarPapel40ColunasPreVenda nrPgCartaoDebito nrPgCartao1Vez nrPgCartao2Vezes nrPgCartao3Vezes "
        "nrPgCartao4Vezes nrPgCartao5Vezes nrPgCartao6Vezes nrPgCartao7Vezes nrPgCartao8Vezes "
        "nrPgCartao9Vezes nrPgCartao10Vezes nrPgCartao11Vezes nrPgCartao12Vezes AcompOS_1 AcompOS_2 AcompOS_3 "
        "AcompOS_4 AcompOS_5 AcompOS_6 AcompOS_7 AcompOS_8 AcompOS_9 nrGarantiaPecas nrGarantiaServicos "
        "nrRetornoLigacao dsExibirDescItensOS filtrarComissaoServico ValidarEstoqueZeradoOS "
        "ExibirCampoTecnicoOS BloqAddProdDiretoOS memoMensOS obsServicoOs DescontoOS "
        "imprimirRequisicao40Colunas dsTelAssistencia dsEmailAssistencia Proxy UsuarioProxy SenhaProxy "
        "EndServer ipFTP dsUsuarioFTP dsSenhaFTP dsIPMaquinaVirtual nmBancoNuvem SyncProdutoNuvem "
        "nrVersaoBanco Campo_26 dsImprimePedido LogoMarca Campo_50 Campo_28 dsGaveta Campo_39 Campo_37 "
        "nrQtdViaTef dsCSC idToken tipoEnvioNFC Campo_15 CasasQtd CasasPreco ImpNota Campo_38 Campo_33 "
        "Campo_45 DanfeDuasLinhas Campo_49 Campo_47 Campo_13 Campo_17 WebService certificado "
        "nrSerieCertificado dsEnviaEmail dsSenhaEmail nrSegundos indPresenca Campo_36 campo_44 CAMPO_43 "
        "dsProvedorNFSe dsPisPadrao dsCofinsPadrao dsCFOPPadraoEstado dsCFOPPadraoFora campo_52 campo_53 "
        "campo_54 UsaVeskDelivery UsaComanda CobrarServico cdServico qtdCopiaDelivery imprimirPedido "
        "perguntarImprimirPedido CarregarUltimoPedidoDelivery AgendaEntregaDelivery ExibirGarcomDelivery "
        "HabilitaGarcomDelivery ExibirPrecoTotalComandaCozinha ImprimirContaCompletaCozinha "
        "SomenteAlterarPedidoQuemLancou UsaOutroEnderecoEntrega PerguntarSeEntregaBalcao UsaOpcaoMesa "
        "UsaOpcaoDelivery UsaOpcaoBalcao dsCaminhoCatraca campo_18 campo_25 ";

TEST(Descritores, ConfiguracaoTemCadaColunaDoSeuLayout)
{
    const QStringList layout = QString::fromLatin1(kConfiguracaoLayout).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(layout.size(), 216);
    // the key, the two columns the save names without a control, and two
    // columns that the store readers read
    confere(QStringLiteral("Configuracao"),
            QString::fromLatin1(kConfiguracaoLayout) + QStringLiteral(" cdConfiguracao dsSenha1 AltCliente tipoCampoDanf cdCodFtp"));
    const Tabela* t = tabela(QStringLiteral("Configuracao"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->chavePrimaria, QStringList{QStringLiteral("cdConfiguracao")});
    EXPECT_EQ(t->coluna(QStringLiteral("LogoMarca"))->tipo, TipoColuna::Blob);
}

const char* const kProdutoLayout =
        "cdProduto nmProduto dsProdutoNota cdFabricante cEAN dsReferencia cdCodigoDic dsPrateleira "
        "dsEmbalagem dsUnidade cdGrupo cdSubGrupo cdPessoa_1 cdPessoa dsAtivo AtivoApp PesoVariado "
        "ExcluirProdutoFidelidade dsOcultarLote impressoraComanda tipoComposicao qtdFabricada nrRendimento "
        "dsEspecificacao dsCaminho cdNutricionalBalanca codPedidoOnline nrDiasValidade cdGeap cdUnimed "
        "cdSaoLucas cdSimpro cdSus cdAnvisa codigoRegistroMS cdANP dtCadastro dtCompra dtAlteracao cdOperador "
        "nrQtdReal nrQtdContab nrQtdMinima nrQtdMaxima nrPeso nrPesoBruto nrQtdAtacarejo Fator_Compra vlPreco "
        "vlAtacado vlPrecoNovo vlAtacadoNovo vlCompra vlCompra_antes vlCustoMedio nrFrete nrIpi nrIcms "
        "nrRedIcmsCompra nrIcmsSub nrOutrosImpostos nrCustoFixo nrCustoAquisicao nrCustofinal_v "
        "nrCustofinal_a nrCustoFinal_V_Antes nrCustoFinal_A_Antes nrMargem nrMargemAtacado nrMarkup_V "
        "nrMarkup_A Margteorica vlCustoAvulso PrecoMaxConsumidor PVConcorrente1 PVConcorrente2 dsPromocao "
        "dsPromocaoVarejo dsCodTributacao dsSituacaoTributaria FlagMvast MVAST MVASTRET nrReducao DISTRED "
        "dsICMSCombatePobreza naoCreditarIcmsCompra cdClassificacaoFiscal dsMercosul dsCFOPD dsCFOPF "
        "dsCFOPEntD dsCFOPEntF cdIPI dsStIPI dsTIPO_ITEM dsIPPT TP_PROD IND_MED ";

TEST(Descritores, ProdutoTemSeuLayoutEAsColunasDosOutrosLeitores)
{
    const QString layout = QString::fromLatin1(kProdutoLayout);
    ASSERT_EQ(layout.split(u' ', Qt::SkipEmptyParts).size(), 99);
    // the margins and markups "before" that the domain writes, and the
    // promotion quantity that the stock search reads
    confere(QStringLiteral("Produto"), layout
            + QStringLiteral(" nrMargem_V_Antes nrMargem_A_Antes nrMarkup_V_Antes nrMarkup_A_Antes NRQTDPROMOCAO"));
    const Tabela* t = tabela(QStringLiteral("Produto"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->chavePrimaria, QStringList{QStringLiteral("cdProduto")});
    const Coluna* fator = t->coluna(QStringLiteral("Fator_Compra"));
    ASSERT_NE(fator, nullptr);
    EXPECT_EQ(fator->tipo, TipoColuna::Texto);
    EXPECT_EQ(fator->tamanho, 12);
}

TEST(Descritores, OutrasTabelasComSeusLayouts)
{
    const struct {
        const char* tabela;
        const char* colunas;
    } casos[] = {
        {"Pessoa",
         "cdPessoa nmPessoa dtCadastro dsTipoRecebimento dsAtivo Ser Existir dsMemo dsHomePage dsEmail dsEmailNFe "
         "dtAlteracao dsUsuario vlComissao vlComAtacado dsIndIEDest nrAtendimento nrCompetitividade nrPontualidade "
         "nrConformidade nrQualidade nrAtend nrPont nrQual nrClassificacao dsClassificacao dsAtendimento "
         "dsCompetitividade dsPontualidade dsConformidade dsQualidade"},
        // the layout plus what the customer domain object reads and writes
        {"Cliente",
         "cdPessoa cdCodigo dsPublicoPrivado dsExcluir dsLimCredito nrDiaVenc nrDiaVenc2 cdRegiao cdPessoa_1 "
         "dsMotivo dsAtacado dsRestricao dsLocalizacao dsPreVenda vlDescVista vlDescPrazo dsVista nrCartao "
         "dsInscricaoMunicipal dsContrato dtInicio dtFim nrVisitas tpStatus dsEquipamentos nrRamais dsOutros "
         "cdTecnico nrObjeto "
         "idFator dtFidelizacao cdTabelaPreco dsIsento dsFaturaUnica cdMatriz naoEmiteBoleto dsIndIEDest"},
        {"Endereco",
         "cdPessoa cdEndereco nmLogradouro nrNumero dsComplemento dsBairro cdBairro dsCidade cdMunicipio dsUf dsCep "
         "cdCidade"},
        {"Telefone", "CdTelefone cdPessoa nmTelefone dsRamal dsTelefone nrDDD"},
        {"Funcionario",
         "cdPessoa cdCargo nmFuncionario vlSalario dtDemissao nmMae nmPai dsInss dsIss dsCarTrab dsEstCivil "
         "dtAdmissao vlDesconto cdSetor obs"},
        {"Senha", "cdPessoa dsNome dsSenha dsskin"},
        {"Permissao", "dsNome dsSenha nrTag dsIncluir dsAlterar dsExcluir dsVisualizar dsImprimir dsBaixa"},
        {"Contabilista",
         "NMPESSOA DSCPF DSCRC DSCNPJ DSCEP DSENDERECO NRNUMERO DSCOMPLEMENTO DSBAIRRO DSFONE DSFAX DSEMAIL "
         "dsEmailXML COD_MUN DSCIDADE DSUF CDCODIGO"},
        {"Cheque",
         "nrCodigo DtCompensacao vlCheque dtcadastro dsstatus dsDeb_Cred dsCheque nrConta dsMemo dtBompara cdBanco "
         "cdPessoa dscomp dsAgencia CpfCnpj dtAlteracao dsUsuario dsVendedor dsCorrentista dsNota dsTel dsSitCheque"},
        {"MovCaixa", "cdCodigo cdPessoa dtData dsHistorico vlValor dsFlag dsTipo"},
        {"IteLote",
         "cdLote cdProduto nrLote dsLote Validade dtFabricacao nrqtd dslancamento dsstatus cdpessoa cdFabricante"},
        {"ItePromocao",
         "cdProduto vlPreco dtInicio dtFim dsPromocao vlAtacado dtInicioAtacado dtFimAtacado dsPromocaoAtacado"},
    };
    for (const auto& c : casos) confere(QString::fromLatin1(c.tabela), QString::fromLatin1(c.colunas));
}

// Widths and types that other statements rely on.
TEST(Descritores, LargurasETiposCombinados)
{
    const struct {
        const char* tabela;
        const char* coluna;
        TipoColuna tipo;
        int tamanho;
    } casos[] = {
        {"Senha", "dsSenha", TipoColuna::Texto, 128},         // an Argon2id string fits
        {"Permissao", "dsSenha", TipoColuna::Texto, 128},     // the same stored value keys the rows
        {"Permissao", "nrTag", TipoColuna::Inteiro, 0},
        {"Endereco", "dsComplemento", TipoColuna::Texto, 500},  // the customer window's complement
        {"Endereco", "cdMunicipio", TipoColuna::Texto, 10},   // municipality codes are text of digits
        {"Endereco", "cdCidade", TipoColuna::Texto, 10},
        {"Configuracao", "Codigo_Municipio", TipoColuna::Texto, 10},
        {"Contabilista", "COD_MUN", TipoColuna::Texto, 10},
        {"Configuracao", "campo_19", TipoColuna::Texto, 50},  // the login writes the identifier of 50
        {"Produto", "vlPreco", TipoColuna::Moeda, 19},
        {"Configuracao", "nrVersaoBanco", TipoColuna::Real, 0},
        {"PESSOA_ALT_SPED", "dsConteudoAnterior", TipoColuna::Texto, 500},
    };
    for (const auto& c : casos) {
        const Tabela* t = tabela(QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        const Coluna* col = t->coluna(QString::fromLatin1(c.coluna));
        ASSERT_NE(col, nullptr) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tipo, c.tipo) << c.tabela << "." << c.coluna;
        EXPECT_EQ(col->tamanho, c.tamanho) << c.tabela << "." << c.coluna;
    }
}

// One declaration per table, spelt once, and index names that do not clash
// in the one namespace both engines keep them in.
TEST(Descritores, NomesUnicosNoEsquema)
{
    QSet<QString> tabelas, indices;
    for (const Tabela& t : EsquemaBase::tabelas()) {
        EXPECT_FALSE(tabelas.contains(t.nome.toLower())) << "table declared twice: " << t.nome.toStdString();
        tabelas.insert(t.nome.toLower());
        for (const Indice& i : t.indices) {
            EXPECT_FALSE(indices.contains(i.nome.toLower())) << i.nome.toStdString();
            indices.insert(i.nome.toLower());
            for (const QString& c : i.colunas) EXPECT_NE(t.coluna(c), nullptr) << i.nome.toStdString();
        }
        for (const QString& c : t.chavePrimaria) EXPECT_NE(t.coluna(c), nullptr) << t.nome.toStdString();
    }
}

}  // namespace

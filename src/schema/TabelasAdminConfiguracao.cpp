#include "schema/ColunasLoja.h"
#include "schema/Tabelas.h"

namespace {

// A one-letter flag with the value the configuration window shows before a
// row is loaded.
Coluna letraConfiguracao(const QString& nome, const char* padrao = nullptr)
{
    return Col::texto(nome, 1, false, padrao ? QStringLiteral("'%1'").arg(QLatin1String(padrao)) : QString());
}

// A bit switch, off unless said otherwise.
Coluna chave(const QString& nome, bool ligada = false)
{
    return Col::bit(nome, false, ligada ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

// The store's one configuration row (cdConfiguracao = 1), shared with the
// shop's other programs. Every column carries as its default the value the
// configuration window shows before a row exists, so a new shop's row,
// inserted with its key alone, reads as that window would show it.
Tabela tabelaConfiguracao()
{
    using namespace Col;
    using ColLoja::percentual;
    using ColLoja::quantidade;
    QVector<Coluna> c = {
        inteiro("cdConfiguracao", true),

        // company identity and address
        texto("nmEmpresa", 40), texto("dsRazaoSocial", 60), texto("dsNomeContato", 28), texto("dsEndereco", 65),
        texto("dsLogradouro", 34), texto("dsNumero", 5), texto("dsComplemto", 22), texto("dsBairro", 20),
        texto("dsCidade", 20), ColLoja::municipio("Codigo_Municipio"), texto("dsUf", 2), texto("dsCEP", 8),
        texto("dsTelefone", 15), texto("dsFax", 15), texto("dsEmail", 40), texto("dsHomePage", 40),
        texto("dsCGC", 20), texto("dsInscricao", 20), texto("IEMunicipal", 20), texto("cdCNAe", 10),
        texto("IESubsTributaria", 20), inteiro("nrAmbienteNDG"), texto("nrSenhaNDG", 128),

        // sales, credit and collection
        inteiro("dsDiasAtrazo", false, "3"), percentual("dsPorcDesconto", false, "1"),
        percentual("nrJurosDia", false, "0.33"),
        texto("dsMenPromocional", 50, false, "'Digite aqui uma mensagem promocional'"),
        texto("dsPrazoOrcamento", 10, false, "'15 Dias'"), inteiro("dsDesativaCliente", false, "360"),
        moeda("nrLimiteCredito", false, "300"), letraConfiguracao("dsBloqEstqNegativo"), letraConfiguracao("dsBloqAtrazo"),
        letraConfiguracao("dsBloqLimite"), letraConfiguracao("dsChequeDev"), letraConfiguracao("dsMudaPreco", "N"), letraConfiguracao("Campo_4", "N"),
        letraConfiguracao("Campo_5", "S"), letraConfiguracao("dsEscolheProduto", "N"), letraConfiguracao("Campo_21", "N"), chave("livraria"),
        letraConfiguracao("Campo_41", "N"), letraConfiguracao("Campo_34", "N"), letraConfiguracao("MostraPedido", "N"),

        // taxes, costs, regime and branch
        percentual("NrOutrosImpostos", false, "0"), percentual("NrCustoFixo", false, "0"),
        percentual("BsCalcICMSSubst", false, "0"), percentual("aliqIcmsSimples", false, "0"),
        percentual("ICMSAntecipado", false, "0"), percentual("AliqISS", false, "5"), letraConfiguracao("tpEmpresa", "N"),
        letraConfiguracao("campo_8", "O"),

        // products, stock, prices and credit use
        quantidade("nrMaxQtd", false, "100"), inteiro("Campo_12", false, "5"), texto("campo_19", 50),
        texto("dsAIDF", 9), chave("boAtacarejo", true), letraConfiguracao("Campo_6", "0"), letraConfiguracao("Campo_10", "N"),
        letraConfiguracao("Campo_11", "0"), letraConfiguracao("Campo_14", "1"), letraConfiguracao("Campo_32", "N"), letraConfiguracao("Campo_46", "N"),
        letraConfiguracao("Campo_35", "N"), letraConfiguracao("Campo_56", "N"), texto("Campo_55", 2, false, "''"),
        chave("BloqueiaPrevenda"), chave("ControleBancario"), chave("InformarRemarcacao"),
        chave("RemarcarPrecosAutomaticamente"), chave("DescontoCliente"), chave("BloquearVendaAbaixoDoCustoFinal"),
        chave("HabilitaLoteValidade"), chave("desabilitarBoletoSemRemessa"), chave("clienteSomenteEmiteNota"),
        letraConfiguracao("Campo_27", "S"),

        // pre-sale
        chave("LimitarDescontoFornecedor"), letraConfiguracao("Campo_7", "S"), letraConfiguracao("Campo_16", "0"),
        chave("testFinanConfPrevenda"), letraConfiguracao("Campo_9", "D"), letraConfiguracao("pv_destaque", "N"),
        chave("bloquearDescontoAtacado"), chave("InserirMesmoProdutoPrevenda"), chave("OcultarOrcamentoNaPreVenda"),
        chave("ExibirQuantidadesReservadasPreVenda"), letraConfiguracao("PrevendaAutoLogoff", "N"),
        chave("ConferenciaPrevenda"), letraConfiguracao("Campo_48", "N"), inteiro("DiasOrcamento", false, "1825"),
        texto("campo_20", 500, false,
              QString::fromUtf8("'Digite uma mensagem para os vendedores visualizarem na tela da Pré-venda'")),

        // pre-sale printing
        letraConfiguracao("Campo_22", "N"), letraConfiguracao("Campo_24", "N"), letraConfiguracao("PreVisualizarPrevenda", "N"), letraConfiguracao("Campo_29", "N"),
        inteiro("nrPrintsPrevenda", false, "1"), letraConfiguracao("Campo_23", "N"), chave("ImprimirComprovanteDetalhado"),
        letraConfiguracao("CAMPO_31", "N"), letraConfiguracao("campo_30", "N"), letraConfiguracao("ImpPreVenda", "2"), letraConfiguracao("Campo_51", "N"),
        letraConfiguracao("dsOcultaReferencia"), inteiro("ordemImpressaoPreVenda"), texto("dsObsPrevenda", 118),
        chave("CortarPapel40ColunasPreVenda"),

        // card surcharge per number of instalments
        percentual("nrPgCartaoDebito", false, "0"), percentual("nrPgCartao1Vez", false, "0"),
    };
    for (int vezes = 2; vezes <= 12; ++vezes)
        c << percentual(QStringLiteral("nrPgCartao%1Vezes").arg(vezes), false, QStringLiteral("0"));

    // service orders
    for (int item = 1; item <= 9; ++item) c << texto(QStringLiteral("AcompOS_%1").arg(item), 10);
    c += {
        inteiro("nrGarantiaPecas", false, "30"), inteiro("nrGarantiaServicos", false, "60"),
        inteiro("nrRetornoLigacao", false, "30"), letraConfiguracao("dsExibirDescItensOS", "0"), chave("filtrarComissaoServico"),
        // the box reads "allow zero stock", stored as its opposite
        chave("ValidarEstoqueZeradoOS", true), chave("ExibirCampoTecnicoOS"), chave("BloqAddProdDiretoOS"),
        // the memo's first three lines joined by " | "
        texto("memoMensOS", 500, false,
              QString::fromUtf8("'O aparelho será entregue com a apresentação deste formulário | "
                                "Período de atendimento: exclusivamente em horário comercial | '")),
        texto("obsServicoOs", 500), letraConfiguracao("DescontoOS", "S"), chave("imprimirRequisicao40Colunas"),
        texto("dsTelAssistencia", 10), texto("dsEmailAssistencia", 200),

        // network, self-update and the second database; the secrets are wide
        // enough for an enciphered form
        texto("Proxy", 100), texto("UsuarioProxy", 50), texto("SenhaProxy", 128), texto("EndServer", 255),
        texto("ipFTP", 100), texto("dsUsuarioFTP", 50), texto("dsSenhaFTP", 128), texto("dsIPMaquinaVirtual", 100),
        texto("nmBancoNuvem", 30), chave("SyncProdutoNuvem"), real("nrVersaoBanco", false, "0"),

        // receipts after a sale and the logo
        letraConfiguracao("Campo_26", "N"), letraConfiguracao("dsImprimePedido"), blob("LogoMarca"), letraConfiguracao("Campo_50", "P"),

        // consumer electronic invoice, card terminal and drawer
        letraConfiguracao("Campo_28", "N"), letraConfiguracao("dsGaveta", "N"), letraConfiguracao("Campo_39", "0"), letraConfiguracao("Campo_37"),
        quantidade("nrQtdViaTef", false, "2"), texto("dsCSC", 50), inteiro("idToken"),
        texto("tipoEnvioNFC", 2, false, "'4'"),

        // invoice kind and electronic invoice
        inteiro("Campo_15"), inteiro("CasasQtd", false, "2"), inteiro("CasasPreco", false, "2"), letraConfiguracao("ImpNota", "N"),
        letraConfiguracao("Campo_38", "0"), letraConfiguracao("Campo_33", "N"), letraConfiguracao("Campo_45", "N"), chave("DanfeDuasLinhas"),
        letraConfiguracao("Campo_49"), letraConfiguracao("Campo_47", "N"), letraConfiguracao("Campo_13"), inteiro("Campo_17"),
        texto("WebService", 10, false, "'SVRS'"), texto("certificado", 300), texto("nrSerieCertificado", 300),
        texto("dsEnviaEmail", 100), texto("dsSenhaEmail", 128), inteiro("nrSegundos", false, "5"),
        inteiro("indPresenca"), letraConfiguracao("Campo_36"),

        // service invoice: 0 on, 1 off
        inteiro("campo_44", false, "1"), inteiro("CAMPO_43"), texto("dsProvedorNFSe", 50),

        // SPED defaults
        texto("dsPisPadrao", 2), texto("dsCofinsPadrao", 2), texto("dsCFOPPadraoEstado", 4),
        texto("dsCFOPPadraoFora", 4), letraConfiguracao("campo_52", "N"), letraConfiguracao("campo_53", "N"), letraConfiguracao("campo_54", "N"),

        // orders of this program
        chave("UsaVeskDelivery"), chave("UsaComanda"), chave("CobrarServico"), inteiro("cdServico"),
        inteiro("qtdCopiaDelivery"), chave("imprimirPedido"), chave("perguntarImprimirPedido"),
        chave("CarregarUltimoPedidoDelivery"), chave("AgendaEntregaDelivery"), chave("ExibirGarcomDelivery"),
        chave("HabilitaGarcomDelivery"), chave("ExibirPrecoTotalComandaCozinha"),
        chave("ImprimirContaCompletaCozinha"), chave("SomenteAlterarPedidoQuemLancou"),
        chave("UsaOutroEnderecoEntrega"), chave("PerguntarSeEntregaBalcao"), chave("UsaOpcaoMesa"),
        chave("UsaOpcaoDelivery"), chave("UsaOpcaoBalcao"), texto("dsCaminhoCatraca", 60),

        // returns
        letraConfiguracao("campo_18", "N"), letraConfiguracao("campo_25", "N"),

        // named by the save, the login and the store readers without a control
        texto("dsSenha1", 128), letraConfiguracao("AltCliente"), texto("tipoCampoDanf", 10), texto("cdCodFtp", 20),
    };
    return Tabela{.nome = "Configuracao", .colunas = c, .chavePrimaria = {"cdConfiguracao"}};
}

// The configuration row's columns, section by section as the window's panels
// group them, and the accountant's.
#include "admin/MapaConfiguracao.h"

namespace {

const QString kTabelaConfiguracaoMapa = QStringLiteral("Configuracao");
// Takes the place of the default table name at the end of contabilista().
const QString kTabelaContabilistaMapa = QStringLiteral("Contabilista");

// The literals carry accented captions and messages as UTF-8, so they must be decoded as such and
// not as Latin-1.
QString utf8Mapa(const char* t) { return QString::fromUtf8(t); }

// The base of every field: the other builders start here and then set what their encoding needs.
// The table is Configuracao until someone changes it. padrao is left invalid, so each caller has
// to set one of the type its control uses, because valoresDoProjeto() hands it out as it is.
CampoConfiguracao campoMapa(const char* coluna, const char* controle, TipoControle tipo, Codificacao cod)
{
    CampoConfiguracao c;
    c.tabela = kTabelaConfiguracaoMapa;
    c.coluna = utf8Mapa(coluna);
    c.controle = utf8Mapa(controle);
    c.tipoControle = tipo;
    c.codificacao = cod;
    return c;
}

// A plain edit stored as text. A largura of 0 sets no limit. The adjustment runs only when the
// value is saved, so a loaded text is shown as stored.
CampoConfiguracao textoMapa(const char* coluna, const char* controle, int largura, const char* padrao = "",
                            AjusteTexto ajuste = AjusteTexto::Nenhum)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Edicao, Codificacao::Texto);
    c.largura = largura;
    c.ajuste = ajuste;
    c.padrao = utf8Mapa(padrao);
    return c;
}

// A combo box whose text is written.
CampoConfiguracao comboMapa(const char* coluna, const char* controle, int largura)
{
    // The encoding stays Texto, so the typed or chosen text itself is saved and not the position
    // in the list.
    CampoConfiguracao c = textoMapa(coluna, controle, largura);
    c.tipoControle = TipoControle::Combo;
    return c;
}

// A masked edit whose literals are stripped on saving by semLiterais(), which needs the mask's
// third section to know the blank. Loading hands the stored characters to the control without
// putting literals back.
CampoConfiguracao mascaraMapa(const char* coluna, const char* controle, int largura, const char* mascara)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Mascara, Codificacao::SemLiterais);
    c.largura = largura;
    c.mascara = utf8Mapa(mascara);
    c.padrao = QString();
    return c;
}

// padrao is the text shown before a row is loaded and is not formatted, so it has to be written
// with the decimals that casas asks for. casas affects only the display: saving stores the typed
// number without rounding it to that many places.
CampoConfiguracao numeroMapa(const char* coluna, const char* controle, const char* padrao = "0,00", int casas = 2)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Edicao, Codificacao::Numero);
    c.casas = casas;
    c.padrao = utf8Mapa(padrao);
    return c;
}

// digitos stays 0, so loaded values are shown without leading zeros unless the caller sets it. A
// NULL loads as an empty edit, not as padrao, and saving an empty edit writes 0.
CampoConfiguracao inteiroMapa(const char* coluna, const char* controle, int largura, const char* padrao)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Edicao, Codificacao::Inteiro);
    c.largura = largura;
    c.padrao = utf8Mapa(padrao);
    return c;
}

// Starts at the minimum. On saving, a number outside the range is moved to the nearest limit
// without an error: with 2..10, a typed 12 is stored as 10 and an empty edit, read as 0, as 2.
// Text that is no number still raises Erro.
CampoConfiguracao limitadoMapa(const char* coluna, const char* controle, int minimo, int maximo)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Edicao, Codificacao::Limitado);
    c.minimo = minimo;
    c.maximo = maximo;
    c.padrao = QString::number(minimo);
    return c;
}

// padrao counts only until a row is loaded: a NULL column then clears the box even if it started
// checked.
CampoConfiguracao bitMapa(const char* coluna, const char* controle, bool padrao = false)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Marcacao, Codificacao::Bit);
    c.padrao = padrao;
    return c;
}

// A box written as one text when checked and another (or no value) when not.
CampoConfiguracao letrasMapa(const char* coluna, const char* controle, const QVariant& marcada,
                             const QVariant& desmarcada, bool padrao = false)
{
    CampoConfiguracao c = campoMapa(coluna, controle, TipoControle::Marcacao, Codificacao::Letras);
    // The order is the rule both directions rely on: position 0 is the checked value, position 1
    // the unchecked one. An invalid second value makes an unchecked box write NULL.
    c.valores = {marcada, desmarcada};
    c.padrao = padrao;
    return c;
}

// Only an exact "S" loads as checked. A NULL shows as unchecked and becomes "N" at the next save
// of the field.
CampoConfiguracao simNaoMapa(const char* coluna, const char* controle, bool padrao = false)
{
    return letrasMapa(coluna, controle, QStringLiteral("S"), QStringLiteral("N"), padrao);
}

// The unchecked box writes NULL, so a stored "N" loads as unchecked and is replaced by NULL when
// saved.
CampoConfiguracao simOuNuloMapa(const char* coluna, const char* controle)
{
    return letrasMapa(coluna, controle, QStringLiteral("S"), QVariant());
}

// Stored as text, unlike bitMapa(), which writes a number.
CampoConfiguracao umZeroMapa(const char* coluna, const char* controle)
{
    return letrasMapa(coluna, controle, QStringLiteral("1"), QStringLiteral("0"));
}

// Captions and stored values run in parallel: the control holds a position, and valores at that
// position goes to the column, so the two lists must have the same length and order. padrao is a
// position as well, -1 for nothing chosen. Unless the caller sets other rules, NULL, empty and
// unknown values all load as padrao, and saving with nothing chosen writes NULL.
CampoConfiguracao itemMapa(const char* coluna, const char* controle, TipoControle tipo, const QStringList& itens,
                           const QVariantList& valores, int padrao = -1)
{
    CampoConfiguracao c = campoMapa(coluna, controle, tipo, Codificacao::Item);
    c.itens = itens;
    c.valores = valores;
    c.padrao = padrao;
    return c;
}

// Items whose stored values are their own captions' letters.
QVariantList textosMapa(const QStringList& t)
{
    QVariantList v;
    for (const QString& s : t) v << s;
    return v;
}

// Items stored as the whole numbers primeiro, primeiro + 1, ...
QVariantList numerosMapa(int primeiro, int quantos)
{
    QVariantList v;
    // For example, (1, 4) gives 1, 2, 3, 4, so position 0 is stored as 1. They are saved as
    // numbers but matched as text on loading.
    for (int i = 0; i < quantos; ++i) v << primeiro + i;
    return v;
}

QStringList itensMapa(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l) r << utf8Mapa(s);
    return r;
}

// Sets where NULL or empty text and unmatched values load. Both arguments are positions in the
// item list, not stored values. The field is taken by value and returned, so a call can wrap
// itemMapa() inside a list.
CampoConfiguracao comItensSemValor(CampoConfiguracao c, int semValor, int desconhecido)
{
    c.itemSemValor = semValor;
    c.itemDesconhecido = desconhecido;
    return c;
}

// The store's identity and address, plus the two site fields. controlesDaEmpresa() is built from
// this same list, so a field added here is also read again at each activation of the window.
QVector<CampoConfiguracao> empresa()
{
    CampoConfiguracao ambiente =
        itemMapa("nrAmbienteNDG", "CbxAmbiente", TipoControle::Lista, itensMapa({"", "Homologação", "Produção"}),
                 numerosMapa(0, 3), 0);
    // The same position as padrao, but naming it makes descricao() add "(nulo: 0)".
    ambiente.itemSemValor = 0;
    // ValorParaColuna() does not look at this flag; the code that writes the columns has to honour
    // it.
    ambiente.soAtualizacaoSite = true;
    // Stored encoded and decoded again on loading, so the column never receives the typed text
    // directly through this map.
    CampoConfiguracao senhaSite = campoMapa("nrSenhaNDG", "EdtSenhaNDG", TipoControle::Edicao, Codificacao::SenhaNDG);
    senhaSite.largura = 20;
    senhaSite.padrao = QString();
    senhaSite.soAtualizacaoSite = true;
    CampoConfiguracao cidade = comboMapa("dsCidade", "CbxCidade", 20);
    // A longer city name is cut to 20 on saving, whatever the list or the user supplied.
    cidade.ajuste = AjusteTexto::Corta;
    return {
        textoMapa("nmEmpresa", "EdtEmpresa", 40), textoMapa("dsRazaoSocial", "EdtRazao", 60),
        textoMapa("dsNomeContato", "EdtContato", 28), textoMapa("dsEndereco", "EdtEndereco", 65),
        textoMapa("dsLogradouro", "EdtLogradouro", 34), textoMapa("dsNumero", "EdtNumero", 5),
        textoMapa("dsComplemto", "EdtComplemento", 22), textoMapa("dsBairro", "EdtBairro", 20), cidade,
        textoMapa("Codigo_Municipio", "EdtCdMunicipio", 0), comboMapa("dsUf", "CbxEstado", 2),
        mascaraMapa("dsCEP", "EdtCep", 8, "00\\.000\\-999;0;_"), textoMapa("dsTelefone", "EdtTel", 15),
        textoMapa("dsFax", "EdtFax", 15), textoMapa("dsEmail", "EdtEmail", 40), textoMapa("dsHomePage", "EdtHomePage", 40),
        textoMapa("dsCGC", "EdtCgc", 20), textoMapa("dsInscricao", "EdtInscricao", 20),
        textoMapa("IEMunicipal", "EdtIEMunicipal", 20), textoMapa("cdCNAe", "EdtcdCNAe", 0),
        textoMapa("IESubsTributaria", "EdtIEST", 20), ambiente, senhaSite,
    };
}

// Sales, credit and collection rules, then taxes, regime and branch of trade.
QVector<CampoConfiguracao> vendasETributos()
{
    CampoConfiguracao desconto = numeroMapa("dsPorcDesconto", "EdtDesconto", "1,00");
    // Saving a Numero does not consult ajuste, since numero() trims by itself; it shows up in
    // descricao() as "número aparado".
    desconto.ajuste = AjusteTexto::Apara;
    // CkbCartao is reversed: checked writes "N" and unchecked "S". The CkbEstoque, CkbDias,
    // CkbCredito and CkbCheques boxes write NULL when unchecked, the neighbouring yes/no boxes
    // "N". tpEmpresa and campo_8 load NULL or an unknown letter as their first item, because their
    // design position is 0.
    return {
        // sales, credit and collection
        inteiroMapa("dsDiasAtrazo", "EdtCobranca", 3, "3"), desconto, numeroMapa("nrJurosDia", "EdtJuros", "0,33"),
        textoMapa("dsMenPromocional", "EdtMensagem", 50, "Digite aqui uma mensagem promocional"),
        textoMapa("dsPrazoOrcamento", "EdtPrazoOrcamento", 10, "15 Dias"),
        inteiroMapa("dsDesativaCliente", "EdtDesativar", 4, "360"), numeroMapa("nrLimiteCredito", "EdtLimite", "300,00"),
        simOuNuloMapa("dsBloqEstqNegativo", "CkbEstoque"), simOuNuloMapa("dsBloqAtrazo", "CkbDias"),
        simOuNuloMapa("dsBloqLimite", "CkbCredito"), simOuNuloMapa("dsChequeDev", "CkbCheques"),
        simNaoMapa("dsMudaPreco", "CkbPrecoVenda"), simNaoMapa("Campo_4", "CkbCadastroCheques"),
        letrasMapa("Campo_5", "CkbCartao", QStringLiteral("N"), QStringLiteral("S")),
        simNaoMapa("dsEscolheProduto", "CkbDescricao"), simNaoMapa("Campo_21", "CkbConcessionaria"),
        bitMapa("livraria", "CbxLivraria"), simNaoMapa("Campo_41", "CkbOtimiza"), simNaoMapa("Campo_34", "CkbAtacadista"),
        simNaoMapa("MostraPedido", "ckbMostraPedido"),

        // taxes, costs, regime and branch
        numeroMapa("NrOutrosImpostos", "EdtOutrosImpostos"), numeroMapa("NrCustoFixo", "EdtCustoFixo"),
        numeroMapa("BsCalcICMSSubst", "edtBsCalcICMS"), numeroMapa("aliqIcmsSimples", "edtAliquotaIcmsSimples"),
        numeroMapa("ICMSAntecipado", "edtICMSAntecipado"), numeroMapa("AliqISS", "EdtAliqIss", "5,00"),
        itemMapa("tpEmpresa", "rgTpEmpresa", TipoControle::Radio,
                 itensMapa({"Lucro Presumido", "Simples Nacional", "Lucro Real", "Simples Nac c/ Excesso de Rec Bruta"}),
                 textosMapa({"N", "S", "R", "E"}), 0),
        itemMapa("campo_8", "RgRamo", TipoControle::Radio,
                 itensMapa({"Outros", "Auto Peças", "Veterinaria", "Material Hospitalar"}),
                 textosMapa({"O", "A", "D", "H"}), 0),
    };
}

QVector<CampoConfiguracao> produtosEEstoque()
{
    CampoConfiguracao carencia = inteiroMapa("Campo_12", "EdtCarencia", 0, "5");
    // A stored 5 loads as "005". The design text "5" does not pass through that formatting and
    // shows as written.
    carencia.digitos = 3;
    CampoConfiguracao balanca = itemMapa("Campo_6", "RgBalanca", TipoControle::Radio,
                                         itensMapa({"Etiqueta com peso do produto", "Etiqueta com preço do produto"}),
                                         textosMapa({"0", "1"}), 0);
    // With nothing chosen the first item's value is written instead of NULL.
    balanca.valorSemEscolha = QStringLiteral("0");
    CampoConfiguracao comissao = itemMapa("Campo_11", "RgComissao", TipoControle::Radio,
                                          itensMapa({"Grupo", "Fabricante"}), textosMapa({"0", "1"}), 0);
    // Here the fallback differs from the design item: a NULL loads position 0, Grupo, but saving
    // with nothing chosen writes "1", the value of Fabricante.
    comissao.valorSemEscolha = QStringLiteral("1");
    // The checked box stores empty text and the unchecked one "07", so an empty column means yes.
    CampoConfiguracao consumo = letrasMapa("Campo_55", "chkbxConsumo", QStringLiteral(""), QStringLiteral("07"), true);
    // Makes NULL count as checked too. Without it a NULL would load unchecked and the next save
    // would write "07". Once saved, the checked box leaves empty text, not NULL.
    consumo.marcadaSemValor = true;
    // CkbAtacarejo starts checked but is cleared by a NULL column, as with any plain bit. Where a
    // radio group lists textosMapa() values, the digits are stored as text: Campo_14 holds "1" or
    // "2", not the position 0 or 1.
    return {
        numeroMapa("nrMaxQtd", "EdtQtdMaxima", "100,00"), carencia,
        textoMapa("campo_19", "edtFlagCliente", 30, "", AjusteTexto::Maiusculas),
        mascaraMapa("dsAIDF", "MaskEdit1", 9, "!99999/0000;0;_"), bitMapa("boAtacarejo", "CkbAtacarejo", true), balanca,
        simNaoMapa("Campo_10", "CkbQtdEstoque"), comissao,
        itemMapa("Campo_14", "RGCampo", TipoControle::Radio, itensMapa({"Código do produto", "Referência Interna"}),
                 textosMapa({"1", "2"}), 0),
        simNaoMapa("Campo_32", "ChBCartaoFidel"), simNaoMapa("Campo_46", "CkbQtdLote"), simNaoMapa("Campo_35", "CkbConsumo"),
        simNaoMapa("Campo_56", "ckbBaixaEstoque"), consumo, bitMapa("BloqueiaPrevenda", "CbxBloqueiaPreVenda"),
        bitMapa("ControleBancario", "CbxControleBancario"), bitMapa("InformarRemarcacao", "ckbInformarRemarcacao"),
        bitMapa("RemarcarPrecosAutomaticamente", "CbxRemarcarAutomaticamente"),
        bitMapa("DescontoCliente", "chkDescontoCliente"),
        bitMapa("BloquearVendaAbaixoDoCustoFinal", "chkBloquearVendaAbaixoDoCusto"),
        bitMapa("HabilitaLoteValidade", "CbxUsarLoteValidade"),
        bitMapa("desabilitarBoletoSemRemessa", "cbxDesabilitarBoletoSemRemessa"),
        bitMapa("clienteSomenteEmiteNota", "CbxVisualizarBoletosCorvane"),
        itemMapa("Campo_27", "rgBaixaCredito", TipoControle::Radio,
                 itensMapa({"Dar baixa automática", "Dar baixa seletiva", "Não dar baixa"}), textosMapa({"S", "D", "N"}), 0),
    };
}

// Pre-sale options, their printing, and the card surcharges for debit, one payment and 2 to 12
// instalments.
QVector<CampoConfiguracao> preVenda()
{
    CampoConfiguracao oitentaColunas = simNaoMapa("Campo_22", "Ckb80Colunas");
    // A column without value loads this box checked, although before any load it shows unchecked.
    // Saving then writes "S" or "N".
    oitentaColunas.marcadaSemValor = true;
    // Some boxes have their own pairs: Campo_9 writes "P" or "D", and ImpPreVenda writes "1" or
    // "2", so its unchecked value is not "0". CkbSelecionarForma starts checked, yet a NULL clears
    // it. ordemImpressaoPreVenda has no design item: NULL or an unknown number loads with nothing
    // chosen, and saving it that way writes NULL.
    QVector<CampoConfiguracao> c = {
        // general
        bitMapa("LimitarDescontoFornecedor", "ChkLimitarDescontoForn"), simNaoMapa("Campo_7", "CkbSelecionarForma", true),
        umZeroMapa("Campo_16", "CkbFinanceiro"), bitMapa("testFinanConfPrevenda", "ckbFinanceiroNaConfirmacao"),
        letrasMapa("Campo_9", "CkbPrevenda", QStringLiteral("P"), QStringLiteral("D")),
        simNaoMapa("pv_destaque", "ckbDestaque"), bitMapa("bloquearDescontoAtacado", "cbxBloquearDescontoAtacado"),
        bitMapa("InserirMesmoProdutoPrevenda", "CbxInserirMesmoProdutoPrevenda"),
        bitMapa("OcultarOrcamentoNaPreVenda", "CbxOcultarPrevenda"),
        bitMapa("ExibirQuantidadesReservadasPreVenda", "ckbExibirQuantidadesReservadasPrevenda"),
        simNaoMapa("PrevendaAutoLogoff", "ckbPrevendaLogoff"), bitMapa("ConferenciaPrevenda", "cbxConferencia"),
        simNaoMapa("Campo_48", "CkbCFOP"), inteiroMapa("DiasOrcamento", "edtDiasOrc", 3, "1825"),
        textoMapa("campo_20", "EdtMensagemVendedor", 500,
                  "Digite uma mensagem para os vendedores visualizarem na tela da Pré-venda"),

        // printing
        oitentaColunas, simNaoMapa("Campo_24", "CkbTPImpressao"), simNaoMapa("PreVisualizarPrevenda", "chkbxPreVisualizar"),
        simNaoMapa("Campo_29", "CkbPrintSetup"), inteiroMapa("nrPrintsPrevenda", "edtQtdPrints", 1, "1"),
        simNaoMapa("Campo_23", "Ckb40Colunas"), bitMapa("ImprimirComprovanteDetalhado", "CbxImprimirComprovanteDetalhado"),
        simNaoMapa("CAMPO_31", "cbxImpressora40w"), simNaoMapa("campo_30", "cbxDuasViasPrevenda"),
        letrasMapa("ImpPreVenda", "CkbImprePreVenda", QStringLiteral("1"), QStringLiteral("2")),
        simNaoMapa("Campo_51", "CkbOcultaDesconto"), simOuNuloMapa("dsOcultaReferencia", "CbxOcultarReferencia"),
        itemMapa("ordemImpressaoPreVenda", "CbxOrdemImpressaoPreVenda", TipoControle::Lista,
                 itensMapa({"CODIGO", "DESCRIÇÃO", "REFERENCIA INTERNA", "PRATELEIRA", "ORDEM DE INSERÇÃO",
                            "GRUPO DO PRODUTO"}),
                 numerosMapa(0, 6)),
        textoMapa("dsObsPrevenda", "EdtdsObsPrevenda", 118),
        bitMapa("CortarPapel40ColunasPreVenda", "CbxCortarPapel40ColunasPreVenda"),

        // card surcharge per number of instalments
        numeroMapa("nrPgCartaoDebito", "EdtPgDebito"), numeroMapa("nrPgCartao1Vez", "EdtPgUmaVez"),
    };
    const char* vezes[] = {"Duas", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove", "Dez", "Onze", "Doze"};
    // The word for n is at vezes[n - 2], so the bounds and the array's eleven words must change
    // together. n = 2 gives nrPgCartao2Vezes with EdtPgDuasVezes, and n = 12 gives
    // nrPgCartao12Vezes with EdtPgDozeVezes.
    for (int n = 2; n <= 12; ++n) {
        // Both byte arrays need names because the builder gets raw pointers into them. It copies
        // the text into QStrings, so they may go away at the end of each turn.
        const QByteArray coluna = QStringLiteral("nrPgCartao%1Vezes").arg(n).toLatin1();
        const QByteArray controle = QStringLiteral("EdtPg%1Vezes").arg(QLatin1String(vezes[n - 2])).toLatin1();
        c << numeroMapa(coluna.constData(), controle.constData());
    }
    return c;
}

// Service order settings: the nine follow-up texts, the day counts, the two memos and the printing
// and discount choices.
QVector<CampoConfiguracao> ordensDeServico()
{
    QVector<CampoConfiguracao> c;
    for (int n = 1; n <= 9; ++n) {
        // Gives AcompOS_1 with EdtOS1 up to AcompOS_9 with EdtOS9, each taking at most 10
        // characters.
        const QByteArray coluna = QStringLiteral("AcompOS_%1").arg(n).toLatin1();
        const QByteArray controle = QStringLiteral("EdtOS%1").arg(n).toLatin1();
        c << textoMapa(coluna.constData(), controle.constData(), 10);
    }
    // The tuples deduce const char* for every part, so all three have one type and can share a
    // braced list. The pointers lead to string literals and stay good after the list is gone.
    for (auto [coluna, controle, padrao] : {std::tuple{"nrGarantiaPecas", "EdtGarantiaPecas", "30"},
                                            std::tuple{"nrGarantiaServicos", "EdtGarantiaServicos", "60"},
                                            std::tuple{"nrRetornoLigacao", "EdtRetornoLigacaoOS", "30"}}) {
        CampoConfiguracao dias = inteiroMapa(coluna, controle, 3, padrao);
        // A NULL leaves the control as it is, so the 30, 60 or 30 days set beforehand survive the
        // load. Without this flag the edit would become empty, and saving it would write 0.
        dias.carregaSoComValor = true;
        c << dias;
    }
    CampoConfiguracao mensagem = campoMapa("memoMensOS", "memoMsgOS", TipoControle::Memo, Codificacao::Memo);
    mensagem.largura = 400;
    // Two lines, the type a memo control expects. Saved unchanged, they become both texts joined
    // by " | " with one more separator at the end for the missing third line. A fourth line typed
    // by the user is not stored.
    mensagem.padrao = QStringList{utf8Mapa("O aparelho será entregue com a apresentação deste formulário"),
                                  utf8Mapa("Período de atendimento: exclusivamente em horário comercial")};
    CampoConfiguracao observacoes = campoMapa("obsServicoOs", "memoObsServicoOs", TipoControle::Memo, Codificacao::Memo);
    // An empty list rather than an invalid value, so the memo still gets its own type.
    observacoes.padrao = QStringList();
    c += {
        umZeroMapa("dsExibirDescItensOS", "ckbOSDescItens"), bitMapa("filtrarComissaoServico", "ckbComissaoServico"),
    };
    CampoConfiguracao estoqueZerado = bitMapa("ValidarEstoqueZeradoOS", "ckbOSPermitirEstoqueZerado");
    // The column and the box say opposite things: a stored 1 loads unchecked, while 0 or NULL
    // loads checked, and a checked box writes 0. padrao is in the box's terms and is not inverted,
    // so before a row is loaded the box is unchecked.
    estoqueZerado.invertido = true;
    // In DescontoOS the middle item is stored as one blank. It is matched because the load does
    // not trim; an empty text would instead load as position 2. In imprimirRequisicao40Colunas the
    // third item has no value: NULL loads as "Perguntar" and choosing it writes NULL, while an
    // unknown number falls back to position 0. The telephone mask has a blank as its third
    // section, so "(71)9999-9999" is stored as the ten digits "7199999999".
    c += {
        estoqueZerado, bitMapa("ExibirCampoTecnicoOS", "ckbOSTecnico"), bitMapa("BloqAddProdDiretoOS", "ckbRequisicao"),
        mensagem, observacoes,
        itemMapa("DescontoOS", "rgDescontoOS", TipoControle::Radio,
                 itensMapa({"Somente nos Produtos", "Somente nos Serviços", "Permitir em Ambos"}),
                 textosMapa({"N", " ", "S"}), 2),
        itemMapa("imprimirRequisicao40Colunas", "rgImprimirRequisicao", TipoControle::Radio,
                 itensMapa({"80 colunas", "40 colunas", "Perguntar"}), {0, 1, QVariant()}, 0),
        mascaraMapa("dsTelAssistencia", "edtTelAssistencia", 10, "!\\(99\\)9999-9999;0; "),
        textoMapa("dsEmailAssistencia", "edtEmailAssistencia", 200),
    };
    return c;
}

QVector<CampoConfiguracao> redeELogo()
{
    // Blanks around the server name are removed on saving; the other network texts here are stored
    // as typed.
    CampoConfiguracao servidor = textoMapa("EndServer", "EdtendServ", 0, "", AjusteTexto::Apara);
    // Goes through CifraTexto in both directions, so a stored text that cannot be deciphered
    // raises Erro while the row is being loaded. SenhaProxy, by contrast, is a plain text field.
    CampoConfiguracao senhaFtp = campoMapa("dsSenhaFTP", "EdtDsSenhaFTP", TipoControle::Edicao, Codificacao::Cifrado);
    senhaFtp.padrao = QString();
    CampoConfiguracao logo = campoMapa("LogoMarca", "LogoMarca", TipoControle::Imagem, Codificacao::Figura);
    // Empty bytes mean no picture. Since a NULL column does not touch the control, reading a row
    // without a logo does not bring this value back; the caller has to reset the control if it
    // must be hidden.
    logo.padrao = QByteArray();
    // Campo_50 treats its two odd cases differently: NULL or empty text loads "Paisagem", any
    // unknown letter loads "Retrato".
    return {
        textoMapa("Proxy", "EdtProxy", 0), textoMapa("UsuarioProxy", "EdtUsuario", 0),
        textoMapa("SenhaProxy", "EdtSenhaProxy", 0), servidor, textoMapa("ipFTP", "EdtIpFtp", 0),
        textoMapa("dsUsuarioFTP", "EdtDsUsuarioFTP", 0), senhaFtp, textoMapa("dsIPMaquinaVirtual", "edtMaquinaVirtual", 0),
        textoMapa("nmBancoNuvem", "edtNmBancoNuvem", 30), bitMapa("SyncProdutoNuvem", "chxbxProdutosNuvem"),
        numeroMapa("nrVersaoBanco", "EdtVersao"),

        // receipts after a sale and the logo
        simNaoMapa("Campo_26", "CBxPergImpCompr"), simOuNuloMapa("dsImprimePedido", "CkbImpPedido"), logo,
        comItensSemValor(itemMapa("Campo_50", "rgImagem", TipoControle::Radio, itensMapa({"Paisagem", "Retrato"}),
                                  textosMapa({"P", "R"}), 0),
                         0, 1),
    };
}

// Consumer invoice and card terminal, invoice kind and electronic invoice, service invoice, and
// the SPED defaults.
QVector<CampoConfiguracao> notasFiscais()
{
    // No design item, so nothing is chosen before a row is loaded, yet NULL, empty and unknown
    // values all load position 0.
    CampoConfiguracao tef = comItensSemValor(
        itemMapa("Campo_37", "RGTef", TipoControle::Radio,
                 itensMapa({"Discado ", "TCP IP da PAY && GO", "Dedicado da Sotech", "Dedicado da Direção"}),
                 textosMapa({"0", "1", "2", "3"})),
        0, 0);
    // Keeps the column from becoming NULL when the window is saved with nothing chosen.
    tef.valorSemEscolha = QStringLiteral("0");
    CampoConfiguracao dll = itemMapa("Campo_36", "cbbDllEnvioNF", TipoControle::Lista, itensMapa({"FlexDocs", "ACBr"}),
                                     textosMapa({"1", "2"}));
    // A value that matches neither item, such as "3", loads with nothing chosen; the save then
    // skips the column and the "3" stays. Without this flag it would be overwritten with NULL.
    dll.manterSemEscolha = true;
    QStringList tokens;
    // Captions "000001" to "000010", padded to six digits. The column gets the plain number from
    // numerosMapa(1, 10): position 0 shows "000001" and stores 1.
    for (int n = 1; n <= 10; ++n) tokens << QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    // Design positions are not stored values: tipoEnvioNFC starts at position 2, which is "4", and
    // WebService at position 1, "SVRS". Campo_15 loads NULL as its first item but an unknown
    // number as its third. In Campo_13 the first item, "20 Itens", is stored as "2" and the second
    // as "1". campo_44 stores 0 for "Sim" and 1 for "Não", and starts at "Não". Campo_49 has no
    // design item, so a NULL stays NULL unless the user chooses.
    return {
        // consumer invoice, card terminal and drawer
        simNaoMapa("Campo_28", "CkbPerguntaFinanceiro"), simNaoMapa("dsGaveta", "CbxGaveta"),
        umZeroMapa("Campo_39", "ckbImpCancelamento"), tef, numeroMapa("nrQtdViaTef", "EdtQtdCopiaCartao", "2", 0),
        textoMapa("dsCSC", "edtCSC", 50, "", AjusteTexto::Maiusculas),
        itemMapa("idToken", "cbxIdToken", TipoControle::Lista, tokens, numerosMapa(1, 10)),
        itemMapa("tipoEnvioNFC", "cbxTipoEnvioNFC", TipoControle::Lista,
                 itensMapa({"0 - Sem geração de DANFE", "3 - DANFE Simplificado", "4 - DANFE NFC-e",
                            "5 - DANFE NFC-e em mensagem eletrônica"}),
                 textosMapa({"0", "3", "4", "5"}), 2),

        // invoice kind and electronic invoice
        comItensSemValor(itemMapa("Campo_15", "RGTipoNF", TipoControle::Radio,
                                  itensMapa({"Formulário Contínuo", "Nota Fiscal Eletrônica", "Usa Nota Fiscal Manual"}),
                                  numerosMapa(0, 3)),
                         0, 2),
        limitadoMapa("CasasQtd", "EdtCasasQtd", 2, 4), limitadoMapa("CasasPreco", "EdtCasasPreco", 2, 10),
        simNaoMapa("ImpNota", "CkbImpressaoNota"), umZeroMapa("Campo_38", "CkbDesconto"),
        simNaoMapa("Campo_33", "CKBEnviarDanfe"), simNaoMapa("Campo_45", "ckbImpostoCupom"),
        bitMapa("DanfeDuasLinhas", "CbxDanfeDuasLinhas"),
        itemMapa("Campo_49", "RgRefBarras", TipoControle::Radio,
                 itensMapa({"Referência de Fábrica", "Código de Barras", "Referência Interna"}),
                 textosMapa({"R", "B", "I"})),
        simNaoMapa("Campo_47", "ckbNumeroPedido"),
        comItensSemValor(itemMapa("Campo_13", "RgTpNota", TipoControle::Radio, itensMapa({"20 Itens", "30 Itens"}),
                                  textosMapa({"2", "1"})),
                         0, 0),
        itemMapa("Campo_17", "RgTpAmbiente", TipoControle::Radio,
                 itensMapa({"1-Produção", "2-Homologação", "6-Contingência SVC (SEFAZ Virtual de Contingência NF-e)",
                            "4-Contingência-FS"}),
                 numerosMapa(1, 4)),
        itemMapa("WebService", "RgWebService", TipoControle::Radio, itensMapa({"BA", "SVRS", "PE"}),
                 textosMapa({"BA", "SVRS", "PE"}), 1),
        textoMapa("certificado", "EdtCertificado", 300), textoMapa("nrSerieCertificado", "EdtNrSerieCertificado", 300),
        textoMapa("dsEnviaEmail", "EdtEnviaEmail", 100), textoMapa("dsSenhaEmail", "EdtSenhaEmail", 50),
        inteiroMapa("nrSegundos", "EdtSegundos", 2, "5"),
        itemMapa("indPresenca", "cbxIndPresenca", TipoControle::Lista,
                 itensMapa({"0 - Não se aplica (por exemplo, Nota Fiscal complementar ou de ajuste)",
                            "1 - Operação presencial", "2 - Operação não presencial, pela Internet",
                            "3 - Operação não presencial, Teleatendimento", "9 - Operação não presencial, outros"}),
                 numerosMapa(0, 5)),
        dll,

        // service invoice
        itemMapa("campo_44", "cbxNFSe", TipoControle::Lista, itensMapa({"Sim", "Não"}), numerosMapa(0, 2), 1),
        comItensSemValor(itemMapa("CAMPO_43", "cbxAmbienteNFs", TipoControle::Lista,
                                  itensMapa({"1-Produção", "2-Homologação"}), numerosMapa(1, 2)),
                         0, 0),
        comboMapa("dsProvedorNFSe", "cbxProvedorNFSe", 0),

        // SPED defaults
        comboMapa("dsPisPadrao", "CbxPis", 2), comboMapa("dsCofinsPadrao", "CbxCofins", 2),
        textoMapa("dsCFOPPadraoEstado", "EdtCFOPD", 4), textoMapa("dsCFOPPadraoFora", "EdtCFOPF", 4),
        simNaoMapa("campo_52", "ckbGerarSpedFiscal"), simNaoMapa("campo_53", "ckbGerarSpedPis"),
        simNaoMapa("campo_54", "ckbGerarSintegra"),
    };
}

QVector<CampoConfiguracao> pedidosEDevolucoes()
{
    // An empty code is stored as NULL and not as 0, which inteiroMapa() would give.
    CampoConfiguracao servico = campoMapa("cdServico", "EdtCodServico", TipoControle::Edicao, Codificacao::InteiroOuNulo);
    servico.padrao = QString();
    CampoConfiguracao catraca = textoMapa("dsCaminhoCatraca", "edtCaminhoCatraca", 60);
    // Replaces the plain text encoding, so clearing the path writes NULL. The text is not trimmed,
    // so blanks alone are still stored.
    catraca.codificacao = Codificacao::TextoOuNulo;
    // RgCopias has no design item: a NULL loads with neither choice set, and saving it that way
    // writes NULL again. Its values 1 and 2 are one more than the positions.
    return {
        bitMapa("UsaVeskDelivery", "CbxUsaDelivery"), bitMapa("UsaComanda", "CbxComanda"),
        bitMapa("CobrarServico", "CbxCobrarServico"), servico,
        itemMapa("qtdCopiaDelivery", "RgCopias", TipoControle::Radio, itensMapa({"1", "2"}), numerosMapa(1, 2)),
        bitMapa("imprimirPedido", "CbxImprimirPedido"), bitMapa("perguntarImprimirPedido", "CbxPerguntarImprimirPedido"),
        bitMapa("CarregarUltimoPedidoDelivery", "CbxCarregarUltimo"), bitMapa("AgendaEntregaDelivery", "CbxAgendaEntrega"),
        bitMapa("ExibirGarcomDelivery", "CbxExibirGarcom"), bitMapa("HabilitaGarcomDelivery", "CbxExibirGarcomDelivery"),
        bitMapa("ExibirPrecoTotalComandaCozinha", "CBXExibirPrecoTotalComandaCozinha"),
        bitMapa("ImprimirContaCompletaCozinha", "CbxImprimirContaCompletaCozinha"),
        bitMapa("SomenteAlterarPedidoQuemLancou", "CbxSomenteAlterarPedidoQuemLancou"),
        bitMapa("UsaOutroEnderecoEntrega", "CbxUsaOutroEnderecoEntrega"),
        bitMapa("PerguntarSeEntregaBalcao", "CbxPerguntarSeEntregaBalcao"), bitMapa("UsaOpcaoMesa", "CbxUsaOpcaoMesa"),
        bitMapa("UsaOpcaoDelivery", "CbxUsaOpcaoDelivery"), bitMapa("UsaOpcaoBalcao", "CbxUsaOpcaoBalcao"), catraca,

        // returns
        simNaoMapa("campo_18", "chkImpressaoDevolucao80"), simNaoMapa("campo_25", "chkImpressaoDevolucao40"),
    };
}

// The accountant's fields, built with the same helpers as the shop's. Only telephone and fax are
// masked; CPF, CNPJ and CEP are plain edits, so punctuation typed there is stored too.
QVector<CampoConfiguracao> contabilista()
{
    QVector<CampoConfiguracao> c = {
        textoMapa("NMPESSOA", "EdtNome_Cont", 100), textoMapa("DSCPF", "EdtCPF_Cont", 11),
        textoMapa("DSCRC", "EdtCRC_Cont", 15), textoMapa("DSCNPJ", "EdtCNPJ_Cont", 14),
        textoMapa("DSCEP", "EdtCep_Cont", 8), textoMapa("DSENDERECO", "EdtEnd_Cont", 60),
        textoMapa("NRNUMERO", "EdtNum_Cont", 10), textoMapa("DSCOMPLEMENTO", "EdtCompl_Cont", 60),
        textoMapa("DSBAIRRO", "EdtBairro_Cont", 60), mascaraMapa("DSFONE", "EdtFone_Cont", 13, "!\\(99\\)0000-0000;0; "),
        mascaraMapa("DSFAX", "EdtFax_Cont", 13, "!\\(99\\)0000-0000;0; "), textoMapa("DSEMAIL", "EdtEmail_Cont", 100),
        textoMapa("dsEmailXML", "EdtEmail_Cont_XML", 100), textoMapa("COD_MUN", "EdtCodMun_Cont", 7),
        comboMapa("DSCIDADE", "CbxCidade_Cont", 0), comboMapa("DSUF", "CbxUF_Cont", 0),
    };
    // The helpers stamp every field with Configuracao. Renaming them all at the end covers fields
    // added to the list later; one left out would be looked up and written under the wrong table.
    for (CampoConfiguracao& campo : c) campo.tabela = kTabelaContabilistaMapa;
    return c;
}

}  // namespace

namespace MapaConfiguracao {

const QStringList& controlesDaEmpresa()
{
    // Built once, on the first call, from a fresh run of empresa(), so it keeps that order and
    // needs no second list of names.
    static const QStringList controles = [] {
        QStringList c;
        for (const CampoConfiguracao& campo : empresa()) c << campo.controle;
        return c;
    }();
    return controles;
}

const QVector<CampoConfiguracao>& campos()
{
    // Built on the first call and never changed afterwards. doControle() and daColuna() return
    // pointers into it, which is why it has to stay constant for the life of the program.
    static const QVector<CampoConfiguracao> todos = [] {
        QVector<CampoConfiguracao> c;
        // A section's fields are mapped only if its function is named here. The order also matters
        // to the lookups, which return the first match.
        for (const auto& secao : {empresa(), vendasETributos(), produtosEEstoque(), preVenda(), ordensDeServico(),
                                  redeELogo(), notasFiscais(), pedidosEDevolucoes(), contabilista()})
            c += secao;
        return c;
    }();
    return todos;
}

}  // namespace MapaConfiguracao

/*
 * Checks that the shop settings read through TDAOLoja and its facade TNEGLoja come from the
 * expected column of the Configuracao row, with the expected conversion. Most readers are listed
 * in tables that pair the two functions with a column, and the tests loop over them: write the
 * column, call both, then usually put the column back to a neutral value. Settings with rules of
 * their own, such as the address or the three-way print choice, have separate tests. The tests
 * cover a row with values, NULL columns, a table without rows and a dropped table. A test that
 * writes settings must call criaLinha first, because the helpers only update.
 */
#include "domain/DAOLoja.h"
#include "domain/NEGLoja.h"
#include "core/ArquivosEstacao.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "schema/EsquemaBase.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Gives each test the base schema in its database. The settings row is left out on purpose, so
// that the test of the empty table can use the same fixture.
class BdLojaConfiguracaoTeste : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        EsquemaBase::cria(db());
    }

    // Names the key alone, so the other columns start with whatever the schema gives them; tests
    // that depend on a start value write it first.
    void criaLinha() { Consulta(db()).sql("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)").exec(); }

    // The column names are this test's own literals.
    void grava(const char* coluna, const QVariant& valor)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // value is bound. There is no WHERE because the tests keep a single row; with no row the
        // update changes nothing and raises no error.
        Consulta(db())
            .sql(QStringLiteral("UPDATE Configuracao SET %1 = :v").arg(QLatin1String(coluna)))
            .bind(":v", valor)
            .exec();
    }
    void gravaNulo(const char* coluna)
    {
        // NULL is written into the statement itself, so no typed null has to be bound.
        Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET %1 = NULL").arg(QLatin1String(coluna))).exec();
    }
};

// One reader in both layers, with its column and a sample to store. The members are plain function
// pointers, which works because the readers are static methods.
struct LeitorTexto {
    const char* nome;
    QString (*dao)();
    QString (*neg)();
    const char* coluna;
    const char* valor;
};

// Stringises the method's name for failure messages and takes its address in both classes, so it
// fits just those readers that have the same name in the two.
#define TEXTO(metodo, coluna, valor) {#metodo, &TDAOLoja::metodo, &TNEGLoja::metodo, coluna, valor}
// The samples differ from one another, so a reader looking at a neighbour's column does not pass
// by chance.
const LeitorTexto leitoresTexto[] = {
    TEXTO(getRazaoSocialConfiguracao, "dsRazaoSocial", "Bella Napoli Ltda"),
    TEXTO(getCongiguracaoCNPJ, "dsCGC", "12.345.678/0001-95"),
    TEXTO(getConfiguracaoIE, "dsInscricao", "244.123.456.119"),
    TEXTO(getConfiguracaoIM, "IEMunicipal", "98765"),
    TEXTO(getUF, "dsUf", "SP"),
    TEXTO(getEnderecoEmpresaConfiguracao, "dsEndereco", "Rua das Flores, 10"),
    TEXTO(getConfiguracaoEnderecoEmail, "dsEmail", "loja@exemplo.com.br"),
    TEXTO(getEnviaEmailConfiguracao, "dsEnviaEmail", "S"),
    TEXTO(getSenhaEmailConfiguracao, "dsSenhaEmail", "c1fr4d0"),
    TEXTO(getConfiguracaotipoCampoDanf, "tipoCampoDanf", "2"),
    TEXTO(getDsPrazoOrcamentoConfiguracao, "dsPrazoOrcamento", "30 Dias"),
    TEXTO(getMensagemPromocionalConfiguracao, "dsObsPrevenda", "Volte sempre!"),
    TEXTO(getConfiguracaoObsServicoOs, "obsServicoOs", "Garantia de 90 dias"),
};
// one-letter columns
const LeitorTexto leitoresLetra[] = {
    TEXTO(getConfiguracaotipoAtividade, "campo_8", "A"),
    TEXTO(getConfiguracaoRamoAtividade, "campo_8", "A"),
    TEXTO(getConfiguracaoRegimeTributario, "tpEmpresa", "S"),
    TEXTO(getConfiguracaoOtimizaBusca, "Campo_41", "S"),
};
#undef TEXTO

// No sample value is kept here: the same shape serves switches stored as bits and those stored as
// letters, and the tests supply the values.
struct LeitorBit {
    const char* nome;
    bool (*dao)();
    bool (*neg)();
    const char* coluna;
};

// The counterpart of TEXTO for switches, with the same need for one name in both classes.
#define CHAVE(metodo, coluna) {#metodo, &TDAOLoja::metodo, &TNEGLoja::metodo, coluna}
// HabilitaLoteValidade is listed twice because two readers share that column; changing its meaning
// affects both.
const LeitorBit leitoresBit[] = {
    CHAVE(getConfiguracaoCobrarServico, "CobrarServico"),
    CHAVE(getConfiguracaoExibirPrecoTotalComandaCozinha, "ExibirPrecoTotalComandaCozinha"),
    CHAVE(getConfiguracaoUsaOutroEnderecoEntrega, "UsaOutroEnderecoEntrega"),
    CHAVE(getConfiguracaoPerguntarSeEntregaBalcao, "PerguntarSeEntregaBalcao"),
    CHAVE(getConfiguracaoUsaVeskDelivery, "UsaVeskDelivery"),
    CHAVE(getConfiguracaoExibirComanda, "UsaComanda"),
    CHAVE(getUsarLoteConfiguracao, "HabilitaLoteValidade"),
    CHAVE(getConfiguracaoHabilitarLoteValidade, "HabilitaLoteValidade"),
    CHAVE(getInformarRemarcacaoConfiguracao, "InformarRemarcacao"),
    CHAVE(RemarcarPrecosAutomaticamente, "RemarcarPrecosAutomaticamente"),
    CHAVE(getBloquearVendaAbaixoDoCustoFinal, "BloquearVendaAbaixoDoCustoFinal"),
    CHAVE(getConfiguracaoDescontoAutomaticoPorCliente, "DescontoCliente"),
    CHAVE(getConfiguracaoLimitarDescontoFornecedor, "LimitarDescontoFornecedor"),
    CHAVE(getConfiguracaoBloquearDescontoAtacado, "bloquearDescontoAtacado"),
    CHAVE(getConfiguracaoInserirMesmoProdutoPrevenda, "InserirMesmoProdutoPrevenda"),
    CHAVE(getConfiguracaoIsLivraria, "livraria"),
    CHAVE(getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda, "testFinanConfPrevenda"),
    CHAVE(getExibirQuantidadesReservadasPreVenda, "ExibirQuantidadesReservadasPreVenda"),
    CHAVE(getConfiguracaoBloqueiaPrevenda, "BloqueiaPrevenda"),
    CHAVE(getConfiguracaodanfeDuasLinhas, "DanfeDuasLinhas"),
    CHAVE(getValidarEstoqueZeradoOS, "ValidarEstoqueZeradoOS"),
    CHAVE(CortarPapel40ColunasPreVenda, "CortarPapel40ColunasPreVenda"),
    CHAVE(ImprimirComprovantePreVendaDetalhado, "ImprimirComprovanteDetalhado"),
};
// switches held as a letter: on only for exactly "S"
const LeitorBit leitoresLetraS[] = {
    CHAVE(getConfiguracaoTestarSeClienteEmDia, "dsBloqAtrazo"),
    CHAVE(getConfiguracaoTestarSeClientePossuiChequeDevolvido, "dsChequeDev"),
    CHAVE(getConfiguracaoDestacarItensOcupadosPreVenda, "pv_destaque"),
    CHAVE(getConfiguracaoVenderComEstoqueNegativo, "dsBloqEstqNegativo"),
    CHAVE(getdsOcultaReferenciaConfiguracao, "dsOcultaReferencia"),
    CHAVE(getConfiguracaoSelecionarCFOPPrevenda, "Campo_48"),
    CHAVE(getConfiguracaoAlterarClienteNaPrevenda, "campo_30"),
    CHAVE(SelecionarFormaPagamentoPrevenda, "Campo_7"),
};
#undef CHAVE

struct LeitorInteiro {
    const char* nome;
    int (*dao)();
    int (*neg)();
    const char* coluna;
};
// Written out in full because two rows have different spellings in the two classes: the
// return-call reader (NrRetornoLigacao, nrRetornoLigacao) and the collection-days reader
// (QuantidadeDias, QuantideDias). CasasPreco also serves two readers.
const LeitorInteiro leitoresInteiro[] = {
    {"getConfiguracaoCdServico", &TDAOLoja::getConfiguracaoCdServico, &TNEGLoja::getConfiguracaoCdServico,
     "cdServico"},
    {"getConfiguracaoCasasDecimaisPreco", &TDAOLoja::getConfiguracaoCasasDecimaisPreco,
     &TNEGLoja::getConfiguracaoCasasDecimaisPreco, "CasasPreco"},
    {"getConfiguracaoVCasasPreco", &TDAOLoja::getConfiguracaoVCasasPreco, &TNEGLoja::getConfiguracaoVCasasPreco,
     "CasasPreco"},
    {"getConfiguracaoCasasDecimaisQuantidade", &TDAOLoja::getConfiguracaoCasasDecimaisQuantidade,
     &TNEGLoja::getConfiguracaoCasasDecimaisQuantidade, "CasasQtd"},
    {"getConfiguracaoAmbienteNFe", &TDAOLoja::getConfiguracaoAmbienteNFe, &TNEGLoja::getConfiguracaoAmbienteNFe,
     "Campo_17"},
    {"getConfiguracaoNrGarantiaPecas", &TDAOLoja::getConfiguracaoNrGarantiaPecas,
     &TNEGLoja::getConfiguracaoNrGarantiaPecas, "nrGarantiaPecas"},
    {"getConfiguracaoNrGarantiaServicos", &TDAOLoja::getConfiguracaoNrGarantiaServicos,
     &TNEGLoja::getConfiguracaoNrGarantiaServicos, "nrGarantiaServicos"},
    {"getConfiguracaoNrRetornoLigacao", &TDAOLoja::getConfiguracaoNrRetornoLigacao,
     &TNEGLoja::getConfiguracaonrRetornoLigacao, "nrRetornoLigacao"},
    {"getConfiguracaoQuantidadeDiasParaCobranca", &TDAOLoja::getConfiguracaoQuantidadeDiasParaCobranca,
     &TNEGLoja::getConfiguracaoQuantideDiasParaCobranca, "dsDiasAtrazo"},
    {"getConfiguracaoOrdemImpressaoPreVenda", &TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda,
     &TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda, "ordemImpressaoPreVenda"},
};

struct LeitorReal {
    const char* nome;
    double (*dao)();
    double (*neg)();
    const char* coluna;
};
// These come back as double and are compared as such, apart from the settings below that are read
// as Moeda.
const LeitorReal leitoresReal[] = {
    {"getConfiguracaoNrLimiteCredito", &TDAOLoja::getConfiguracaoNrLimiteCredito,
     &TNEGLoja::getConfiguracaoNrLimiteCredito, "nrLimiteCredito"},
    {"getVersaoBanco", &TDAOLoja::getVersaoBanco, &TNEGLoja::getVersaoBanco, "nrVersaoBanco"},
    {"getConfiguracaoAliqIcmsSimples", &TDAOLoja::getConfiguracaoAliqIcmsSimples,
     &TNEGLoja::getConfiguracaoAliqIcmsSimples, "aliqIcmsSimples"},
};

struct LeitorMoeda {
    const char* nome;
    Moeda (*dao)();
    Moeda (*neg)();
    const char* coluna;
};
// Method and column names do not match in this table: the credit rate, for one, is read from
// BsCalcICMSSubst. The column given here is the one the reader must use.
const LeitorMoeda leitoresMoeda[] = {
    {"getConfiguracaoAliqCreditoSimples", &TDAOLoja::getConfiguracaoAliqCreditoSimples,
     &TNEGLoja::getConfiguracaoAliqCreditoSimples, "BsCalcICMSSubst"},
    {"getConfiguracaoCustoFixo", &TDAOLoja::getConfiguracaoCustoFixo, &TNEGLoja::getConfiguracaoCustoFixo,
     "NrCustoFixo"},
    {"getConfiguracaoImpostosFederais", &TDAOLoja::getConfiguracaoImpostosFederais,
     &TNEGLoja::getConfiguracaoImpostosFederais, "NrOutrosImpostos"},
    {"getConfiguracaoDescontoMaximoPermitido", &TDAOLoja::getConfiguracaoDescontoMaximoPermitido,
     &TNEGLoja::getConfiguracaoDescontoMaximoPermitido, "dsPorcDesconto"},
};

TEST_F(BdLojaConfiguracaoTeste, flagDaEmpresaMaiusculaSoNaFachada)
{
    criaLinha();
    grava("campo_19", "pizzaria");
    // The data layer hands the flag over as stored and the facade upper-cases it. The company name
    // differs: it is already in capitals from the data layer.
    EXPECT_EQ(TDAOLoja::getFlagEmpresaConfiguracao(), "pizzaria");
    EXPECT_EQ(TNEGLoja::getFlagEmpresaConfiguracao(), "PIZZARIA");

    grava("nmEmpresa", "Pizzaria Bella Napoli");
    EXPECT_EQ(TDAOLoja::getNomeEmpresaConfiguracao(), "PIZZARIA BELLA NAPOLI");
    EXPECT_EQ(TNEGLoja::getNomeEmpresaConfiguracao(), "PIZZARIA BELLA NAPOLI");
    // letters the database may not upper-case itself
    grava("nmEmpresa", QString::fromUtf8("Lanchonete São João"));
    // Checked through the facade alone, since an upper-casing done by the database may leave ã and
    // é-like letters as they are.
    EXPECT_EQ(TNEGLoja::getNomeEmpresaConfiguracao(), QString::fromUtf8("LANCHONETE SÃO JOÃO"));
}

TEST_F(BdLojaConfiguracaoTeste, leitoresDeTextoLeemSuaColunaComoGravada)
{
    criaLinha();
    for (const auto& l : leitoresTexto) {
        const QString valor = QString::fromUtf8(l.valor);
        // The stored text must return unchanged from both layers, including the e-mail password,
        // which is handed over without any decoding.
        grava(l.coluna, valor);
        EXPECT_EQ(l.dao(), valor) << l.nome;
        EXPECT_EQ(l.neg(), valor) << l.nome;
        grava(l.coluna, "");  // the next reader must not see this one's value
    }
    for (const auto& l : leitoresLetra) {
        // Two of these readers share campo_8. That does no harm, as each pass writes its column
        // before reading it.
        grava(l.coluna, l.valor);
        EXPECT_EQ(l.dao(), l.valor) << l.nome;
        EXPECT_EQ(l.neg(), l.valor) << l.nome;
        grava(l.coluna, "x");  // read again: nothing is cached
        EXPECT_EQ(l.neg(), "x") << l.nome;
    }
}

TEST_F(BdLojaConfiguracaoTeste, leitoresDeNumeroLeemSuaColuna)
{
    criaLinha();
    // The number rises with each reader, so a reader of the wrong column finds an earlier value or
    // the column's start value. CasasPreco is written twice, with 8 for its first reader and 9 for
    // its second.
    int n = 7;
    for (const auto& l : leitoresInteiro) {
        grava(l.coluna, n);
        EXPECT_EQ(l.dao(), n) << l.nome;
        EXPECT_EQ(l.neg(), n) << l.nome;
        ++n;
    }
    for (const auto& l : leitoresReal) {
        // 12.5 has an exact binary form, so the trip through the database adds no rounding. The
        // column then returns to 0, so that a later reader cannot pick this value up.
        grava(l.coluna, 12.5);
        EXPECT_DOUBLE_EQ(l.dao(), 12.5) << l.nome;
        EXPECT_DOUBLE_EQ(l.neg(), 12.5) << l.nome;
        grava(l.coluna, 0);
    }
    for (const auto& l : leitoresMoeda) {
        grava(l.coluna, 10.5);
        // decimos() counts ten-thousandths, not tenths: 10.5 times 10000 is 105000.
        EXPECT_EQ(l.dao().decimos(), 105000) << l.nome;
        EXPECT_EQ(l.neg().decimos(), 105000) << l.nome;
        grava(l.coluna, 0);
    }
}

TEST_F(BdLojaConfiguracaoTeste, taxasNulasLidasComoZero)
{
    criaLinha();
    // A NULL rate has to read as zero and not raise an error, as callers receive a plain number
    // with no way to tell the two apart.
    gravaNulo("aliqIcmsSimples");
    EXPECT_DOUBLE_EQ(TNEGLoja::getConfiguracaoAliqIcmsSimples(), 0.0);
    for (const auto& l : leitoresMoeda) {
        gravaNulo(l.coluna);
        EXPECT_EQ(l.dao().decimos(), 0) << l.nome;
    }
}

TEST_F(BdLojaConfiguracaoTeste, chavesDeBitLigamEDesligam)
{
    criaLinha();
    // All switches go off first, so that during the loop a single column is on. A reader bound to
    // the wrong column then returns false where true is expected.
    for (const auto& l : leitoresBit) grava(l.coluna, false);
    for (const auto& l : leitoresBit) {
        grava(l.coluna, true);
        EXPECT_TRUE(l.dao()) << l.nome;
        EXPECT_TRUE(l.neg()) << l.nome;
        // Switching off again proves that the reader follows the column both ways and restores the
        // single-switch state for the next pass.
        grava(l.coluna, false);
        EXPECT_FALSE(l.dao()) << l.nome;
        EXPECT_FALSE(l.neg()) << l.nome;
    }
}

TEST_F(BdLojaConfiguracaoTeste, chavesDeLetraComparamExatamente)
{
    criaLinha();
    struct Caso {
        const char* valor;
        bool ligada;
    };
    // Lower case "s" and the digit "1" both count as off: there is no case folding and no general
    // notion of a true value.
    const Caso casos[] = {{"S", true}, {"s", false}, {"N", false}, {"1", false}, {"", false}};
    for (const auto& l : leitoresLetraS)
        for (const auto& c : casos) {
            grava(l.coluna, c.valor);
            EXPECT_EQ(l.dao(), c.ligada) << l.nome << " " << c.valor;
            EXPECT_EQ(l.neg(), c.ligada) << l.nome << " " << c.valor;
        }

    // the finance check on pre-sales is on with the digit, not the letter
    const Caso casosDigito[] = {{"1", true}, {"S", false}, {"0", false}, {"", false}};
    // The reverse of the table above: here "1" turns the switch on and "S" leaves it off, so this
    // reader cannot join leitoresLetraS.
    for (const auto& c : casosDigito) {
        grava("CAMPO_16", c.valor);
        EXPECT_EQ(TDAOLoja::getConfiguracaoTestarFinanceiroNaPrevenda(), c.ligada) << c.valor;
        EXPECT_EQ(TNEGLoja::getConfiguracaoTestarFinanceiroNaPrevenda(), c.ligada) << c.valor;
    }
}

TEST_F(BdLojaConfiguracaoTeste, requisicao40ColunasPerguntaQuandoNula)
{
    criaLinha();
    struct Caso {
        QVariant valor;
        bool resultado, perguntar;
    };
    // Three states from one nullable bit. True and false are settled answers; NULL, written here
    // as an invalid QVariant, returns false and asks the caller to put the question to the user.
    const Caso casos[] = {{QVariant(true), true, false}, {QVariant(false), false, false}, {QVariant(), false, true}};
    for (const auto& c : casos) {
        if (c.valor.isValid())
            grava("imprimirRequisicao40Colunas", c.valor);
        else
            gravaNulo("imprimirRequisicao40Colunas");
        // Starts as the opposite of what is expected, so a reader that leaves the output argument
        // untouched fails. For the stored true, it starts as true and must end as false.
        bool perguntar = !c.perguntar;
        EXPECT_EQ(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar), c.resultado);
        EXPECT_EQ(perguntar, c.perguntar);
    }
}

TEST_F(BdLojaConfiguracaoTeste, complementoDoEnderecoGuardaSeparadores)
{
    criaLinha();
    grava("dsNumero", "10");
    grava("dsCidade", "Campinas");
    grava("dsUf", "SP");
    grava("dsBairro", "");
    gravaNulo("dsTelefone");
    // The five parts are number, neighbourhood, city, state and phone. An empty or NULL part keeps
    // its separator, so each part stays at a fixed position for whoever splits the text: the empty
    // neighbourhood gives "||" and the NULL phone a closing "|".
    EXPECT_EQ(TDAOLoja::getComplementoEnderecoEmpresaConfiguracao(), "10||Campinas|SP|");
    EXPECT_EQ(TNEGLoja::getComplementoEnderecoEmpresaConfiguracao(), "10||Campinas|SP|");

    grava("dsBairro", "Centro");
    grava("dsTelefone", "1932345678");
    EXPECT_EQ(TNEGLoja::getComplementoEnderecoEmpresaConfiguracao(), "10|Centro|Campinas|SP|1932345678");
}

TEST_F(BdLojaConfiguracaoTeste, enderecoDaEmpresa)
{
    criaLinha();
    // Stored in lower case so that the capitals expected further down can come only from the
    // reading.
    grava("dsLogradouro", "rua das flores");
    grava("dsComplemto", "sala 2");
    grava("dsCEP", "13010100");
    grava("dsBairro", "centro");
    grava("dsCidade", "campinas");
    grava("dsUf", "sp");
    grava("dsNumero", "10a");

    struct Caso {
        const char* municipio;
        int codigo;
    };
    // The city code is kept as text. It counts only when the whole text is a number: "12a" gives
    // -1 and not 12, and an empty text gives -1 as well.
    const Caso casos[] = {{"123", 123}, {"3509502", 3509502}, {"", -1}, {"12a", -1}};
    for (const auto& c : casos) {
        grava("Codigo_Municipio", c.municipio);
        const auto e = TNEGLoja::getConfiguracaoEndereco();
        // Fatal, because the lines after it dereference the result.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->cdMunicipio, c.codigo) << c.municipio;
        // One column fills both codes of the address.
        EXPECT_EQ(e->cdCidade, c.codigo) << c.municipio;
    }
    // NULL ends the same way as an unreadable code, with -1.
    gravaNulo("Codigo_Municipio");
    EXPECT_EQ(TDAOLoja::getConfiguracaoEndereco()->cdMunicipio, -1);

    const auto e = TDAOLoja::getConfiguracaoEndereco();
    EXPECT_EQ(e->nmLogradouro, "RUA DAS FLORES");
    EXPECT_EQ(e->dsComplemento, "SALA 2");
    EXPECT_EQ(e->dsCep, "13010100");
    EXPECT_EQ(e->dsBairro, "CENTRO");
    EXPECT_EQ(e->dsCidade, "CAMPINAS");
    EXPECT_EQ(e->dsUF, "SP");
    // The house number keeps its case, unlike the street, complement, neighbourhood, city and
    // state above.
    EXPECT_EQ(e->nrNumero, "10a");
    // what the row does not hold stays as in a new address
    EXPECT_EQ(e->cdPessoa, 0);
    EXPECT_EQ(e->cdBairro, 0);
    EXPECT_TRUE(e->telefone.isEmpty());
}

TEST_F(BdLojaConfiguracaoTeste, tabelaVaziaDaValoresVazios)
{
    // criaLinha is not called, so the queries find no row. Readers must then give an empty value
    // of their type instead of failing, as on a database not yet configured.
    for (const auto& l : leitoresTexto) {
        EXPECT_EQ(l.dao(), "") << l.nome;
        EXPECT_EQ(l.neg(), "") << l.nome;
    }
    for (const auto& l : leitoresLetra) EXPECT_EQ(l.neg(), "") << l.nome;
    EXPECT_EQ(TNEGLoja::getFlagEmpresaConfiguracao(), "");
    EXPECT_EQ(TNEGLoja::getNomeEmpresaConfiguracao(), "");
    // Without a row the result is wholly empty, not four bare separators as a row of empty columns
    // would suggest.
    EXPECT_EQ(TNEGLoja::getComplementoEnderecoEmpresaConfiguracao(), "");

    for (const auto& l : leitoresInteiro) EXPECT_EQ(l.neg(), 0) << l.nome;
    for (const auto& l : leitoresReal) EXPECT_DOUBLE_EQ(l.neg(), 0.0) << l.nome;
    for (const auto& l : leitoresMoeda) EXPECT_EQ(l.neg().decimos(), 0) << l.nome;
    for (const auto& l : leitoresBit) EXPECT_FALSE(l.neg()) << l.nome;
    for (const auto& l : leitoresLetraS) EXPECT_FALSE(l.neg()) << l.nome;
    EXPECT_FALSE(TNEGLoja::getConfiguracaoTestarFinanceiroNaPrevenda());

    // Starts as false, so the true expected below must come from the call: no row is treated like
    // a NULL column, and the user is asked.
    bool perguntar = false;
    EXPECT_FALSE(TNEGLoja::getImprimirRequisicao40ColunasConfiguracao(perguntar));
    EXPECT_TRUE(perguntar);

    const auto e = TNEGLoja::getConfiguracaoEndereco();
    ASSERT_TRUE(e);
    // The expected codes are taken from a newly built address, so this check follows the type's
    // defaults if they change.
    const TEndereco vazio;
    EXPECT_TRUE(e->nmLogradouro.isEmpty() && e->dsCep.isEmpty() && e->dsCidade.isEmpty() && e->dsUF.isEmpty()
                && e->nrNumero.isEmpty() && e->dsBairro.isEmpty() && e->dsComplemento.isEmpty());
    EXPECT_EQ(e->cdMunicipio, vazio.cdMunicipio);
    EXPECT_EQ(e->cdCidade, vazio.cdCidade);
}

TEST_F(BdLojaConfiguracaoTeste, falhaDoBancoChegaAoChamador)
{
    // With the table gone the query itself fails. That must reach the caller as ErroBanco and not
    // be mistaken for the empty table above, where the same reader gives 0.
    executa(db(), QStringLiteral("DROP TABLE Configuracao"));
    EXPECT_THROW(TNEGLoja::getConfiguracaoCdServico(), ErroBanco);
    EXPECT_THROW(TNEGLoja::getConfiguracaoEndereco(), ErroBanco);
}

// The label flag is the workstation's own setting, not the shop's row.
TEST(LojaFlagEtiqueta, lidaDoIniDaEstacao)
{
    // A plain TEST without the database fixture, as this setting is read from a file in the
    // program folder that this object provides.
    PastaPrograma pasta;
    // Read before the file has the key, giving an empty text; the second read must see the new
    // value, so the first result may not be kept.
    EXPECT_EQ(TNEGLoja::getConfiguracaoFlagEtiqueta(), "");
    GravaIni(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QStringLiteral("ARGOX"),
             pasta.arquivo(QStringLiteral("Corvane.ini")));
    EXPECT_EQ(TNEGLoja::getConfiguracaoFlagEtiqueta(), "ARGOX");
}

}  // namespace

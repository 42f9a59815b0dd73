/*
 * Checks the static lookups of TCartao against a seeded database: fee by payment kind, days by
 * numeric kind, CNPJ, the TEF flag, and the card code found from a network name. The fixture
 * inserts the persons and cards, and a test then adds or changes the rows its cases need before it
 * calls the lookups with the connection and a code. The lookup by name can also show messages and
 * write a log, so its tests capture the messages and, where a log is expected, work in a program
 * folder of their own.
 */
#include "fixtures/BancoLoja.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "payment/Cartao.h"
#include "platform/CodePage1252.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Three card companies: 10 "Cielo" with every fee and no settlement days,
// 11 "REDE" with 45 days, 12 "AMERICANEXPRESS" with none of its fees set;
// 13 a person with no card row.
class BdCartaoConsultas : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be tested again here before any insert uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        comando("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (10, 'Cielo'), (11, 'REDE'), "
                "(12, 'AMERICANEXPRESS'), (13, 'VISANET')");
        // NULL and 0 are both present among the day columns because the lookups must treat them
        // alike: card 10 has NULL days and card 12 has 0, and both end at the default of 31 for
        // kind 10.
        comando("INSERT INTO Cartao (cdPessoa, nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20, nrPrazo, nrPrazoDebito) "
                "VALUES (10, 3.1, 2.5, 4.4, 1.25, NULL, NULL), (11, 2, 2, 2, 2, 45, 0), "
                "(12, NULL, NULL, NULL, NULL, 0, 7)");
        // Card 11 gets no row here and person 13 gets one without being a card, which gives the
        // CNPJ test two separate reasons for an empty answer.
        comando("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (10, '01027058000191'), (13, '99999999000199')");
    }
    void comando(const char* texto) { Consulta(db()).sql(QString::fromUtf8(texto)).exec(); }

    // Takes the decimal comma, as in "1,25"; digits and a comma are plain ASCII, so Latin-1 is
    // enough.
    static Moeda pct(const char* texto) { return Moeda::deTexto(QString::fromLatin1(texto)); }
};

}  // namespace

TEST_F(BdCartaoConsultas, TaxaDeCadaTipoDePagamento)
{
    // A fee of 0 or NULL for a number of instalments counts as not set: card 10 with 2 or 4 falls
    // back to its own 2,5, while 5 gives 4,2. The row of card 11 for 3 instalments must not reach
    // card 10, which still expects 2,5 there.
    comando("INSERT INTO tb_TaxaCartaoParcelado (cdCartao, parcela, taxa) VALUES (10, 2, 0), (10, 4, NULL), "
            "(10, 5, 4.2), (11, 3, 9)");
    // The same fallback for "Parc. ADM": 6 instalments give 5,75, while 7 (a zero fee) and 3 (no
    // row) give the card's 4,4.
    comando("INSERT INTO tb_TaxaCartaoParceladoADM (cdCartao, parcela, taxa) VALUES (10, 6, 5.75), (10, 7, 0)");
    // An unknown card, 99, gets a fee of 2, but a known card with NULL fees, 12, gets 0. A kind
    // that matches no name, "Outro", takes nrTaxa, 3,1. Kinds match whatever the case, the
    // accented letter of "DÉBITO" included.
    const struct {
        int cartao;
        const char* tipo;
        int parcelas;
        const char* taxa;
    } casos[] = {
        {99, "Crédito Vencimento", 1, "2"},  {10, "Crédito Vencimento", 1, "3,1"},
        {10, "Débito", 1, "1,25"},           {10, "DÉBITO", 1, "1,25"},
        {10, "Parc. Loja", 3, "2,5"},        {10, "Parc. Loja", 2, "2,5"},
        {10, "Parc. Loja", 4, "2,5"},        {10, "Parc. Loja", 5, "4,2"},
        {10, "parc. loja", 5, "4,2"},        {10, "Parc. ADM", 3, "4,4"},
        {10, "Parc. ADM", 6, "5,75"},        {10, "Parc. ADM", 7, "4,4"},
        {10, "Outro", 1, "3,1"},             {12, "Débito", 1, "0"},
        {12, "Crédito Vencimento", 1, "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::getTaxaAdministracao(db(), c.cartao, QString::fromUtf8(c.tipo), c.parcelas), pct(c.taxa))
            << c.cartao << " " << c.tipo << " " << c.parcelas;
}

TEST_F(BdCartaoConsultas, TaxaAdmSemSuaTabelaFicaNaDoCartao)
{
    // With the table gone the lookup must still answer, with the 4,4 of the card's own row,
    // instead of failing.
    executa(db(), QStringLiteral("DROP TABLE tb_TaxaCartaoParceladoADM"));  // DDL runs as text
    EXPECT_EQ(TCartao::getTaxaAdministracao(db(), 10, QStringLiteral("Parc. ADM"), 3), pct("4,4"));
}

TEST_F(BdCartaoConsultas, DiasDeCadastro)
{
    // Kind 20 reads nrPrazoDebito and the other kinds here read nrPrazo. Without a positive value,
    // or without a card, kind 20 gives 1 day and kind 10 gives 31: card 12 has 0 and 7, so it
    // answers 31 for kind 10 and 7 for kind 20.
    const struct {
        int cartao, tipo, dias;
    } casos[] = {
        {10, 20, 1}, {10, 10, 31}, {11, 21, 45}, {11, 11, 45}, {11, 20, 1},
        {12, 10, 31}, {12, 20, 7}, {99, 20, 1}, {99, 10, 31},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::getQtdDiasCadastro(db(), c.cartao, c.tipo), c.dias) << c.cartao << " " << c.tipo;
}

TEST_F(BdCartaoConsultas, CnpjDoCartaoERede)
{
    EXPECT_EQ(TCartao::getCnpjCartao(db(), 10), QStringLiteral("01027058000191"));
    EXPECT_EQ(TCartao::getCnpjCartao(db(), 13), QString());  // a person, not a card
    // A card without a P_Juridica row. Qt compares a null and an empty string as equal, so either
    // one passes.
    EXPECT_EQ(TCartao::getCnpjCartao(db(), 11), QString());
    // A cdRede above zero makes the card TEF. Zero, a column never filled (12) and a missing card
    // (99) all count as not TEF.
    comando("UPDATE Cartao SET cdRede = 3 WHERE cdPessoa = 10");
    comando("UPDATE Cartao SET cdRede = 0 WHERE cdPessoa = 11");
    EXPECT_TRUE(TCartao::isTEF(db(), 10));
    EXPECT_FALSE(TCartao::isTEF(db(), 11));
    EXPECT_FALSE(TCartao::isTEF(db(), 12));
    EXPECT_FALSE(TCartao::isTEF(db(), 99));
}

TEST_F(BdCartaoConsultas, CodigoDoCartaoPeloNomeDaRede)
{
    // Stands before the lookups so that it catches what they show; a name that is recognised must
    // show nothing.
    RespostasMensagem respostas;
    const struct {
        // Several network names lead to one card, as "VISA" and "CIELO" both give 10. Person 13,
        // VISANET, is never the answer, having no card row.
        const char* rede;
        int codigo;
    } casos[] = {{"VISA", 10}, {"CIELO", 10}, {"MASTERCARD", 11}, {"USEREDE", 11}, {"AMEX", 12}, {"rede", 11}};
    for (const auto& c : casos) EXPECT_EQ(TCartao::getCodigoCartao(db(), QString::fromLatin1(c.rede)), c.codigo) << c.rede;
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdCartaoConsultas, RedeNaoCadastradaAnotadaAvisadaETrocadaPeloPrimeiro)
{
    PastaPrograma pasta;
    // The clock is fixed because the log heading carries the time, to the minute: 09:05:41 is
    // written as 09:05.
    RelogioEstacao::defineFonte([] { return QDateTime(QDate(2025, 1, 30), QTime(9, 5, 41)); });
    // the fallback is the lowest code, not the row stored first
    comando("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (5, 'GETNET')");
    comando("INSERT INTO Cartao (cdPessoa) VALUES (5)");
    RespostasMensagem respostas;
    EXPECT_EQ(TCartao::getCodigoCartao(db(), QStringLiteral("XPTO")), 5);
    EXPECT_EQ(TCartao::getCodigoCartao(db(), QStringLiteral("AÇAÍ")), 5);
    // Each unknown name warns once; the size is asserted because the entries are indexed next.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("O cartão XPTO, não localizdo no banco de dados."));
    EXPECT_EQ(respostas.exibidas[0].texto,
              QStringLiteral("Entre em contato com o suporte técnico e informe esta ocorrência."));
    EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Aviso);

    // Opened without the Text flag, so the CRLF line ends and the one-byte accented letters of
    // code page 1252 are compared exactly as stored. The second entry follows the first: the log
    // is appended to.
    QFile log(pasta.arquivo(QStringLiteral("Log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), CodePage1252::codifica(QStringLiteral("--------------30-01-2025 - 09:05\r\nXPTO\r\n"
                                                                   "--------------30-01-2025 - 09:05\r\nAÇAÍ\r\n")));
}

TEST_F(BdCartaoConsultas, SemCartoesCadastrados)
{
    PastaPrograma pasta;
    comando("DELETE FROM Cartao");
    RespostasMensagem respostas;
    // With no card left there is no lowest code to fall back on, so the answer is 0 and a second
    // message, with the error icon, follows the first.
    EXPECT_EQ(TCartao::getCodigoCartao(db(), QStringLiteral("VISA")), 0);
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[1].titulo, QStringLiteral("Cartões não cadastrados no banco de dados."));
    EXPECT_EQ(respostas.exibidas[1].texto,
              QStringLiteral("Entre em contato com o suporte técnico e informe esta ocorrência."));
    EXPECT_EQ(respostas.exibidas[1].icone, Mensagem::Icone::Erro);
}

/*
 * Checks how a card payment is split into installments: the amount and fee of each one, and its
 * due date. gerarParcelas reads valor, taxaAdiministracao, nomeCartaoSistema and prazoCadastro, so
 * these must be set before the call, and it appends its results to parcelas. Due dates come out
 * the same as those of datasVencimentoCartao for the same count and base date.
 */
#include "payment/Cartao.h"

#include <gtest/gtest.h>

namespace {

Moeda reais(const char* texto)
{
    return Moeda::deTexto(QString::fromLatin1(texto));
}

// The fee is a percentage, not an amount: "2,5" on 100,00 makes 2,50 to share among the
// installments.
TCartao cartaoParcelavel(const char* valor, const char* taxa, const char* nome = "VISA")
{
    TCartao c;
    c.valor = reais(valor);
    c.taxaAdiministracao = reais(taxa);
    c.nomeCartaoSistema = QString::fromLatin1(nome);
    return c;
}

}  // namespace

TEST(CartaoParcelas, ArredondamentoNaParcelaCerta)
{
    // Each share is rounded to the cent and one installment absorbs the difference: the first, or
    // the last for the names in the second and third rows. 0,05 in 2 rounds to 0,03 twice, one
    // cent too many, so the first drops to 0,02. The fee behaves alike: 3,5% of 22,00 is 0,77,
    // split as 0,38 and 0,39.
    const struct {
        const char* nome;
        const char* valor;
        const char* taxa;
        int n;
        QList<const char*> valores, taxas;
    } casos[] = {
        {"VISA", "100,00", "2,5", 3, {"33,34", "33,33", "33,33"}, {"0,84", "0,83", "0,83"}},
        {"BANESECARD", "100,00", "2,5", 3, {"33,33", "33,33", "33,34"}, {"0,83", "0,83", "0,84"}},
        {"BANESE", "100,00", "2,5", 3, {"33,33", "33,33", "33,34"}, {"0,83", "0,83", "0,84"}},
        {"VISA", "0,05", "0", 2, {"0,02", "0,03"}, {"0", "0"}},
        // 0,00495 rounds to no cent: rounding to four decimals first would give one
        {"VISA", "0,33", "1,5", 1, {"0,33"}, {"0,00"}},
        {"VISA", "22,00", "3,5", 2, {"11,00", "11,00"}, {"0,38", "0,39"}},
    };
    for (const auto& c : casos) {
        TCartao cartao = cartaoParcelavel(c.valor, c.taxa, c.nome);
        cartao.gerarParcelas(c.n, QDate(2025, 1, 30));
        ASSERT_EQ(cartao.parcelas.size(), c.n) << c.nome << " " << c.valor;
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(cartao.parcelas[i].valor, reais(c.valores[i])) << c.nome << " " << c.valor << " #" << i;
            EXPECT_EQ(cartao.parcelas[i].desconto, reais(c.taxas[i])) << c.nome << " " << c.valor << " #" << i;
            EXPECT_TRUE(cartao.parcelas[i].observacao.isEmpty());
        }
    }
}

TEST(CartaoParcelas, ContagemZeroOuNegativaNadaAcrescenta)
{
    TCartao c = cartaoParcelavel("100,00", "2,5");
    c.gerarParcelas(0, QDate(2025, 1, 30));
    c.gerarParcelas(-1, QDate(2025, 1, 30));
    EXPECT_TRUE(c.parcelas.isEmpty());
}

TEST(CartaoParcelas, AcrescentaAsParcelasJaExistentes)
{
    TCartao c = cartaoParcelavel("10,00", "0");
    c.gerarParcelas(1, QDate(2025, 1, 30));
    c.gerarParcelas(2, QDate(2025, 1, 30));
    ASSERT_EQ(c.parcelas.size(), 3);
    // Index 0 holds the 10,00 of the first call; index 2 is the second half of the later split.
    EXPECT_EQ(c.parcelas[2].valor, reais("5,00"));
}

TEST(CartaoParcelas, VencimentosEmDiasUteisContadosDaDataBase)
{
    const struct {
        int prazo;
        int n;
        QList<QDate> datas;
    } casos[] = {
        // 1 March 2025 a Saturday, 3 and 4 March Carnival
        {30, 3, {QDate(2025, 3, 5), QDate(2025, 3, 31), QDate(2025, 4, 30)}},
        {0, 2, {QDate(2025, 3, 5), QDate(2025, 4, 2)}},
    };
    for (const auto& c : casos) {
        TCartao cartao = cartaoParcelavel("90,00", "2,5");
        cartao.prazoCadastro = c.prazo;
        EXPECT_EQ(cartao.datasVencimentoCartao(c.n, QDate(2025, 1, 30)), c.datas) << c.prazo;
        cartao.gerarParcelas(c.n, QDate(2025, 1, 30));
        ASSERT_EQ(cartao.parcelas.size(), c.n);
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(cartao.parcelas[i].dataVencimento, c.datas[i]) << c.prazo << " #" << i;
    }
}

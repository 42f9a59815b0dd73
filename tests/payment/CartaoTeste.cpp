/*
 * Checks the state of a new TCartao and the three readings of its transaction type, which is kept
 * as text: a small numeric code, a payment kind and a long description. The type may be empty or
 * not a number, and each reading has its own fallback for that.
 */
#include "payment/Cartao.h"

#include <gtest/gtest.h>

namespace {

// Sets the payment kind to a recognisable text, so that a description falling back on it can be
// told from one found in the table.
TCartao cartaoDoTipo(const char* tipo)
{
    TCartao c;
    c.tipoTransacao = QString::fromLatin1(tipo);
    c.TipoPagamentoSistema = QStringLiteral("Parc. ADM");
    return c;
}

}  // namespace

TEST(Cartao, NovoSemConfirmacaoNemParcelas)
{
    const TCartao c;
    EXPECT_FALSE(c.confirmado());
    EXPECT_TRUE(c.parcelas.isEmpty());
    EXPECT_EQ(c.valor, Moeda());
    EXPECT_EQ(c.taxaAdiministracao, Moeda());
    EXPECT_EQ(c.codigo, 0);
    EXPECT_EQ(c.tpIntegra, 0);
}

// Types 11 and 12 have codes of their own, and 20, 22 and 25 share code 2. The rest, including
// neighbours such as 19 and 26, negatives and text that is no number, give 1.
TEST(Cartao, CodigoTipoCartao)
{
    const struct {
        const char* tipo;
        int codigo;
    } casos[] = {
        {"11", 3}, {"12", 4}, {"20", 2}, {"22", 2}, {"25", 2}, {"10", 1},
        {"19", 1}, {"26", 1}, {"abc", 1}, {"", 1}, {"-1", 1},
    };
    for (const auto& c : casos) EXPECT_EQ(cartaoDoTipo(c.tipo).getCodigoTipoCartao(), c.codigo) << c.tipo;
}

TEST(Cartao, TipoPagamentoDoTipoRetornado)
{
    const struct {
        const char* tipo;
        const char* texto;
    } casos[] = {
        {"abc", "Crédito Vencimento"}, {"", "Crédito Vencimento"}, {"10", "Crédito Vencimento"},
        {"11", "Parc. Loja"},          {"12", "Parc. ADM"},        {"20", "Débito"},
        {"22", "Débito"},              {"25", "Débito"},           {"26", "Crédito Vencimento"},
        {"13", "Crédito Vencimento"},
    };
    // The result depends on the type text alone, so no card is needed; anything outside the listed
    // types falls back to the same kind as "10".
    for (const auto& c : casos)
        EXPECT_EQ(TCartao::getTipoPagamentoCartao(QString::fromLatin1(c.tipo)), QString::fromUtf8(c.texto)) << c.tipo;
}

// "0" and "00" give the same text, so leading zeros do not matter to the lookup.
TEST(Cartao, DescricaoTipoTransacao)
{
    const struct {
        const char* tipo;
        const char* texto;
    } casos[] = {
        {"0", "Administrativas – Outras (Reimpressão, Iniciação de Terminal etc.)"},
        {"00", "Administrativas – Outras (Reimpressão, Iniciação de Terminal etc.)"},
        {"1", "Administrativa – Fechamento/Transmissão de Lote"},
        {"11", "Cartão de Crédito Parcelado pelo Estabelecimento"},
        {"22", "Cartão de Débito Parcelada"},
        {"25", "Cartão de Débito Pré-Datado sem Garantia"},
        {"50", "Convênio"},
        {"71", "Garantia de Cheque"},
        {"99", "Outras"},
        // not in the table, or no number: the card's payment kind
        {"14", "Parc. ADM"},
        {"98", "Parc. ADM"},
        {"", "Parc. ADM"},
        {"x1", "Parc. ADM"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cartaoDoTipo(c.tipo).DescricaoTipoTransacao(), QString::fromUtf8(c.texto)) << c.tipo;
}

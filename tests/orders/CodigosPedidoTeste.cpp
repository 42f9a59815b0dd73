/*
 * Checks the payment methods' lookups against literal tables: from a position in the list to a
 * code, from a code to the list's entry, and from a code to the name on the receipt. The lookups
 * are called directly, with no database or fixture, so the tests share no state and can run in any
 * order.
 */
#include "orders/CodigosPedido.h"

#include <gtest/gtest.h>

namespace {

TEST(CodigosPedido, FormaDePagamentoPeloIndiceDaLista)
{
    const struct {
        int indice;
        const char* codigo;
        const char* entrada;
    } casos[] = {
        {1, "DI", "DINHEIRO"},       {2, "CR", "CRÉDITO"},         {3, "DE", "DÉBITO"},
        {4, "BD", "BANESE DEBITO"},  {5, "BC", "BANESE CREDITO"},  {6, "ED", "ELO DEBITO"},
        {7, "EC", "ELO CREDITO"},    {8, "HC", "HIPER CARD"},      {9, "MD", "MASTER DEBITO"},
        {10, "MC", "MASTER CREDITO"}, {11, "VD", "VISA DEBITO"},   {12, "VC", "VISA CREDITO"},
    };
    const QStringList entradas = FormaPgto::entradas();
    // Twelve methods and the empty entry at 0. ASSERT stops the test before at() is called past
    // the end of a shorter list.
    ASSERT_EQ(entradas.size(), 13);
    EXPECT_TRUE(entradas.at(0).isEmpty());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        const QString codigo = QString::fromUtf8(c.codigo);
        const QString entrada = QString::fromUtf8(c.entrada);
        EXPECT_EQ(FormaPgto::codigo(c.indice), codigo);
        EXPECT_EQ(entradas.at(c.indice), entrada);
        EXPECT_EQ(FormaPgto::entrada(codigo), entrada);
    }
}

TEST(CodigosPedido, SemFormaDePagamento)
{
    // Index 0 is the empty entry, -1 is what a Qt combo box gives with nothing selected, and 13 is
    // one past the last method.
    for (int indice : {0, -1, 13}) EXPECT_TRUE(FormaPgto::codigo(indice).isEmpty()) << indice;
    // Codes match whole and in upper case only, and an entry's text is not taken for a code.
    for (const char* codigo : {"", "XX", "di", "DINHEIRO"})
        EXPECT_TRUE(FormaPgto::entrada(QString::fromUtf8(codigo)).isEmpty()) << codigo;
}

// The receipt prints the list's names, except credit without its accent;
// debit keeps its accent.
TEST(CodigosPedido, NomeDaFormaDePagamentoNoRecibo)
{
    // An unknown or lower-case code gives an empty name, not the code itself.
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"DI", "DINHEIRO"},       {"CR", "CREDITO"},        {"DE", "DÉBITO"},      {"BD", "BANESE DEBITO"},
        {"BC", "BANESE CREDITO"}, {"ED", "ELO DEBITO"},     {"EC", "ELO CREDITO"}, {"HC", "HIPER CARD"},
        {"MD", "MASTER DEBITO"},  {"MC", "MASTER CREDITO"}, {"VD", "VISA DEBITO"}, {"VC", "VISA CREDITO"},
        {"", ""},                 {"XX", ""},               {"cr", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormaPgto::nomeNoRecibo(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.nome)) << c.codigo;
}

}  // namespace

// Texts cut to the width their column declares, without a database.
#include "schema/LarguraColuna.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(LarguraColuna, CortaNaLarguraDoDescritor)
{
    const QString rosto = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    EXPECT_EQ(cortaParaColuna(QStringLiteral("Pessoa"), QStringLiteral("nmPessoa"), QString(45, u'a')),
              QString(40, u'a'));
    EXPECT_EQ(cortaParaColuna(QStringLiteral("Telefone"), QStringLiteral("nrDDD"), QStringLiteral("013")),
              QStringLiteral("01"));
    // names as the statements write them, in any case
    EXPECT_EQ(cortaParaColuna(QStringLiteral("PESSOA"), QStringLiteral("NMPESSOA"), QString(39, u'a') + rosto + u'b'),
              QString(39, u'a') + rosto);
    EXPECT_EQ(cortaParaColuna(QStringLiteral("P_Juridica"), QStringLiteral("nmRazao"), QStringLiteral("Pizzas Ltda")),
              QStringLiteral("Pizzas Ltda"));
}

TEST(LarguraColuna, ColunaSemLarguraDeclaradaEErroDoPrograma)
{
    const struct {
        const char* tabela;
        const char* coluna;
    } casos[] = {
        {"Pessoa", "nmPesoa"},    // no such column
        {"Pesoa", "nmPessoa"},    // no such table
        {"Pessoa", "cdPessoa"},   // not text
        {"Pessoa", "dsMemo"},     // text without a width
    };
    for (const auto& c : casos)
        EXPECT_THROW(cortaParaColuna(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), QStringLiteral("x")),
                     std::logic_error)
            << c.tabela << '.' << c.coluna;
}

}  // namespace

// What each exit rule of the configuration window makes of a text, and
// which rules refuse a text that is not a number instead of counting it 0.
#include "admin/RegrasCamposConfiguracao.h"

#include <gtest/gtest.h>

// Runs a table of typed texts through TextoSaidaConfiguracao, one rule per row, and compares the
// text given back. An empty optional means the rule refused the text. Rows of neighbouring rules
// differ mainly in how they treat blank and non-numeric input.
TEST(RegrasCamposConfiguracao, TextoAoSair)
{
    using R = SaidaConfiguracao;
    struct Caso {
        R regra;
        const char* digitado;
        const char* mostrado;  // nullptr: refused, the text kept
    };
    // Padding adds zeros but does not cut: Aidf drops the slash of "12345/" and fills to nine
    // digits, while "1234" under TresDigitos stays whole. Acrescimo rounds 12,345 to 12,35.
    const Caso casos[] = {
        {R::DuasCasas, "1,5", "1,50"},        {R::DuasCasas, "-", nullptr},
        {R::DuasCasas, "2,,5", nullptr},      {R::DuasCasas, "", nullptr},
        {R::DuasCasasVazioZero, " ", "0,00"}, {R::DuasCasasVazioZero, "1,2,3", nullptr},
        {R::CopiasCartao, " ", "1"},          {R::CopiasCartao, "0", "1"},
        {R::CopiasCartao, "-", nullptr},      {R::Aidf, "12345/", "000012345"},
        {R::Aidf, "/", nullptr},              {R::Acrescimo, "0", "0,00"},
        {R::Acrescimo, "12,345", "12,35"},    {R::NaoNegativo, "-3", "0,00"},
        {R::NaoNegativo, "x", "0,00"},        {R::NaoNegativo, "7,5", "7,50"},
        {R::ZeroSeInvalido, "1,5", "1,50"},   {R::CasasQuantidade, "3", "3"},
        {R::CasasQuantidade, "", "2"},        {R::CasasPreco, "7", "7"},
        {R::SeteDigitos, "", "0000000"},      {R::SeteDigitos, "*", nullptr},
        {R::SeteDigitosSemFalha, "*", "0000000"}, {R::SeteDigitosSemFalha, "12345678", "12345678"},
        {R::CincoDigitos, "-", nullptr},      {R::TresDigitos, " ", "000"},
        {R::TresDigitos, "1234", "1234"},     {R::TresDigitos, "-", nullptr},
    };
    for (const Caso& c : casos) {
        const std::optional<QString> r = TextoSaidaConfiguracao(c.regra, QString::fromLatin1(c.digitado));
        if (c.mostrado) {
            // ASSERT and not EXPECT, because the next line dereferences the optional; a wrong
            // refusal therefore ends the loop, and the rows after it go untested.
            ASSERT_TRUE(r) << int(c.regra) << " '" << c.digitado << "'";
            EXPECT_EQ(*r, QString::fromLatin1(c.mostrado)) << int(c.regra) << " '" << c.digitado << "'";
        } else {
            EXPECT_FALSE(r) << int(c.regra) << " '" << c.digitado << "'";
        }
    }
}

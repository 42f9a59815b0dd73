/*
 * Checks the money type's rounding, formatting, parsing and arithmetic by comparing results as
 * text or as decimos(), a count of ten-thousandths in which 1.234,56 is 12345600. Values enter
 * through deSql, which takes a decimal dot, or through deTexto, which takes pt-BR text with a
 * decimal comma. The rounding cases run through one parameterised test, and the rest are
 * independent tests with no shared state. Decimal ties such as 1.005 are used on purpose, since a
 * binary double cannot hold them exactly.
 */
#include "platform/Erros.h"
#include "platform/Moeda.h"

#include <gtest/gtest.h>

namespace {

// One rounding case: the input in SQL form, the number of places, the tie rule, and the pt-BR text
// expected.
struct CasoArredonda {
    const char* entrada;
    int casas;
    Moeda::Arredonda modo;
    const char* esperado;
};

class MoedaArredonda : public ::testing::TestWithParam<CasoArredonda> {};

TEST_P(MoedaArredonda, ArredondaComoOsRelatoriosEsperam)
{
    const auto& c = GetParam();
    // Rounding and formatting use the same number of places, so formata has no digits left to
    // round and the text shows what the chosen mode did.
    EXPECT_EQ(Moeda::deSql(QString::fromLatin1(c.entrada)).arredondado(c.casas, c.modo).formata(c.casas),
              QString::fromUtf8(c.esperado));
}

// MeioAcima sends a tie away from zero, so -1.005 gives -1,01. MeioPar sends it to the even digit,
// so 2.665 gives 2,66 but 2.675 gives 2,68, and 12.5 gives 12. The 9.995 case makes the carry run
// through into a new whole digit.
INSTANTIATE_TEST_SUITE_P(
    Casos, MoedaArredonda,
    ::testing::Values(CasoArredonda{"1.005", 2, Moeda::Arredonda::MeioAcima, "1,01"},
                      CasoArredonda{"-1.005", 2, Moeda::Arredonda::MeioAcima, "-1,01"},
                      CasoArredonda{"2.675", 2, Moeda::Arredonda::MeioAcima, "2,68"},
                      CasoArredonda{"2.665", 2, Moeda::Arredonda::MeioPar, "2,66"},
                      CasoArredonda{"2.675", 2, Moeda::Arredonda::MeioPar, "2,68"},
                      CasoArredonda{"-2.665", 2, Moeda::Arredonda::MeioPar, "-2,66"},
                      CasoArredonda{"0.0049", 2, Moeda::Arredonda::MeioAcima, "0,00"},
                      CasoArredonda{"9.995", 2, Moeda::Arredonda::MeioAcima, "10,00"},
                      CasoArredonda{"12.5", 0, Moeda::Arredonda::MeioAcima, "13"},
                      CasoArredonda{"12.5", 0, Moeda::Arredonda::MeioPar, "12"}));

TEST(Moeda, FormataComVirgulaEMilhares)
{
    EXPECT_EQ(Moeda::deSql(QStringLiteral("1234.5")).formata(2), QStringLiteral("1.234,50"));
    EXPECT_EQ(Moeda::deSql(QStringLiteral("1234.5")).formata(2, false), QStringLiteral("1234,50"));
    EXPECT_EQ(Moeda::deSql(QStringLiteral("-1234567.891")).formata(2), QStringLiteral("-1.234.567,89"));
    // A default-constructed value is zero and formats as such.
    EXPECT_EQ(Moeda().formata(2), QStringLiteral("0,00"));
    EXPECT_EQ(Moeda::deSql(QStringLiteral("0.5")).formata(3), QStringLiteral("0,500"));
}

TEST(Moeda, LeTextoDigitadoEmPtBr)
{
    EXPECT_EQ(Moeda::deTexto(QStringLiteral("1.234,56")).decimos(), 12345600);
    EXPECT_EQ(Moeda::deTexto(QStringLiteral("R$ 10,00")).decimos(), 100000);
    EXPECT_EQ(Moeda::deTexto(QStringLiteral("-0,5")).decimos(), -5000);
    // With four digits after it, a lone dot is read as the decimal point; the next case has three
    // digits and is read as 1234.
    EXPECT_EQ(Moeda::deTexto(QStringLiteral("1234.5678")).decimos(), 12345678);
    EXPECT_EQ(Moeda::deTexto(QStringLiteral("1.234")).decimos(), 12340000);  // dot groups thousands
    EXPECT_THROW(Moeda::deTexto(QStringLiteral("12a")), Erro);
    EXPECT_THROW(Moeda::deTexto(QString()), Erro);
    EXPECT_THROW(Moeda::deTexto(QStringLiteral("1,2,3")), Erro);
}

TEST(Moeda, AritmeticaExata)
{
    // ten times 0.1 is exactly 1, which a double does not give
    Moeda soma;
    for (int i = 0; i < 10; ++i) soma += Moeda::deSql(QStringLiteral("0.1"));
    EXPECT_EQ(soma, Moeda::inteiro(1));

    // 10 / 3 is cut to four places, 3.3333, hence 33333 ten-thousandths.
    EXPECT_EQ(Moeda::deSql(QStringLiteral("10")).divide(3).decimos(), 33333);
    EXPECT_EQ(Moeda::deSql(QStringLiteral("200")).percentual(Moeda::deSql(QStringLiteral("12.5"))),
              Moeda::deSql(QStringLiteral("25")));
    // 3.50 x 0.333 is exactly 1.1655, which just fits the four places, so nothing is rounded here.
    EXPECT_EQ(Moeda::deSql(QStringLiteral("3.50")).vezes(Moeda::deSql(QStringLiteral("0.333"))).paraSql(),
              QStringLiteral("1.1655"));
    EXPECT_THROW(Moeda::inteiro(1).divide(0), Erro);
}

TEST(Moeda, VezesUmRealArredondaUmaVezSo)
{
    const auto m = [](const char* t) { return Moeda::deSql(QString::fromLatin1(t)); };
    EXPECT_EQ(m("33.33").vezesReal(0.15, 2), m("5.00"));   // 4,9995
    // Without a number of places the result keeps up to four decimals, as the 1.1655 below shows.
    EXPECT_EQ(m("10").vezesReal(0.1), m("1"));
    EXPECT_EQ(m("3.50").vezesReal(0.333), m("1.1655"));
    EXPECT_EQ(m("10").vezesReal(0.12345, 3), m("1.235"));  // 1,2345: the half goes up
    EXPECT_EQ(m("-1").vezesReal(0.015, 2), m("-0.02"));    // and away from zero below it
    // 0,044951 once at two decimals; through four decimals first it would be 0,0450 and then 0,05
    EXPECT_EQ(m("1").vezesReal(0.044951, 2), m("0.04"));
    // Multiplying by 1 leaves the tie 2.665 untouched, so the result depends on the mode alone:
    // half to even gives 2.66.
    EXPECT_EQ(m("2.665").vezesReal(1, 2, Moeda::Arredonda::MeioPar), m("2.66"));
}

TEST(Moeda, TextoSqlExato)
{
    EXPECT_EQ(Moeda::deSql(QStringLiteral("-0.0001")).paraSql(), QStringLiteral("-0.0001"));
    EXPECT_EQ(Moeda::deSql(QStringLiteral("99999999999.9999")).paraSql(), QStringLiteral("99999999999.9999"));
    // The double nearest to 2.675 lies slightly below it, yet the conversion must land on 26750
    // exactly.
    EXPECT_EQ(Moeda::deDouble(2.675).decimos(), 26750);
    EXPECT_THROW(Moeda::deSql(QStringLiteral("1,5")), Erro);
}

}  // namespace

// The store facade's text and tax-code routines.
#include "domain/NEGLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

// One to nine places give as many zeros, and ten gives nine as well. Zero, negative numbers and
// eleven fall back to two places.
TEST(NEGLojaUtilitarios, DisplayFormat)
{
    const struct {
        int casas;
        const char* mascara;
    } casos[] = {
        {0, "0.00"}, {1, "0.0"}, {2, "0.00"}, {3, "0.000"}, {4, "0.0000"}, {5, "0.00000"}, {8, "0.00000000"},
        {9, "0.000000000"}, {10, "0.000000000"}, {11, "0.00"}, {-1, "0.00"},
    };
    for (const auto& c : casos) EXPECT_EQ(TNEGLoja::displayFormat(c.casas), QLatin1String(c.mascara)) << c.casas;
}

// The text is trimmed and gets the same padding on both sides, so the result can miss the width by
// one: ABC in 10 gets four blanks each side and makes 11 characters, ABCD in 9 gets two each side
// and makes 8.
TEST(NEGLojaUtilitarios, Centralizar)
{
    const QString quatro(4, u' ');
    const struct {
        const char* texto;
        int largura;
        QString esperado;
    } casos[] = {
        {" ABC ", 10, quatro + QStringLiteral("ABC") + quatro},  // odd length in an even width: 11 characters
        {"AB", 10, quatro + QStringLiteral("AB") + quatro},
        {"ABCD", 9, QStringLiteral("  ABCD  ")},
        {"  PIZZARIA BELLA NAPOLI  ", 10, QStringLiteral("PIZZARIA BELLA NAPOLI")},  // longer: trimmed, unpadded
        {"ABCDEFGHIJ", 10, QStringLiteral("ABCDEFGHIJ")},
        {"", 6, QStringLiteral("      ")},
        {"X", 0, QStringLiteral("X")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TNEGLoja::Centralizar(QString::fromUtf8(c.texto), c.largura), c.esperado)
            << '"' << c.texto << "\" em " << c.largura;
    EXPECT_EQ(TNEGLoja::Centralizar(QStringLiteral(" ABC "), 10).size(), 11);
}

// Cuts the text into pieces of the given width, the last one shorter if need be: 25 characters in
// tens give 10, 10 and 5. An exact multiple adds no empty piece, and a width below one, which
// could never advance, throws.
TEST(NEGLojaUtilitarios, ConverterStringToList)
{
    const QString texto25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(TNEGLoja::converterStringToList(texto25, 10),
              (QStringList{QStringLiteral("ABCDEFGHIJ"), QStringLiteral("KLMNOPQRST"), QStringLiteral("UVWXY")}));
    EXPECT_EQ(TNEGLoja::converterStringToList(texto25.left(20), 10),
              (QStringList{QStringLiteral("ABCDEFGHIJ"), QStringLiteral("KLMNOPQRST")}));
    EXPECT_EQ(TNEGLoja::converterStringToList(QStringLiteral("AB"), 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(TNEGLoja::converterStringToList(QStringLiteral("ABC"), 40), QStringList{QStringLiteral("ABC")});
    EXPECT_TRUE(TNEGLoja::converterStringToList(QString(), 10).isEmpty());
    for (int largura : {0, -3}) EXPECT_THROW(TNEGLoja::converterStringToList(texto25, largura), Erro) << largura;
}

// Fields count from 1 and lose their outer blanks. A field past the end and an empty field both
// give an empty string, so callers cannot tell them apart.
TEST(NEGLojaUtilitarios, CopyCampo)
{
    EXPECT_EQ(TNEGLoja::copy_campo(QStringLiteral("a | b | c"), QStringLiteral("|"), 2), QStringLiteral("b"));
    EXPECT_EQ(TNEGLoja::copy_campo(QStringLiteral("a | b | c"), QStringLiteral("|"), 3), QStringLiteral("c"));
    EXPECT_EQ(TNEGLoja::copy_campo(QStringLiteral("a | b | c"), QStringLiteral("|"), 4), QString());
    EXPECT_EQ(TNEGLoja::copy_campo(QStringLiteral("12;;x"), QStringLiteral(";"), 2), QString());
}

// The length matters as well as the digits: 60 counts only as the end of a three-digit code, after
// any of the first digits tried here, so 60 alone and 0600 are refused while the four-digit 0500
// is accepted.
TEST(NEGLojaUtilitarios, IsCstRetencaoIcms)
{
    const struct {
        const char* cst;
        bool retencao;
    } casos[] = {
        {"060", true}, {"160", true}, {"0500", true}, {"260", true},
        {"010", false}, {"", false}, {"0X0", false}, {"60", false}, {"0", false}, {"0600", false}, {"070", false},
    };
    for (const auto& c : casos) EXPECT_EQ(TNEGLoja::isCstRetencaoIcms(QLatin1String(c.cst)), c.retencao) << c.cst;
}

}  // namespace

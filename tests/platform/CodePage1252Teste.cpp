/*
 * Checks the conversion between Unicode text and code page 1252 both ways: all 256 bytes survive a
 * round trip, and a character outside the page becomes a plain letter or a question mark.
 */
#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

TEST(CodePage1252, CadaByteVoltaComoEra)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    EXPECT_EQ(CodePage1252::codifica(CodePage1252::decodifica(todos)), todos);
}

TEST(CodePage1252, CaracteresDaFaixaAlta)
{
    struct Caso {
        const char16_t* texto;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {u"Pão à moda", QByteArray("P\xE3o \xE0 moda")},
        {u"€ “aspas” – Œ ™", QByteArray("\x80 \x93" "aspas\x94 \x96 \x8C \x99")},
        {u"ÿ Ÿ", QByteArray("\xFF \x9F")},
        // no byte of its own: the plain letter, else "?"
        {u"Āă Ł", QByteArray("Aa ?")},
        {u"中文", QByteArray("??")},
        {u"a😀b", QByteArray("a?b")},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf16(c.texto);
        EXPECT_EQ(CodePage1252::codifica(texto), c.bytes) << texto.toStdString();
    }
    // Byte 81 has no character in the page and decodes to U+0081; keeping it distinct is what lets
    // the round trip above hold.
    EXPECT_EQ(CodePage1252::decodifica(QByteArray("\x80\x8A\x81")), QStringLiteral("€Š\u0081"));
    EXPECT_EQ(CodePage1252::normaliza(QStringLiteral("Ā€")), QStringLiteral("A€"));
}

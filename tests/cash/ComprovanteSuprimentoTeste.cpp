// The withdrawal voucher's text: the reason in pieces of 26 characters, only
// the pieces that have something in them, nothing past the 104th character.
#include "cash/ComprovanteSuprimento.h"

#include <QStringList>
#include <gtest/gtest.h>

// Each case gives a reason length and the number of lines it must take. An empty reason still
// takes one line, 53 characters make 26 + 26 + 1 and so three, and 140 print as many as 104.
TEST(ComprovanteSuprimento, MotivoEmPedacosDeVinteESeis)
{
    const struct {
        int tamanho;
        int linhasDoMotivo;
    } casos[] = {{0, 1}, {26, 1}, {27, 2}, {52, 2}, {53, 3}, {79, 4}, {104, 4}, {140, 4}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        QString motivo;
        // The digits repeat every 10 characters, so the pieces start with 0, 6, 2 and 8; a piece
        // lost or out of order changes the joined text.
        for (int i = 0; i < c.tamanho; ++i) motivo.append(QChar(u'0' + i % 10));
        const QString texto = ImprimeSuprimentoSangria(motivo, QStringLiteral("Sangria Retaguarda Cheque"),
                                                       QStringLiteral("1.200,00"), QStringLiteral("JOAO"),
                                                       QStringLiteral("01/02/2026"));
        ASSERT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
        // Dropping the last CR LF keeps split from adding an empty item that would upset the count
        // of 21 fixed lines.
        const QStringList linhas = texto.chopped(2).split(QStringLiteral("\r\n"));
        ASSERT_EQ(linhas.size(), 21 + c.linhasDoMotivo);
        EXPECT_EQ(linhas[4], QStringLiteral("TIPO......: Sangria Retaguarda Cheque"));
        EXPECT_EQ(linhas[5], QStringLiteral("OPERADOR..: JOAO"));
        // Labels such as "OPERADOR..: " are 12 characters wide, so the reason starts at column 12,
        // and its further lines are indented by as many spaces.
        QString impresso = linhas[6].mid(12);
        for (int i = 1; i < c.linhasDoMotivo; ++i) {
            EXPECT_TRUE(linhas[6 + i].startsWith(QString(12, u' ')));
            impresso += linhas[6 + i].mid(12);
        }
        EXPECT_EQ(impresso, motivo.left(104));
        // The lines after the reason move down with it: a three-line reason fills 6 to 8 and
        // leaves VALOR at 9.
        EXPECT_EQ(linhas[6 + c.linhasDoMotivo], QStringLiteral("VALOR.....: 1.200,00"));
        EXPECT_EQ(linhas[7 + c.linhasDoMotivo], QStringLiteral("DATA......: 01/02/2026"));
        for (const QString& l : linhas) EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r'));
    }
}

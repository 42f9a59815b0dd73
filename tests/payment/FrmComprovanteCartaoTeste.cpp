/*
 * Checks the window that shows a card receipt taken from a terminal's answer file.
 * linhasComprovante picks the receipt fields out of the text and cuts each to its printable part,
 * and the window puts the result in its memo. The first test goes through a real file; the second
 * calls the parser directly with irregular lines.
 */
#include "payment/FrmComprovanteCartao.h"
#include "platform/CodePage1252.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A terminal answer line: the field, " = " and the quoted text.
QString linhaResposta(const QString& campo, const QString& texto)
{
    return campo + QStringLiteral(" = \"") + texto + QStringLiteral("\"");
}

// Pads with dots to exactly 40 characters, the widest text the parser keeps, so the closing quote
// falls outside the cut.
QString textoDe40(int n)
{
    return QStringLiteral("COMPROVANTE LINHA %1 ÇÃ").arg(n).leftJustified(40, u'.');
}

}  // namespace

TEST(FrmComprovanteCartao, SoAsLinhasDoComprovante)
{
    QTemporaryDir pasta;
    // This field and 030-000 surround the receipt lines and must not reach the memo.
    QStringList linhas{linhaResposta(QStringLiteral("028-000"), QStringLiteral("6"))};
    QStringList esperadas;
    for (int i = 0; i <= 5; ++i) {
        linhas << linhaResposta(QStringLiteral("029-00%1").arg(i), textoDe40(i));
        esperadas << textoDe40(i);
    }
    linhas << linhaResposta(QStringLiteral("030-000"), QStringLiteral("APROVADA"));
    const QString caminho = pasta.filePath(QStringLiteral("Resposta.001"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is written in code page 1252 with CRLF, so the accented letters come back intact
    // only if the window decodes it the same way.
    f.write(CodePage1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.close();

    TfrmComprovanteCartao janela(nullptr, caminho);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Comprovante do pagamento"));
    EXPECT_EQ(janela.memo->toPlainText().split(u'\n'), esperadas);
    EXPECT_TRUE(janela.btnNao->isDefault());
    EXPECT_EQ(janela.btnNao->text(), QStringLiteral("Fechar"));
}

TEST(FrmComprovanteCartao, CamposDoComprovanteRecortados)
{
    const QString longa = QStringLiteral("715-002 = \"") + QString(45, u'X') + QStringLiteral("\"");
    // The text starts after 11 characters, the length of the field, " = " and the opening quote,
    // and runs for at most 40. A short text therefore keeps its closing quote, 45 characters
    // become 40, and a line shorter than the prefix gives an empty entry. The 729 field is
    // skipped.
    const QStringList linhas = TfrmComprovanteCartao::linhasComprovante(
        QStringLiteral("713-000 = \"VIA CLIENTE\"\n") + longa + QStringLiteral("\n0290 curta\n729-000 = \"X\""));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("VIA CLIENTE\""), QString(40, u'X'), QString()}));
}

TEST(FrmComprovanteCartao, ArquivoAusenteMemoVazio)
{
    QTemporaryDir pasta;
    // A missing file leaves the window usable with an empty memo.
    TfrmComprovanteCartao janela(nullptr, pasta.filePath(QStringLiteral("nao-existe")));
    EXPECT_TRUE(janela.memo->toPlainText().isEmpty());
}

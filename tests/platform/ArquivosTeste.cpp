/*
 * Checks file-name lookup and text writing against real files in a temporary folder. Results are
 * compared as raw bytes or as full paths, so no decoding on the way back can hide a wrong code
 * page or line ending. A test starts from an empty folder, which is removed with the fixture.
 */
#include "platform/Arquivos.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ArquivosTeste : public ::testing::Test {
protected:
    QString caminho(const QString& nome) const { return QDir(m_dir.path()).filePath(nome); }
    void escreve(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(caminho(nome));
        // ASSERT_TRUE needs a void function and on failure leaves only this helper; the calling
        // test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray conteudo(const QString& nome) const
    {
        QFile f(caminho(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(ArquivosTeste, LocalizaSemConsiderarMaiusculas)
{
    escreve(QStringLiteral("PRINT.BAT"), "a");
    // Two names that differ only in case, which takes a case-sensitive file system.
    escreve(QStringLiteral("Texto.txt"), "b");
    escreve(QStringLiteral("texto.txt"), "c");
    EXPECT_EQ(Arquivos::localiza(caminho(QStringLiteral("Print.bat"))), caminho(QStringLiteral("PRINT.BAT")));
    // the exact spelling wins over another one
    EXPECT_EQ(Arquivos::localiza(caminho(QStringLiteral("texto.txt"))), caminho(QStringLiteral("texto.txt")));
    // Nothing matches, so the path comes back as asked, not empty.
    EXPECT_EQ(Arquivos::localiza(caminho(QStringLiteral("Falta.bat"))), caminho(QStringLiteral("Falta.bat")));
}

// The code page, CR LF at every line end whatever the text used, one more
// CR LF after the text, and the file's former content gone.
TEST_F(ArquivosTeste, TextoNaPaginaDaEstacaoComCrLf)
{
    // Longer than the new text, so leftover x bytes would show if the file weren't cut.
    escreve(QStringLiteral("Texto.txt"), QByteArray(500, 'x'));
    Arquivos::gravaTextoEstacao(caminho(QStringLiteral("Texto.txt")),
                                QStringLiteral("Observações:\nlinha 2\r\n\r\nfim \x1bm"));
    // The literal is split after \xF5 because the e that follows is a hex digit and would join the
    // escape.
    EXPECT_EQ(conteudo(QStringLiteral("Texto.txt")),
              QByteArray("Observa\xE7\xF5" "es:\r\nlinha 2\r\n\r\nfim \x1bm\r\n"));

    Arquivos::gravaTextoEstacao(caminho(QStringLiteral("Novo.txt")), QString());
    EXPECT_EQ(conteudo(QStringLiteral("Novo.txt")), QByteArray("\r\n"));
}

TEST_F(ArquivosTeste, ArquivoQueNaoSeGravaEhErroComSeuNome)
{
    // A folder already holding the name makes the write fail whatever the user's permissions.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Texto.txt")));
    try {
        Arquivos::gravaTextoEstacao(caminho(QStringLiteral("Texto.txt")), QStringLiteral("a"));
        ADD_FAILURE() << "a folder was written as a file";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ")
                                             .arg(caminho(QStringLiteral("Texto.txt")))))
            << e.what();
    }
}

}  // namespace

#include "fixtures/PastaPrograma.h"
#include "platform/ScriptsLoja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ScriptsLojaTeste : public ::testing::Test {
protected:
    void escreve(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(m_pasta.arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The file once it exists (scripts write under a hidden name and rename
    // it), or empty when it never came.
    QByteArray espera(const QString& nome) const
    {
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(m_pasta.arquivo(nome)); }, 60000)) return {};
        QFile f(m_pasta.arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PastaPrograma m_pasta;
};

TEST_F(ScriptsLojaTeste, AchadoSemConsiderarMaiusculasNaPastaDoPrograma)
{
    escreve(QStringLiteral("print_bar.BAT"), "true\n");
    QDir(m_pasta.caminho()).mkdir(QStringLiteral("Print2.bat"));
    EXPECT_EQ(ScriptsLoja::localiza(QStringLiteral("Print_BAR.bat")), m_pasta.arquivo(QStringLiteral("print_bar.BAT")));
    EXPECT_TRUE(ScriptsLoja::localiza(QStringLiteral("Print.bat")).isEmpty());
    EXPECT_TRUE(ScriptsLoja::localiza(QStringLiteral("Print2.bat")).isEmpty());  // a folder is no script
}

// The shell runs the script in the program's folder, without arguments, and
// the caller does not wait for it to end: the script answers only once the
// test, back from the start, lets it.
TEST_F(ScriptsLojaTeste, IniciaNaPastaDoProgramaSemArgumentosESemEsperar)
{
    escreve(QStringLiteral("PRINT.BAT"),
            "printf '%s|%s' \"$(pwd)\" \"$#\" > .saida\n"
            "i=0; while [ ! -e libera ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
            "mv .saida saida\n");
    ASSERT_TRUE(ScriptsLoja::inicia(QStringLiteral("Print.bat")));
    EXPECT_FALSE(QFileInfo::exists(m_pasta.arquivo(QStringLiteral("saida"))));
    escreve(QStringLiteral("libera"), {});
    const QList<QByteArray> saida = espera(QStringLiteral("saida")).split('|');
    ASSERT_EQ(saida.size(), 2);
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(saida[0])).canonicalFilePath(),
              QFileInfo(m_pasta.caminho()).canonicalFilePath());
    EXPECT_EQ(saida[1], "0");
}

TEST_F(ScriptsLojaTeste, ScriptQueFaltaNaoInicia)
{
    EXPECT_FALSE(ScriptsLoja::inicia(QStringLiteral("Print.bat")));
}

// The folder's name reaches the shell as a value, never as part of a command.
TEST_F(ScriptsLojaTeste, PastaComAspasEEspacosNoNome)
{
    const QString estranha = m_pasta.arquivo(QStringLiteral("a \"pasta\" d'ele $(touch invadido) `x`"));
    ASSERT_TRUE(QDir().mkpath(estranha));
    const QByteArray antes = qgetenv("VESK_PASTA");
    qputenv("VESK_PASTA", estranha.toLocal8Bit());
    QFile f(QDir(estranha).filePath(QStringLiteral("Print.bat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pwd > ../.saida; mv ../.saida ../saida\n");
    f.close();
    const bool iniciou = ScriptsLoja::inicia(QStringLiteral("Print.bat"));
    qputenv("VESK_PASTA", antes);
    ASSERT_TRUE(iniciou);
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(espera(QStringLiteral("saida")).trimmed())).canonicalFilePath(),
              QFileInfo(estranha).canonicalFilePath());
    EXPECT_FALSE(QFileInfo::exists(m_pasta.arquivo(QStringLiteral("invadido"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(estranha).filePath(QStringLiteral("invadido"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("invadido")));
}

}  // namespace

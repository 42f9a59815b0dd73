#include "fixtures/PastaPrograma.h"
#include "platform/ScriptsLoja.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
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
    // it), or empty after five seconds.
    QByteArray espera(const QString& nome) const
    {
        QDeadlineTimer prazo(5000);
        while (!QFileInfo::exists(m_pasta.arquivo(nome)) && !prazo.hasExpired()) QThread::msleep(10);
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
// the caller does not wait for it to end.
TEST_F(ScriptsLojaTeste, IniciaNaPastaDoProgramaSemArgumentosESemEsperar)
{
    escreve(QStringLiteral("PRINT.BAT"), "printf '%s|%s' \"$(pwd)\" \"$#\" > .saida; sleep 1; mv .saida saida\n");
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(ScriptsLoja::inicia(QStringLiteral("Print.bat")));
    EXPECT_LT(relogio.elapsed(), 900);  // the script sleeps a second before it answers
    const QList<QByteArray> saida = espera(QStringLiteral("saida")).split('|');
    ASSERT_EQ(saida.size(), 2);
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(saida[0])).canonicalFilePath(),
              QFileInfo(m_pasta.caminho()).canonicalFilePath());
    EXPECT_EQ(saida[1], "0");
}

TEST_F(ScriptsLojaTeste, ScriptQueFaltaNaoInicia)
{
    EXPECT_FALSE(ScriptsLoja::inicia(QStringLiteral("Print.bat")));
    EXPECT_FALSE(ScriptsLoja::iniciaSemEsperar(QStringLiteral("Print.bat"), 1));
    escreve(QStringLiteral("Print.bat"), "true\n");
    EXPECT_FALSE(ScriptsLoja::iniciaSemEsperar(QStringLiteral("Print.bat"), 0));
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

// The starts asked without waiting: the caller goes on at once, the copies
// start in turn with the pause after each, and aguardaImpressoes returns only
// after the last pause.
TEST_F(ScriptsLojaTeste, SemEsperarAsCopiasIniciamEmOrdemComAPausa)
{
    const int antes = ScriptsLoja::pausaAposImpressao();
    ScriptsLoja::definePausaAposImpressao(300);
    escreve(QStringLiteral("Print.bat"), "date +%s%N >> copias\n");
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(ScriptsLoja::iniciaSemEsperar(QStringLiteral("Print.bat"), 2));
    EXPECT_LT(relogio.elapsed(), 300);
    ScriptsLoja::aguardaImpressoes();
    EXPECT_GE(relogio.elapsed(), 600);
    ScriptsLoja::definePausaAposImpressao(antes);
    // the second copy started a pause after the first
    QDeadlineTimer prazo(5000);
    QList<QByteArray> linhas;
    while (linhas.size() < 2 && !prazo.hasExpired()) {
        QThread::msleep(10);
        QFile f(m_pasta.arquivo(QStringLiteral("copias")));
        linhas = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().split('\n') : QList<QByteArray>();
    }
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_GE((linhas[1].toLongLong() - linhas[0].toLongLong()) / 1000000, 150);
}

TEST_F(ScriptsLojaTeste, AguardarSemImpressoesNaoEspera)
{
    QElapsedTimer relogio;
    relogio.start();
    ScriptsLoja::aguardaImpressoes();
    EXPECT_LT(relogio.elapsed(), 100);
}

TEST_F(ScriptsLojaTeste, PausaDeDoisSegundosQueOsTestesEncurtam)
{
    const int antes = ScriptsLoja::pausaAposImpressao();
    EXPECT_EQ(antes, 2000);
    ScriptsLoja::definePausaAposImpressao(150);
    QElapsedTimer relogio;
    relogio.start();
    ScriptsLoja::pausa();
    EXPECT_GE(relogio.elapsed(), 150);
    ScriptsLoja::definePausaAposImpressao(-5);
    EXPECT_EQ(ScriptsLoja::pausaAposImpressao(), 0);
    ScriptsLoja::definePausaAposImpressao(antes);
}

}  // namespace

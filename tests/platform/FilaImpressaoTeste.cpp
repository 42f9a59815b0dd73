#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "platform/FilaImpressao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class FilaImpressaoTeste : public ::testing::Test {
protected:
    FilaImpressaoTeste()
    {
        impressoras.instalaTodas();
        FilaImpressao::defineAviso([this](const QString& m) { avisos << m; });
    }
    ~FilaImpressaoTeste() override
    {
        // what the queue told reaches this test and no later one
        FilaImpressao::aguarda(ImpressorasTeste::kPrazoMs);
        QCoreApplication::sendPostedEvents();
        // a script the queue gave up on is ended here, and never outlives the test
        QFile f(pasta.arquivo(QStringLiteral("travado.pid")));
        if (f.open(QIODevice::ReadOnly)) ::kill(pid_t(f.readAll().trimmed().toLongLong()), SIGKILL);
        FilaImpressao::defineAviso({});
        FilaImpressao::defineLimiteDoScript(m_limiteAntes);
    }

    void imprime(const QString& texto, const QString& script, int copias = 1,
                 const QString& arquivo = QStringLiteral("Texto.txt"))
    {
        FilaImpressao::poe(FilaImpressao::prepara(texto, pasta.arquivo(arquivo)),
                           script.isEmpty() ? QString() : pasta.arquivo(script), copias);
    }
    QList<QByteArray> linhas(const QString& nome) const
    {
        return impressoras.conteudo(nome).trimmed().split('\n');
    }

    PastaPrograma pasta;
    ImpressorasTeste impressoras{pasta};
    QStringList avisos;

private:
    const int m_limiteAntes = FilaImpressao::limiteDoScript();
};

// Each copy's script runs in the program's folder with no arguments, and
// the next one starts only once it has ended and the pause after it is over.
TEST_F(FilaImpressaoTeste, CadaCopiaNaPastaDoProgramaDepoisDaPausaDaAnterior)
{
    impressoras.escreve(QStringLiteral("Print.bat"),
                        "date +%s%N >> inicios\nprintf '%s|%s\\n' \"$(pwd)\" \"$#\" >> onde\ndate +%s%N >> fins\n");
    FilaImpressao::definePausaAposImpressao(300);
    imprime(QStringLiteral("linha"), QStringLiteral("Print.bat"), 2);
    ASSERT_TRUE(FilaImpressao::aguarda(ImpressorasTeste::kPrazoMs));
    const QList<QByteArray> inicios = linhas(QStringLiteral("inicios"));
    const QList<QByteArray> fins = linhas(QStringLiteral("fins"));
    ASSERT_EQ(inicios.size(), 2);
    ASSERT_EQ(fins.size(), 2);
    EXPECT_GE((inicios[1].toLongLong() - fins[0].toLongLong()) / 1000000, 300);
    for (const QByteArray& l : linhas(QStringLiteral("onde"))) {
        const QList<QByteArray> campos = l.split('|');
        ASSERT_EQ(campos.size(), 2) << l.constData();
        EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(campos[0])).canonicalFilePath(),
                  QFileInfo(pasta.caminho()).canonicalFilePath());
        EXPECT_EQ(campos[1], "0");
    }
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), QByteArray("linha\r\n"));
    EXPECT_TRUE(avisos.isEmpty());
}

// A script that never ends holds the queue only up to the limit: the next
// print still prints, the one that hung is told by its name, and no text of
// the queue is left in the folder.
TEST_F(FilaImpressaoTeste, ScriptQueNaoTerminaEhAvisadoEAFilaSegue)
{
    FilaImpressao::defineLimiteDoScript(300);
    impressoras.escreve(QStringLiteral("Print_BAR.bat"), "echo $$ > travado.pid\nexec sleep 600\n");
    imprime(QStringLiteral("travada"), QStringLiteral("Print_BAR.bat"));
    imprime(QStringLiteral("seguinte"), QStringLiteral("Print.bat"));
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print.bat"));
    EXPECT_EQ(impressas[0].bytes, QByteArray("seguinte\r\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !avisos.isEmpty(); }, ImpressorasTeste::kPrazoMs));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("O script de impressão Print_BAR.bat não terminou em 0,3 segundos; a "
                                                 "fila de impressão seguiu sem ele.")});
    EXPECT_TRUE(QDir(pasta.caminho()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A text that can no longer be put in place when its turn comes (its file
// became a folder meanwhile) is told, and its script is not run on the text
// before it; the prints after it go on.
TEST_F(FilaImpressaoTeste, TextoQueNaoSePoeNoLugarNaoImprimeOAnterior)
{
    impressoras.escreve(QStringLiteral("Print2.bat"),
                        "i=0; while [ ! -e libera ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n");
    imprime(QStringLiteral("primeira"), QStringLiteral("Print2.bat"), 1, QStringLiteral("Texto2.txt"));
    imprime(QStringLiteral("segunda"), QStringLiteral("Print_BAR.bat"));
    imprime(QStringLiteral("terceira"), QStringLiteral("Print.bat"));
    // the first script still waits, so the second text is not in place yet
    ASSERT_TRUE(QFile::remove(pasta.arquivo(QStringLiteral("Texto.txt"))));
    ASSERT_TRUE(QDir(pasta.caminho()).mkdir(QStringLiteral("Texto.txt")));
    impressoras.escreve(QStringLiteral("libera"), {});
    ASSERT_TRUE(FilaImpressao::aguarda(ImpressorasTeste::kPrazoMs));
    EXPECT_TRUE(impressoras.impressoes().isEmpty());  // the third met the folder too
    ASSERT_TRUE(QTest::qWaitFor([&] { return avisos.size() == 2; }, ImpressorasTeste::kPrazoMs));
    EXPECT_EQ(avisos[0], QStringLiteral("Não foi possível pôr o texto a imprimir no arquivo \"%1\"; o script "
                                        "Print_BAR.bat não foi iniciado.")
                             .arg(QDir::toNativeSeparators(pasta.arquivo(QStringLiteral("Texto.txt")))));
    EXPECT_TRUE(avisos[1].endsWith(QStringLiteral("o script Print.bat não foi iniciado.")));
    EXPECT_TRUE(QDir(pasta.caminho()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// At the program's end what is queued still prints, in order; the pause
// after the last print is cut short (a minute here, which termina's deadline
// would not wait for). A print queued afterwards starts the queue again.
TEST_F(FilaImpressaoTeste, TerminaImprimeOQueFaltaSemAPausaFinal)
{
    impressoras.instala(QStringLiteral("Print.bat"), QStringLiteral("Texto.txt"), QString(), 1);
    imprime(QStringLiteral("primeira"), QStringLiteral("Print.bat"));
    FilaImpressao::definePausaAposImpressao(60000);
    imprime(QStringLiteral("segunda"), QStringLiteral("Print_BAR.bat"));
    ASSERT_TRUE(FilaImpressao::termina(30000));
    EXPECT_FALSE(FilaImpressao::pendente());
    FilaImpressao::definePausaAposImpressao(0);
    imprime(QStringLiteral("depois"), QStringLiteral("Print2.bat"), 1, QStringLiteral("Texto2.txt"));
    const auto impressas = impressoras.impressoes(3);
    ASSERT_EQ(impressas.size(), 3);
    EXPECT_EQ(impressas[0].bytes, QByteArray("primeira\r\n"));
    EXPECT_EQ(impressas[1].bytes, QByteArray("segunda\r\n"));
    EXPECT_EQ(impressas[2].bytes, QByteArray("depois\r\n"));
}

TEST(FilaImpressaoPadrao, PausaDeDoisSegundosELimiteDeUmMinuto)
{
    EXPECT_EQ(FilaImpressao::pausaAposImpressao(), 2000);
    EXPECT_EQ(FilaImpressao::limiteDoScript(), 60000);
    FilaImpressao::definePausaAposImpressao(-5);
    EXPECT_EQ(FilaImpressao::pausaAposImpressao(), 0);
    FilaImpressao::definePausaAposImpressao(2000);
}

}  // namespace

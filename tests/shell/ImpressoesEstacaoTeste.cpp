/*
 * Checks the print queue from queuing a text to the bytes that reach a spool folder, with shell
 * scripts in a temporary folder acting as the printers. Texts are first prepared as files and then
 * queued with the script that prints them. The queue, its warning handler and its time limit are
 * static state, so the fixture drains the queue and restores the limit after each test. The last
 * two tests form a pair: one starts this same test program again, running only the other in it, to
 * see what happens when a process ends with prints still queued.
 */
#include "core/ArquivosEstacao.h"
#include "core/FrmAguarde.h"
#include "core/ThreadAguardar.h"
#include "fixtures/ImpressorasTeste.h"
#include "fixtures/PastaPrograma.h"
#include "platform/CodePage1252.h"
#include "platform/FilaImpressao.h"
#include "shell/ImpressoesEstacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class ImpressoesEstacaoTeste : public ::testing::Test {
protected:
    ImpressoesEstacaoTeste() { impressoras.instalaTodas(); }
    ~ImpressoesEstacaoTeste() override
    {
        // The queue has to be empty before the folder and the scripts go. Posted calls are then
        // delivered while the warning handler is still set, and only after that is it dropped.
        FilaImpressao::aguarda(ImpressorasTeste::kPrazoMs);
        QCoreApplication::sendPostedEvents();
        FilaImpressao::defineAviso({});
        FilaImpressao::defineLimiteDoScript(m_limiteAntes);
        // Left only by the script that never ends, which would otherwise outlive its test by
        // minutes. The other tests write no such file and skip this step.
        QFile f(pasta.arquivo(QStringLiteral("travado.pid")));
        if (f.open(QIODevice::ReadOnly)) ::kill(pid_t(f.readAll().trimmed().toLongLong()), SIGKILL);
    }

    static void imprime(const PastaPrograma& p, const QString& texto, const QString& script)
    {
        FilaImpressao::poe(FilaImpressao::prepara(texto, p.arquivo(QStringLiteral("Texto.txt"))), p.arquivo(script),
                           1);
    }
    int noSpool() const
    {
        // Counts plain files only; a spool folder that does not exist yet counts as 0.
        return int(QDir(pasta.arquivo(QStringLiteral("spool"))).entryList(QDir::Files).size());
    }

    PastaPrograma pasta;
    // Built from pasta, so it has to be declared after it.
    ImpressorasTeste impressoras{pasta};

private:
    // Read while the fixture is constructed, before a test can change the limit.
    const int m_limiteAntes = FilaImpressao::limiteDoScript();
};

// A printer's script that never ends reaches the workstation's error log by
// its name, and the print after it still prints.
TEST_F(ImpressoesEstacaoTeste, ScriptQueNaoTerminaVaiParaOLogDeErros)
{
    LigaFilaImpressao();
    // 300 milliseconds, which the log message further down shows as 0,3 segundos.
    FilaImpressao::defineLimiteDoScript(300);
    // The shell writes its own process number and then becomes sleep through exec, so the number
    // in the file is that of the process left running.
    impressoras.escreve(QStringLiteral("Print_BAR.bat"), "echo $$ > travado.pid\nexec sleep 600\n");
    imprime(pasta, QStringLiteral("travada"), QStringLiteral("Print_BAR.bat"));
    imprime(pasta, QStringLiteral("seguinte"), QStringLiteral("Print.bat"));
    // Waits for a single print. The stalled one was queued first and leaves nothing here, and the
    // text that arrives has gained a line end.
    const auto impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].bytes, QByteArray("seguinte\r\n"));
    // Reads the file anew on each call and gives an empty string while it does not exist, which
    // keeps the wait below going. The log is in code page 1252, so it is decoded before the
    // accented text is compared.
    const auto log = [] {
        QFile f(ArquivosEstacao::arquivoLog());
        return f.open(QIODevice::ReadOnly) ? CodePage1252::decodifica(f.readAll()) : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log().isEmpty(); }, ImpressorasTeste::kPrazoMs));
    EXPECT_TRUE(log().contains(QStringLiteral(" | ImprimeArquivoTexto | O script de impressão Print_BAR.bat não "
                                              "terminou em 0,3 segundos")))
        << log().toStdString();
}

// The program's end with two prints queued, each script taking a second:
// both have printed when it returns, the wait window shown meanwhile.
TEST_F(ImpressoesEstacaoTeste, FimDoProgramaImprimeOQueFaltaComAJanelaDeEspera)
{
    // The period is shared by the whole process, so it goes back to 50 once the queue has ended.
    TThreadAguarde::definePeriodoMs(5);
    impressoras.instala(QStringLiteral("Print.bat"), QStringLiteral("Texto.txt"), QString(), 1);
    impressoras.instala(QStringLiteral("Print_COZINHA.bat"), QStringLiteral("Texto.txt"), QString(), 1);
    imprime(pasta, QStringLiteral("cozinha"), QStringLiteral("Print_COZINHA.bat"));
    imprime(pasta, QStringLiteral("recibo"), QStringLiteral("Print.bat"));
    bool viuEspera = false;
    QTimer olha;
    // The timer can fire only while TerminaFilaImpressao() keeps events running. About two seconds
    // of printing leave room for some 200 looks at 10 milliseconds each.
    QObject::connect(&olha, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TformAguarde*>(w) && w->isVisible()) viuEspera = true;
    });
    olha.start(10);
    TerminaFilaImpressao();
    olha.stop();
    TThreadAguarde::definePeriodoMs(50);
    // Checked with no wait in between, so the call itself has to have waited for both prints.
    EXPECT_FALSE(FilaImpressao::pendente());
    EXPECT_EQ(noSpool(), 2);
    EXPECT_TRUE(viuEspera);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TformAguarde*>(w) && w->isVisible());
    const auto impressas = impressoras.impressoes(2);
    ASSERT_EQ(impressas.size(), 2);
    // The order of queuing is kept although the two prints use different scripts.
    EXPECT_EQ(impressas[0].bytes, QByteArray("cozinha\r\n"));
    EXPECT_EQ(impressas[1].bytes, QByteArray("recibo\r\n"));
}

// The same program started again to queue two slow prints and end at once:
// when the process has ended, both have printed.
TEST_F(ImpressoesEstacaoTeste, ProcessoSoTerminaDepoisDasImpressoes)
{
    impressoras.instala(QStringLiteral("Print.bat"), QStringLiteral("Texto.txt"), QString(), 1);
    QProcess programa;
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The filter picks a single test, and the second argument is needed because the framework
    // skips names that begin with DISABLED_.
    programa.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=ImpressoesEstacaoFim.DISABLED_FilaCheiaAoSair"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(programa.waitForFinished(ImpressorasTeste::kPrazoMs));
    // Zero means that the checks made inside the other process passed too.
    EXPECT_EQ(programa.exitCode(), 0);
    // Counted as soon as the process is gone, before the call below, which is given a number of
    // prints to collect.
    EXPECT_EQ(noSpool(), 2);
    const auto impressas = impressoras.impressoes(2);
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_EQ(impressas[0].bytes, QByteArray("primeira\r\n"));
    EXPECT_EQ(impressas[1].bytes, QByteArray("segunda\r\n"));
}

// Run by the test above in a process of its own, on the folder it set up.
TEST(ImpressoesEstacaoFim, DISABLED_FilaCheiaAoSair)
{
    const QString pasta = qEnvironmentVariable("VESK_PASTA");
    // Stops here when the test is run without a folder prepared for it.
    ASSERT_FALSE(pasta.isEmpty());
    FilaImpressao::definePausaAposImpressao(0);
    for (const char* texto : {"primeira", "segunda"})
        FilaImpressao::poe(FilaImpressao::prepara(QString::fromLatin1(texto), QDir(pasta).filePath(QStringLiteral("Texto.txt"))),
                           QDir(pasta).filePath(QStringLiteral("Print.bat")), 1);
    // The test returns with prints still pending, so the two files its parent counts show that the
    // process waited on its way out.
    EXPECT_TRUE(FilaImpressao::pendente());
}

}  // namespace

/*
 * Runs the internet probe against the local machine only, with closed ports as addresses that fail
 * and listening sockets as those that answer. The helper sonda starts a probe, waits for its
 * callback and returns the text left in the label.
 */
#include "core/SondaInternet.h"
#include "fixtures/ServidorHttpTeste.h"

#include <QLabel>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString fechado() { return QStringLiteral("http://127.0.0.1:%1").arg(ServidorHttpTeste::portaFechada()); }

struct Alvo {
    QTcpServer servidor;
    Alvo() { servidor.listen(QHostAddress::LocalHost, 0); }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()); }
    // The event loop may already have accepted the connection while sonda waited, so a pending one
    // counts as well as one still queued in the system.
    bool foiProcurado() { return servidor.waitForNewConnection(0) || servidor.hasPendingConnections(); }
};

// Runs a probe as the login does, with a label standing for status panel 3.
QString sonda(const QStringList& enderecos)
{
    QLabel painel(QStringLiteral("Internet: Verificando..."));
    bool terminou = false;
    TConexao2::inicia({enderecos, 0, 2000}, [&](bool, const QString& texto) {
        painel.setText(texto);
        terminou = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminou; }, 60000));
    return painel.text();
}

}  // namespace

TEST(SondaInternet, SoOTerceiroEnderecoRespondeEBasta)
{
    // Starts at the opposite of the expected value, so the probe itself must set it.
    gInternetConectada = false;
    Alvo terceiro;
    EXPECT_EQ(sonda({fechado(), fechado(), terceiro.endereco()}), QStringLiteral("Internet: Conectada"));
    EXPECT_TRUE(gInternetConectada);
    EXPECT_TRUE(terceiro.foiProcurado());
}

TEST(SondaInternet, NenhumEnderecoResponde)
{
    gInternetConectada = true;
    EXPECT_EQ(sonda({fechado(), QStringLiteral("https://127.0.0.1:%1/").arg(ServidorHttpTeste::portaFechada()),
                     fechado()}),
              QStringLiteral("Internet: Desconectada"));
    EXPECT_FALSE(gInternetConectada);

    // An empty list still ends in the callback, as disconnected.
    EXPECT_EQ(sonda({}), QStringLiteral("Internet: Desconectada"));
}

TEST(SondaInternet, OPrimeiroQueRespondeEncerra)
{
    Alvo primeiro;
    Alvo segundo;
    EXPECT_EQ(sonda({primeiro.endereco(), segundo.endereco()}), QStringLiteral("Internet: Conectada"));
    EXPECT_TRUE(primeiro.foiProcurado());
    EXPECT_FALSE(segundo.foiProcurado());
}

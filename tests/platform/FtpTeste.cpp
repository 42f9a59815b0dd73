/*
 * Drives Ftp::Sessao against an FTP server that lives as long as one test, on the loopback
 * address. A test usually puts files straight into the server's root on disk, opens a session with
 * the fixture's account, and then compares what the session returns, or what it changed, with the
 * disk. Session state matters: the current folder carries over from one call to the next, and a
 * failed operation must raise Erro yet leave the session usable. The last two tests reach the
 * server through a proxy.
 */
#include "platform/Ftp.h"

#include "fixtures/ChavesTeste.h"
#include "fixtures/ProxyConnectTeste.h"
#include "fixtures/ServidorFtpTeste.h"
#include "fixtures/ServidorHttpTeste.h"
#include "platform/Erros.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The operations the update check needs, against a real FTP server.
class FtpTeste : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure here, so a server problem shows its own
    // reason instead of a string of connection errors.
    void SetUp() override { ASSERT_TRUE(servidor.falha().isEmpty()) << qPrintable(servidor.falha()); }

    // User and password must equal those given to `servidor` below. The proxy fields are left
    // untouched; tests that want a tunnel fill them in on the returned copy.
    Ftp::Conta conta() const
    {
        Ftp::Conta c;
        c.host = QStringLiteral("127.0.0.1");
        c.porta = servidor.porta();
        c.usuario = QStringLiteral("vesk");
        c.senha = QStringLiteral("s3nh4");
        return c;
    }
    QString noServidor(const QString& caminho) const { return QDir(servidor.raiz()).filePath(caminho); }
    // The parent folders are made first: "a/b/velho.rar" needs "a/b", while a bare name gives "."
    // and adds nothing. A failed assertion leaves only this helper, not the calling test.
    void criaNoServidor(const QString& caminho, const QByteArray& bytes) const
    {
        QDir(servidor.raiz()).mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(gravaArquivoTeste(noServidor(caminho), bytes));
    }
    // Passes no size limit, and lets an Erro from the session reach the test.
    static QByteArray baixa(Ftp::Sessao& s, const QString& nome)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        s.baixa(nome, b);
        return b.data();
    }

    ServidorFtpTeste servidor{QStringLiteral("vesk"), QStringLiteral("s3nh4")};
};

TEST_F(FtpTeste, PastasListaEDownload)
{
    criaNoServidor(QStringLiteral("Download/Arquivos/Geral/infoArquivos.txt"), "a|01/01/2030 10:00:00|X\r\n");
    criaNoServidor(QStringLiteral("Download/Arquivos/Geral/pão doce.bin"), QByteArray(70000, 'p'));
    criaNoServidor(QStringLiteral("Download/raiz.txt"), "raiz");
    Ftp::Sessao s(conta());

    s.mudaPasta(QStringLiteral("Download/Arquivos/"));
    s.mudaPasta(QStringLiteral("Geral"));
    QStringList nomes = s.listaNomes();
    // The order of a server's listing is not part of what is tested, so it is sorted before
    // comparing.
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({QStringLiteral("infoArquivos.txt"), QStringLiteral("pão doce.bin")}));
    EXPECT_EQ(baixa(s, QStringLiteral("infoArquivos.txt")), QByteArray("a|01/01/2030 10:00:00|X\r\n"));
    EXPECT_EQ(baixa(s, QStringLiteral("pão doce.bin")), QByteArray(70000, 'p'));

    // From Download/Arquivos/Geral this goes to Download/Arquivos, and the ".." after it to
    // Download, where raiz.txt lies.
    s.pastaAcima();
    s.mudaPasta(QStringLiteral(".."));
    EXPECT_EQ(baixa(s, QStringLiteral("raiz.txt")), QByteArray("raiz"));
    EXPECT_TRUE(s.listaNomes().contains(QStringLiteral("Arquivos")));

    // a missing folder raises and the session stays where it was
    EXPECT_THROW(s.mudaPasta(QStringLiteral("NaoExiste")), Erro);
    EXPECT_EQ(baixa(s, QStringLiteral("raiz.txt")), QByteArray("raiz"));
    // never above the login folder
    s.mudaPasta(QStringLiteral("../../.."));
    // The session was one level deep, in Download, so two of the three steps up had nowhere to go.
    EXPECT_TRUE(s.listaNomes().contains(QStringLiteral("Download")));

    s.mudaPasta(QStringLiteral("Download"));
    s.reconecta();
    EXPECT_TRUE(s.listaNomes().contains(QStringLiteral("Download"))) << "the login folder again";
}

TEST_F(FtpTeste, DownloadAusenteOuAcimaDoLimiteFalha)
{
    criaNoServidor(QStringLiteral("grande.txt"), QByteArray(5000, 'g'));
    Ftp::Sessao s(conta());
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_THROW(s.baixa(QStringLiteral("nao-existe.txt"), b), Erro);
    try {
        s.baixa(QStringLiteral("grande.txt"), b, 1000);
        ADD_FAILURE() << "limit ignored";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("grande.txt"))) << qPrintable(e.texto());
    }
    // The same buffer served both failed downloads, so neither may have left more than the 1000
    // bytes allowed.
    EXPECT_LE(b.data().size(), 1000);
    EXPECT_EQ(baixa(s, QStringLiteral("grande.txt")).size(), 5000) << "the session goes on";
}

TEST_F(FtpTeste, ApagaECriaPastaNaPastaAtual)
{
    criaNoServidor(QStringLiteral("a/b/velho.rar"), "1");
    // The same name one folder up shows which folder the delete really acted in.
    criaNoServidor(QStringLiteral("a/velho.rar"), "2");
    criaNoServidor(QStringLiteral("a/b/outro.txt"), "3");
    Ftp::Sessao s(conta());
    s.mudaPasta(QStringLiteral("a/b"));
    // a transfer leaves the connection in this folder; the command must not depend on that
    EXPECT_EQ(baixa(s, QStringLiteral("outro.txt")), QByteArray("3"));
    s.apaga(QStringLiteral("velho.rar"));
    EXPECT_FALSE(QFile::exists(noServidor(QStringLiteral("a/b/velho.rar"))));
    EXPECT_TRUE(QFile::exists(noServidor(QStringLiteral("a/velho.rar"))));
    EXPECT_THROW(s.apaga(QStringLiteral("velho.rar")), Erro) << "gone already";
    // FTP commands end at CR LF, so this name sent as it is would carry a second DELE; outro.txt
    // must survive it.
    EXPECT_THROW(s.apaga(QStringLiteral("x\r\nDELE outro.txt")), Erro);
    EXPECT_TRUE(QFile::exists(noServidor(QStringLiteral("a/b/outro.txt"))));

    s.criaPasta(QStringLiteral("nova pasta"));
    EXPECT_TRUE(QDir(noServidor(QStringLiteral("a/b/nova pasta"))).exists());
    EXPECT_THROW(s.criaPasta(QStringLiteral("nova pasta")), Erro) << "exists: the caller may ignore it";
    s.mudaPasta(QStringLiteral("nova pasta"));
    EXPECT_TRUE(s.listaNomes().isEmpty());
}

TEST_F(FtpTeste, PeloProxyCadaConexaoPassaPeloTunel)
{
    ProxyConnectTeste proxy;
    ASSERT_NE(proxy.porta(), 0);
    criaNoServidor(QStringLiteral("Geral/infoArquivos.txt"), "linha");
    Ftp::Conta c = conta();
    c.proxy = QStringLiteral("127.0.0.1:%1").arg(proxy.porta());
    c.usuarioProxy = QStringLiteral("loja");
    c.senhaProxy = QStringLiteral("pr0xy");
    {
        // The inner scope ends the session before the proxy's records are read.
        Ftp::Sessao s(c);
        s.mudaPasta(QStringLiteral("Geral"));
        EXPECT_EQ(baixa(s, QStringLiteral("infoArquivos.txt")), QByteArray("linha"));
    }
    const QStringList destinos = proxy.destinos();
    // FTP moves listings and files over a connection separate from the commands, hence at least
    // two tunnels. It is an ASSERT because first() below needs a non-empty list.
    ASSERT_GE(destinos.size(), 2) << "the control and a data connection";
    EXPECT_EQ(destinos.first(), QStringLiteral("127.0.0.1:%1").arg(servidor.porta()));
    const QString credencial =
        QStringLiteral("Basic ") + QString::fromLatin1(QByteArrayLiteral("loja:pr0xy").toBase64());
    for (const QString& a : proxy.autorizacoes()) EXPECT_EQ(a, credencial);
}

TEST_F(FtpTeste, ProxyForaDoArNaoMostraASenha)
{
    Ftp::Conta c = conta();
    c.proxy = QStringLiteral("127.0.0.1:%1").arg(ServidorHttpTeste::portaFechada());
    c.usuarioProxy = QStringLiteral("loja");
    c.senhaProxy = QStringLiteral("segredoProxy");
    try {
        // Construction alone must raise, since nothing else is called on the session. The two
        // passwords differ, so a failed check tells which one the message exposed.
        Ftp::Sessao s(c);
        ADD_FAILURE() << "connected without the proxy";
    } catch (const Erro& e) {
        EXPECT_FALSE(e.texto().contains(QStringLiteral("segredoProxy"))) << qPrintable(e.texto());
        EXPECT_FALSE(e.texto().contains(QStringLiteral("s3nh4"))) << qPrintable(e.texto());
    }
}

}  // namespace

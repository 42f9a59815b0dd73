/*
 * Exercises the connection description and the opening of real connections. A description is
 * written as text and read back, other spellings are accepted or refused, and then Conexoes::abrir
 * is run against a new SQLite file and against a local socket that stays silent. Connections are
 * opened and closed by name.
 */
#include "platform/Conexao.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(DescricaoConexao, TextoIdaEVolta)
{
    DescricaoConexao pg;
    pg.motor = Motor::PostgreSQL;
    pg.servidor = QStringLiteral("servidor-loja");
    pg.porta = 5433;
    pg.banco = QStringLiteral("loja");
    pg.usuario = QStringLiteral("vesk");
    // The semicolon separates fields and the quote delimits values, so this password survives only
    // if the writer escapes both.
    pg.senha = QStringLiteral("a;b\"c");
    const DescricaoConexao volta = DescricaoConexao::deTexto(pg.paraTexto());
    EXPECT_EQ(volta.motor, Motor::PostgreSQL);
    EXPECT_EQ(volta.servidor, pg.servidor);
    EXPECT_EQ(volta.porta, 5433);
    EXPECT_EQ(volta.banco, pg.banco);
    EXPECT_EQ(volta.usuario, pg.usuario);
    EXPECT_EQ(volta.senha, pg.senha);

    // No engine is set here, so the check below also holds SQLite as the default. The path has a
    // semicolon that must not end its field.
    DescricaoConexao lite;
    lite.arquivo = QStringLiteral("/dados/loja; nova.db");
    const DescricaoConexao v2 = DescricaoConexao::deTexto(lite.paraTexto());
    EXPECT_EQ(v2.motor, Motor::SQLite);
    EXPECT_EQ(v2.arquivo, lite.arquivo);
}

TEST(DescricaoConexao, SextoCampoSemServidor)
{
    // the empty form a connection dialog starts from: the sixth field names no server
    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    EXPECT_EQ(d.paraTexto().split(u';').value(5), QStringLiteral("Data Source="));
    EXPECT_TRUE(d.vazia());
}

TEST(DescricaoConexao, OutrasFormas)
{
    const auto a = DescricaoConexao::deTexto(QStringLiteral("host=127.0.0.1 port=55432 dbname=t user=postgres"));
    EXPECT_EQ(a.motor, Motor::PostgreSQL);
    EXPECT_EQ(a.porta, 55432);
    EXPECT_EQ(a.banco, QStringLiteral("t"));
    const auto b = DescricaoConexao::deTexto(QStringLiteral("postgresql://u:s@h:6000/db"));
    EXPECT_EQ(b.servidor, QStringLiteral("h"));
    EXPECT_EQ(b.senha, QStringLiteral("s"));
    // Three refusals: a provider that is not known, a quote that is never closed, and a port after
    // the comma that is not a number.
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x")), Erro);
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=PostgreSQL;Data Source=\"x")), Erro);
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=PostgreSQL;Data Source=h,abc")), Erro);
}

TEST(Conexoes, BancoEmbutidoCriadoSoParaODono)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DescricaoConexao d;
    d.arquivo = pasta.filePath(QStringLiteral("loja.db"));
    // With this mask a file created in the usual way gets 0644, so the 0600 checked below must
    // come from the opening itself and not from the environment. The old mask is put back at the
    // end.
    const mode_t mascara = ::umask(022);
    {
        // The handle lives in an inner block so that it is gone before fechar closes the
        // connection by name.
        QSqlDatabase db = Conexoes::abrir(d, QStringLiteral("TesteModo"));
        executa(db, QStringLiteral("CREATE TABLE t (a INTEGER)"));
        executa(db, QStringLiteral("INSERT INTO t VALUES (1)"));
        // the write-ahead log and its index exist while the connection is open
        for (const char* sufixo : {"", "-wal", "-shm"}) {
            struct stat st {};
            const QByteArray nome = QFile::encodeName(d.arquivo + QString::fromLatin1(sufixo));
            ASSERT_EQ(::stat(nome.constData(), &st), 0) << sufixo;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << sufixo;
        }
    }
    Conexoes::fechar(QStringLiteral("TesteModo"));
    ::umask(mascara);
}

// A server that takes the connection and never answers ends the attempt
// after the connect time-out, with the driver's reason.
TEST(Conexoes, ServidorQueNaoRespondeDesisteEmDezSegundos)
{
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    sockaddr_in end {};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tam = sizeof end;
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&end), tam), 0);
    // the system completes the connection into the backlog; nobody reads it
    ASSERT_EQ(::listen(escuta, 4), 0);
    // The address was bound with port 0, which lets the system pick a free one; this reads back
    // which it chose.
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&end), &tam), 0);

    DescricaoConexao d;
    d.motor = Motor::PostgreSQL;
    d.servidor = QStringLiteral("127.0.0.1");
    d.porta = ntohs(end.sin_port);
    d.banco = QStringLiteral("loja");
    d.usuario = QStringLiteral("vesk");
    QElapsedTimer relogio;
    relogio.start();
    QString motivo;
    try {
        Conexoes::abrir(d, QStringLiteral("TesteMudo"));
    } catch (const ErroBanco& e) {
        motivo = e.texto();
    }
    const qint64 ms = relogio.elapsed();
    ::close(escuta);
    // Had abrir returned without an error, motivo would still be empty and the test would fail
    // here.
    EXPECT_TRUE(motivo.contains(QStringLiteral("timeout"), Qt::CaseInsensitive)) << motivo.toStdString();
    // Slightly under ten seconds, to allow for timer rounding while still ruling out an immediate
    // refusal.
    EXPECT_GE(ms, 9000);
    // given up, not held for good: the bound is far above the 10 s so a
    // loaded machine stays within it
    EXPECT_LT(ms, 60000);
}

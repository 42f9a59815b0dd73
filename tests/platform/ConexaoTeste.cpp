#include "platform/Conexao.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

TEST(DescricaoConexao, TextoIdaEVolta)
{
    DescricaoConexao pg;
    pg.motor = Motor::PostgreSQL;
    pg.servidor = QStringLiteral("servidor-loja");
    pg.porta = 5433;
    pg.banco = QStringLiteral("loja");
    pg.usuario = QStringLiteral("vesk");
    pg.senha = QStringLiteral("a;b\"c");
    const DescricaoConexao volta = DescricaoConexao::deTexto(pg.paraTexto());
    EXPECT_EQ(volta.motor, Motor::PostgreSQL);
    EXPECT_EQ(volta.servidor, pg.servidor);
    EXPECT_EQ(volta.porta, 5433);
    EXPECT_EQ(volta.banco, pg.banco);
    EXPECT_EQ(volta.usuario, pg.usuario);
    EXPECT_EQ(volta.senha, pg.senha);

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
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x")), Erro);
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=PostgreSQL;Data Source=\"x")), Erro);
    EXPECT_THROW(DescricaoConexao::deTexto(QStringLiteral("Provider=PostgreSQL;Data Source=h,abc")), Erro);
}

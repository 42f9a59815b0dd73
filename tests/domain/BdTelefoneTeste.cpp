/*
 * Checks phone saving and region lookup against a fresh shop database. Phones go in through
 * TNegTelefone::SalvarTelefone and are read back twice, with plain SQL to see the stored columns
 * and with GetTelefones to see what callers get. The tests also pin how codes are numbered, with
 * or without a caller's transaction, and the error text when the insert fails.
 */
#include "domain/NEGRegiao.h"
#include "domain/NEGTelefone.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

namespace {

using BdTelefone = BancoLoja;

TEST_F(BdTelefone, telefoneSalvoCortaNumeroEDddENaoTemRamal)
{
    EXPECT_TRUE(TNegTelefone::GetTelefones(5).isEmpty());
    {
        Transacao t(db());
        // The 20-digit number keeps its first 15 characters and the area code 011 its first two,
        // so 01 is stored, not 11.
        TNegTelefone::SalvarTelefone({QStringLiteral("12345678901234567890"), QStringLiteral("Celular"),
                                      QStringLiteral("011")},
                                     5);
        TNegTelefone::SalvarTelefone({QStringLiteral("33334444"), QStringLiteral("Fixo"), QStringLiteral("13")}, 5);
        t.commit();
    }
    Consulta q(db());
    q.sql("SELECT cdTelefone, nmTelefone, nrDDD, dsRamal, dsTelefone FROM Telefone ORDER BY cdTelefone").exec();
    ASSERT_TRUE(q.next());
    const int primeiro = q.inteiro("cdTelefone");
    EXPECT_EQ(q.texto("nmTelefone"), QStringLiteral("123456789012345"));
    EXPECT_EQ(q.texto("nrDDD"), QStringLiteral("01"));
    // The extension is stored as an empty string, not NULL, so both checks are needed.
    EXPECT_FALSE(q.nulo("dsRamal"));
    EXPECT_EQ(q.texto("dsRamal"), QString());
    EXPECT_EQ(q.texto("dsTelefone"), QStringLiteral("Celular"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.inteiro("cdTelefone"), primeiro + 1);
    EXPECT_EQ(primeiro, 1);

    const QList<TTelefone> lista = TNegTelefone::GetTelefones(5);
    ASSERT_EQ(lista.size(), 2);
    QStringList lidos;
    for (const auto& t : lista) lidos << t.ddd + u' ' + t.numero + u' ' + t.tipo;
    // Sorting keeps the comparison independent of the order GetTelefones returns.
    lidos.sort();
    EXPECT_EQ(lidos, QStringList({QStringLiteral("01 123456789012345 Celular"), QStringLiteral("13 33334444 Fixo")}));
    EXPECT_TRUE(TNegTelefone::GetTelefones(6).isEmpty());
}

TEST_F(BdTelefone, proximoCodigoSegueOMaiorDaTabela)
{
    {
        Transacao t(db());
        // Despite its name the method gives the next free code: 1 on an empty table, 42 once 41 is
        // stored.
        EXPECT_EQ(TDaoTelefone::GetUltimoCodigoTelefone(), 1);
        sql("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (41, 1, '1')");
        EXPECT_EQ(TDaoTelefone::GetUltimoCodigoTelefone(), 42);
        t.commit();
    }
    // with no transaction of the caller's, the save takes its code in one of its own
    TNegTelefone::SalvarTelefone({QStringLiteral("2"), {}, {}}, 1);
    EXPECT_EQ(escalar("SELECT MAX(cdTelefone) FROM Telefone").toInt(), 42);
}

TEST_F(BdTelefone, falhaAoSalvarTelefoneDizOQueFalhou)
{
    // The replacement table has no cdPessoa column, so the save fails in the database.
    executa(db(), QStringLiteral("ALTER TABLE Telefone RENAME TO TelefoneAntigo"));
    executa(db(), QStringLiteral("CREATE TABLE Telefone (cdTelefone INTEGER, nmTelefone VARCHAR(15))"));
    try {
        TNegTelefone::SalvarTelefone({QStringLiteral("1"), {}, {}}, 1);
        FAIL() << "sem erro";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Erro ao salvar telefone. "))) << e.what();
        // The prefix is 25 characters long with its final space, so anything longer carries a
        // cause.
        EXPECT_GT(e.texto().size(), 25) << "sem a mensagem do banco";
    }
}

TEST_F(BdTelefone, regiaoPeloCodigo)
{
    sql("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (3, 'Zona Sul')");
    const auto r = TNegRegiao::GetRegiao(3);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->cdRegiao, 3);
    EXPECT_EQ(r->dsRegiao, QStringLiteral("Zona Sul"));
    // An absent code gives an empty optional, not an error.
    EXPECT_FALSE(TNegRegiao::GetRegiao(0).has_value());
    EXPECT_FALSE(TNegRegiao::GetRegiao(4).has_value());
}

}  // namespace

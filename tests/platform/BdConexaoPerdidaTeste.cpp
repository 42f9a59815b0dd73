// A PostgreSQL connection that the server dropped while the program runs
// (what a server restart does to every session): the next statement outside a
// transaction opens it again and runs; inside one it says so plainly.
#include "fixtures/BancoTeste.h"
#include "fixtures/Espera.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

const QString kPerdida = QStringLiteral("A conexão com o banco de dados foi perdida. Repita a operação.");

class BdConexaoPerdida : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (motor() == Motor::SQLite) GTEST_SKIP() << "um arquivo SQLite não perde a conexão";
        executa(db(), QStringLiteral("CREATE TABLE Itens (cdItem INTEGER PRIMARY KEY, dsNome VARCHAR(60))"));
        m_admin = outraConexao(QStringLiteral("administrador"));
    }
    void TearDown() override
    {
        m_admin = QSqlDatabase();
        BancoTeste::TearDown();
    }

    // Ends the server session behind db, as a restart ends them all, and
    // waits until the server has let it go.
    void derruba(const QSqlDatabase& c)
    {
        const int pid = Consulta(c).sql(QStringLiteral("SELECT pg_backend_pid()")).execEscalar().toInt();
        Consulta(m_admin).sql(QStringLiteral("SELECT pg_terminate_backend(:pid)")).bind(QStringLiteral(":pid"), pid).execEscalar();
        const bool encerrada = Espera::ate([&] {
            Consulta q(m_admin);
            q.sql(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :pid")).bind(QStringLiteral(":pid"), pid);
            return q.execEscalar().toInt() == 0;
        });
        ASSERT_TRUE(encerrada) << "o servidor não encerrou a sessão";
    }
    void insere(int cd, const QString& nome)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Itens (cdItem, dsNome) VALUES (:cd, :nome)"))
            .bind(QStringLiteral(":cd"), cd)
            .bind(QStringLiteral(":nome"), nome)
            .exec();
    }
    int conta() { return Consulta(m_admin).sql(QStringLiteral("SELECT COUNT(*) FROM Itens")).execEscalar().toInt(); }

    QSqlDatabase m_admin;
};

// Outside a transaction every kind of statement finds the connection gone,
// opens it again and runs once more, with the values it was given.
TEST_F(BdConexaoPerdida, ForaDeTransacaoReabreERepete)
{
    derruba(db());
    insere(1, QStringLiteral("preparada e executada depois da queda"));

    derruba(db());
    executa(db(), QStringLiteral("UPDATE Itens SET dsNome = dsNome"));

    // prepared before the loss, run after it: a name used twice keeps its value in both places
    Consulta q(db());
    q.sql(QStringLiteral("INSERT INTO Itens (cdItem, dsNome) VALUES (:cd, :nome || '/' || :nome)"))
        .bind(QStringLiteral(":cd"), 2)
        .bind(QStringLiteral(":nome"), QStringLiteral("b"));
    derruba(db());
    q.exec();

    derruba(db());
    Consulta l(db());
    l.sql(QStringLiteral("SELECT dsNome FROM Itens ORDER BY cdItem")).exec();
    QStringList nomes;
    while (l.next()) nomes << l.texto(QStringLiteral("dsNome"));
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("preparada e executada depois da queda"), QStringLiteral("b/b")}));
}

// Inside a transaction its work went with the session: the statement says
// so, nothing of it is kept, and the next operation finds the connection working.
TEST_F(BdConexaoPerdida, DentroDeTransacaoAvisaEAProximaFunciona)
{
    try {
        Transacao t(db());
        insere(1, QStringLiteral("perdido"));
        derruba(db());
        insere(2, QStringLiteral("perdido também"));
        t.commit();
        FAIL() << "a gravação sem conexão voltou como feita";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.texto(), kPerdida);
    }
    EXPECT_FALSE(Transacao::emCurso(db()));
    Transacao t(db());
    insere(3, QStringLiteral("gravado"));
    t.commit();
    EXPECT_EQ(conta(), 1);
}

// Lost between the last statement and the commit: the commit says so.
TEST_F(BdConexaoPerdida, CommitSemConexaoAvisa)
{
    try {
        Transacao t(db());
        insere(1, QStringLiteral("perdido"));
        derruba(db());
        t.commit();
        FAIL() << "o commit sem conexão voltou como feito";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.texto(), kPerdida);
    }
    EXPECT_EQ(conta(), 0);
    insere(2, QStringLiteral("gravado"));
    EXPECT_EQ(conta(), 1);
}

// A server that cannot be reached again: the message says what happened and
// carries the driver's reason; it is never empty.
TEST_F(BdConexaoPerdida, ServidorQueNaoVoltaDizOMotivo)
{
    QSqlDatabase c = outraConexao(QStringLiteral("sem_volta"));
    c.setPort(1);  // where it would be opened again: nobody listens there
    derruba(c);
    for (int vez = 0; vez < 2; ++vez) {
        try {
            Consulta(c).sql(QStringLiteral("SELECT 1")).execEscalar();
            FAIL() << "uma consulta sem servidor voltou como feita";
        } catch (const ErroBanco& e) {
            const QStringList linhas = e.texto().split(u'\n');
            EXPECT_EQ(linhas.value(0), QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser refeita."));
            EXPECT_FALSE(linhas.value(1).trimmed().isEmpty()) << e.what();
        }
    }
}

}  // namespace

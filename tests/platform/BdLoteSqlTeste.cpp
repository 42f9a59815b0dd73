// A maintenance script of several statements sent as one batch: every
// statement runs, a failing one is told with the database's own text, and
// what ran before it stays or goes as each engine leaves a batch.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/LoteSql.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

class BdLoteSql : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        executa(db(), QStringLiteral("CREATE TABLE Lote (cdLote INTEGER PRIMARY KEY, dsNome VARCHAR(20))"));
    }
    QStringList nomesDoLote(const QSqlDatabase& c)
    {
        Consulta q(c);
        q.sql(QStringLiteral("SELECT dsNome FROM Lote ORDER BY cdLote")).exec();
        QStringList r;
        while (q.next()) r << q.texto(QStringLiteral("dsNome"));
        return r;
    }
};

}  // namespace

// Three statements on three lines, as a script file holds them: all three
// run (Qt's own execution would stop after the first on SQLite), and another
// workstation sees them at once.
TEST_F(BdLoteSql, TodasAsInstrucoesRodam)
{
    executaLote(db(), QStringLiteral("INSERT INTO Lote VALUES (1, 'um');\r\n"
                                     "INSERT INTO Lote VALUES (2, 'dois');\r\n"
                                     "UPDATE Lote SET dsNome = 'três' WHERE cdLote = 2;\r\n"));
    EXPECT_EQ(nomesDoLote(db()), (QStringList{QStringLiteral("um"), QStringLiteral("três")}));
    EXPECT_EQ(nomesDoLote(outraConexao(QStringLiteral("outra"))),
              (QStringList{QStringLiteral("um"), QStringLiteral("três")}));
    // the connection goes on serving the data layer
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM Lote")).execEscalar().toInt(), 2);
}

// The second statement fails: its text comes back, the third never runs;
// SQLite keeps the first, PostgreSQL undoes it with the batch. Either way
// the connection is usable again and holds no transaction.
TEST_F(BdLoteSql, FalhaNoMeioDoLote)
{
    const QString script = QStringLiteral("INSERT INTO Lote VALUES (1, 'um');\n"
                                          "INSERT INTO TabelaQueNaoExiste VALUES (2);\n"
                                          "INSERT INTO Lote VALUES (3, 'três');\n");
    try {
        executaLote(db(), script);
        FAIL() << "o lote não falhou";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("tabelaquenaoexiste"), Qt::CaseInsensitive))
            << e.texto().toStdString();
    }
    const QStringList esperados = motor() == Motor::SQLite ? QStringList{QStringLiteral("um")} : QStringList{};
    EXPECT_EQ(nomesDoLote(db()), esperados);
    EXPECT_EQ(nomesDoLote(outraConexao(QStringLiteral("outra"))), esperados);
    {
        Transacao t(db());
        Consulta(db()).sql(QStringLiteral("INSERT INTO Lote VALUES (9, 'nove')")).exec();
        t.commit();
    }
    EXPECT_EQ(nomesDoLote(db()).last(), QStringLiteral("nove"));
}

// A script with transaction commands of its own keeps what it committed on
// both engines, the failing statement coming after the commit.
TEST_F(BdLoteSql, ScriptComTransacaoPropria)
{
    EXPECT_THROW(executaLote(db(), QStringLiteral("BEGIN;\nINSERT INTO Lote VALUES (1, 'um');\nCOMMIT;\n"
                                                  "INSERT INTO Lote VALUES (1, 'repetido');\n")),
                 ErroBanco);
    EXPECT_EQ(nomesDoLote(db()), QStringList{QStringLiteral("um")});
}

// A script that is only blanks sends nothing.
TEST_F(BdLoteSql, ScriptVazio)
{
    EXPECT_NO_THROW(executaLote(db(), QStringLiteral("  \r\n ")));
    EXPECT_TRUE(nomesDoLote(db()).isEmpty());
}

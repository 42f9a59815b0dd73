/*
 * Checks that Esquema gives the same answers about tables, columns and indexes from the live
 * catalogue and from an Esquema::Retrato, and that the Retrato saves statements. No call receives
 * the Retrato: it takes effect by being alive, so the braces in the tests decide which questions
 * it answers. Its reading is taken at the first question and not at construction, which makes the
 * order of questions and schema changes matter. respostas() gathers the answers as text for
 * comparison, while ContaComandos counts what reached the database.
 */
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Esquema.h"

#include <gtest/gtest.h>

namespace {

// Reads the bytes as Latin-1, so it suits the plain ASCII literals used here; an accented letter
// in UTF-8 would come out as two wrong characters.
QString s(const char* t) { return QString::fromLatin1(t); }

// Counts the statements run through Consulta while alive.
struct ContaComandos {
    int n = 0;
    ContaComandos()
    {
        // The lambda holds this, so the object must stay where it was built and the destructor
        // must remove the observer before n is gone.
        Consulta::defineObservador([this](const Consulta::Executada&) { ++n; });
    }
    ~ContaComandos() { Consulta::defineObservador({}); }
};

class BdEsquema : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        executa(db(), s("CREATE TABLE PedidoTeste (cdPedido INTEGER PRIMARY KEY, dsNome VARCHAR(20), vlTotal INTEGER)"));
        executa(db(), s("CREATE INDEX IX_PedidoTeste_dsNome ON PedidoTeste (dsNome)"));
        // Unique, unlike the index before it, so that indiceUnico has both answers to give.
        executa(db(), s("CREATE UNIQUE INDEX IX_PedidoTeste_vlTotal ON PedidoTeste (vlTotal, dsNome)"));
        // Leaves out dsNome, so the view's columns cannot be mistaken for the table's.
        executa(db(), s("CREATE VIEW VPedidoTeste AS SELECT cdPedido, vlTotal FROM PedidoTeste"));
        executa(db(), s("CREATE TABLE ItemTeste (cdItem INTEGER PRIMARY KEY)"));
    }

    // Every question the inspector answers, over names of each kind, in
    // other letter cases and absent.
    QStringList respostas()
    {
        // The lines come in a fixed order, so two calls can be compared whole and a difference
        // shows which question caused it.
        QStringList r;
        // An index name is asked about as a table, and further down a table name as an index, to
        // catch a lookup that mixes the kinds.
        for (const char* t : {"PedidoTeste", "pedidoteste", "VPEDIDOTESTE", "ItemTeste", "Ausente", "IX_PedidoTeste_dsNome"}) {
            r << QStringLiteral("%1 existe=%2 colunas=%3").arg(s(t)).arg(Esquema::tabelaExiste(db(), s(t)))
                     .arg(Esquema::colunas(db(), s(t)).join(u','));
            for (const char* c : {"cdPedido", "DSNOME", "vltotal", "cdItem", "nada"})
                r << QStringLiteral("%1.%2=%3").arg(s(t), s(c)).arg(Esquema::colunaExiste(db(), s(t), s(c)));
        }
        for (const char* i : {"IX_PedidoTeste_dsNome", "ix_pedidoteste_dsnome", "IX_Ausente", "PedidoTeste",
                              "ix_PEDIDOTESTE_vltotal"})
            r << QStringLiteral("indice %1=%2 unico=%3")
                     .arg(s(i))
                     .arg(Esquema::indiceExiste(db(), s(i)))
                     .arg(Esquema::indiceUnico(db(), s(i)));
        return r;
    }
};

}  // namespace

TEST_F(BdEsquema, RetratoRespondeComoOCatalogoVivoNumaSoLeitura)
{
    // Taken before the counter exists, so these live reads are not counted.
    const QStringList vivas = respostas();
    // These fixed expectations keep the later comparison from passing on two lists that are wrong
    // in the same way.
    EXPECT_TRUE(vivas.contains(s("pedidoteste existe=1 colunas=cdpedido,dsnome,vltotal")));
    EXPECT_TRUE(vivas.contains(s("VPEDIDOTESTE existe=1 colunas=cdpedido,vltotal")));
    EXPECT_TRUE(vivas.contains(s("Ausente existe=0 colunas=")));
    EXPECT_TRUE(vivas.contains(s("indice ix_pedidoteste_dsnome=1 unico=0")));
    EXPECT_TRUE(vivas.contains(s("indice ix_PEDIDOTESTE_vltotal=1 unico=1")));
    EXPECT_TRUE(vivas.contains(s("indice IX_Ausente=0 unico=0")));

    ContaComandos conta;
    QStringList doRetrato;
    {
        Esquema::Retrato retrato(db());
        doRetrato = respostas();
    }
    EXPECT_EQ(doRetrato, vivas);
    // SQLite reads a view's columns live (see the next test); tables and
    // indexes come from the one reading
    const int colunasDeVisao = motor() == Motor::SQLite ? 1 : 0;
    // respostas() asks about the view's columns six times: once for the list and five times for
    // single names. SQLite therefore runs 1 + 6 = 7 statements, PostgreSQL 1.
    EXPECT_EQ(conta.n, 1 + colunasDeVisao * 6);
}

TEST_F(BdEsquema, RetratoValeSoParaSuaConexaoESoEnquantoVive)
{
    QSqlDatabase outra = outraConexao(s("esquema_outra"));
    {
        Esquema::Retrato retrato(db());
        // Must come before the CREATE TABLE below: a first question asked after it would find
        // NovaTeste in the reading.
        EXPECT_FALSE(Esquema::tabelaExiste(db(), s("NovaTeste")));  // the reading is taken here
        executa(outra, s("CREATE TABLE NovaTeste (cdNova INTEGER)"));
        executa(outra, s("ALTER TABLE ItemTeste ADD COLUMN dsItem VARCHAR(10)"));
        // the other connection reads the live catalogue
        EXPECT_TRUE(Esquema::tabelaExiste(outra, s("NovaTeste")));
        EXPECT_TRUE(Esquema::colunaExiste(outra, s("ItemTeste"), s("dsItem")));
        // this one answers from its reading until the Retrato ends
        EXPECT_FALSE(Esquema::tabelaExiste(db(), s("NovaTeste")));
        EXPECT_FALSE(Esquema::colunaExiste(db(), s("ItemTeste"), s("dsItem")));
        {
            Esquema::Retrato novo(db());  // a new one reads again
            EXPECT_TRUE(Esquema::colunaExiste(db(), s("ItemTeste"), s("dsItem")));
        }
    }
    // With both Retratos gone, the same connection reads the live catalogue again.
    EXPECT_TRUE(Esquema::tabelaExiste(db(), s("NovaTeste")));
    EXPECT_TRUE(Esquema::colunaExiste(db(), s("ItemTeste"), s("dsItem")));
}

TEST_F(BdEsquema, VisaoQueNaoCompilaNaoImpedeORetratoNoSqlite)
{
    if (motor() != Motor::SQLite) GTEST_SKIP() << "PostgreSQL keeps no view over a dropped table";
    executa(db(), s("CREATE TABLE Velha (cdVelha INTEGER)"));
    executa(db(), s("CREATE VIEW VVelha AS SELECT cdVelha FROM Velha"));
    // SQLite lets the table go and keeps the view, whose columns can then no longer be worked out.
    executa(db(), s("DROP TABLE Velha"));

    Esquema::Retrato retrato(db());
    // This first question takes the reading while the broken view is in the catalogue.
    EXPECT_TRUE(Esquema::colunaExiste(db(), s("PedidoTeste"), s("vlTotal")));
    // The view still counts as existing, because its entry remains even though its SELECT cannot
    // run.
    EXPECT_TRUE(Esquema::tabelaExiste(db(), s("VVelha")));
    EXPECT_FALSE(Esquema::tabelaExiste(db(), s("Velha")));
}

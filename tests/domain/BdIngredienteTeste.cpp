/*
 * Checks ingredients, their groups and the links that tie ingredients to a product, through the
 * TNeg facades and, for the raw database text, the TDao classes. SetUp seeds a small catalogue
 * whose codes come from the database, and tests refer to rows by those stored codes. Deletes
 * depend on foreign keys, so links must go before ingredients and ingredients before their group.
 * Failures reach the caller as an Erro whose text is a prefix of the operation followed by the
 * database's message.
 */
#include "domain/NEGGrupoIngrediente.h"
#include "domain/NEGIngrediente.h"
#include "domain/NEGIngredienteProduto.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/IngredientesBanco.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Two groups and the ingredients of a pizza, product 10, on a new shop's
// schema: the foreign keys the base schema declares are the only guard
// against deleting what is still in use.
class BdIngrediente : public BancoLoja {
protected:
    // The base class opens the database first. If it skipped or failed, its return does not stop
    // this method, so the check below keeps the seeding from running without a usable database.
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Insertion order matters: tests expect queijos to get a lower code than carnes, and bacon
        // to have the highest ingredient code, so that bacon + 100 has no row.
        queijos = IngredientesBanco::grupo(db(), "QUEIJOS", 2);
        carnes = IngredientesBanco::grupo(db(), "CARNES", 1);
        mussarela = IngredientesBanco::ingrediente(db(), "MUSSARELA", queijos);
        cheddar = IngredientesBanco::ingrediente(db(), "CHEDDAR", queijos);
        calabresa = IngredientesBanco::ingrediente(db(), "CALABRESA", carnes);
        bacon = IngredientesBanco::ingrediente(db(), "BACON", carnes);
        // The links are made in an order that is neither by name nor by group, so a sorted result
        // cannot come from insertion order by accident.
        for (int i : {mussarela, calabresa, cheddar, bacon}) IngredientesBanco::liga(db(), 10, i);
    }
    // Reads any single integer, so it also serves to fetch a code and not just a count.
    int contagem(const QString& sql) { return escalar(sql).toInt(); }
    static QStringList nomes(const QList<TIngredienteProduto>& l)
    {
        QStringList r;
        for (const auto& i : l) r << i.Ingrediente.dsIngrediente;
        return r;
    }

    // Codes given by the database, filled in by SetUp for each test.
    int queijos = 0, carnes = 0, mussarela = 0, cheddar = 0, calabresa = 0, bacon = 0;
};

// An unknown code gives a record with code 0 and an empty name instead of raising. Callers detect
// it by testing cdIngrediente.
TEST_F(BdIngrediente, CodigoSemLinhaDaRegistroVazioENuncaNada)
{
    const TIngrediente lido = TNegIngrediente::GetIngrediente(cheddar);
    EXPECT_EQ(lido.cdIngrediente, cheddar);
    EXPECT_EQ(lido.dsIngrediente, "CHEDDAR");
    EXPECT_EQ(lido.cdCodigo, queijos);

    const TIngrediente nenhum = TNegIngrediente::GetIngrediente(bacon + 100);
    EXPECT_EQ(nenhum.cdIngrediente, 0);
    EXPECT_TRUE(nenhum.dsIngrediente.isEmpty());
    EXPECT_EQ(nenhum.cdCodigo, 0);
}

TEST_F(BdIngrediente, SalvarComCodigoJaUsadoInsereNovaLinhaComOCodigoDoBanco)
{
    // The fields are name, ingredient code and group code. The code given belongs to MUSSARELA,
    // and saving must ignore it and add a fifth row, not overwrite that one.
    TNegIngrediente::SalvarIngrediente({"PEPPERONI", mussarela, carnes});
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Ingrediente"), 5);
    EXPECT_EQ(TNegIngrediente::GetIngrediente(mussarela).dsIngrediente, "MUSSARELA");  // untouched
    const int novo = contagem("SELECT cdIngrediente FROM Ingrediente WHERE dsIngrediente = 'PEPPERONI'");
    EXPECT_GT(novo, bacon);
    EXPECT_EQ(TNegIngrediente::GetIngrediente(novo).cdCodigo, carnes);
}

TEST_F(BdIngrediente, AlterarReescreveSoALinhaDoCodigo)
{
    // Altering does use the code in the record, and it rewrites both the name and the group of
    // that row.
    TNegIngrediente::AlterarIngrediente({"PROVOLONE", cheddar, carnes});
    const TIngrediente lido = TNegIngrediente::GetIngrediente(cheddar);
    EXPECT_EQ(lido.dsIngrediente, "PROVOLONE");
    EXPECT_EQ(lido.cdCodigo, carnes);
    EXPECT_EQ(TNegIngrediente::GetIngrediente(mussarela).dsIngrediente, "MUSSARELA");
}

TEST_F(BdIngrediente, IngredientesDeUmGrupoPorNome)
{
    QStringList nomesCarnes;
    for (const TIngrediente& i : TNegIngrediente::GetIngredientes(carnes)) {
        EXPECT_EQ(i.cdCodigo, carnes);
        nomesCarnes << i.dsIngrediente;
    }
    EXPECT_EQ(nomesCarnes, (QStringList{"BACON", "CALABRESA"}));
    // A group that exists but has no ingredients gives an empty list.
    EXPECT_TRUE(TNegIngrediente::GetIngredientes(IngredientesBanco::grupo(db(), "VAZIO")).isEmpty());
}

TEST_F(BdIngrediente, GruposEmOrdemDeCodigoComOCodigoDoBanco)
{
    TNegGrupoIngrediente::SalvaGrupoIngrediente({"MOLHOS", queijos, 3});  // the code given is not written
    TNegGrupoIngrediente::AlterarGrupoIngrediente({"QUEIJOS FINOS", queijos, 4});
    const QList<TGrupoIngrediente> grupos = TNegGrupoIngrediente::GetGrupoIngredientes();
    ASSERT_EQ(grupos.size(), 3);
    // The order is by code and not by name: QUEIJOS FINOS stays ahead of CARNES, and MOLHOS comes
    // last because its code was given after theirs.
    EXPECT_EQ(grupos[0].cdCodigo, queijos);
    EXPECT_EQ(grupos[0].nmNome, "QUEIJOS FINOS");
    EXPECT_EQ(grupos[0].qtdItemSelecionar, 4);
    EXPECT_EQ(grupos[1].nmNome, "CARNES");
    EXPECT_EQ(grupos[1].qtdItemSelecionar, 1);
    EXPECT_EQ(grupos[2].nmNome, "MOLHOS");
    EXPECT_GT(grupos[2].cdCodigo, carnes);
    EXPECT_EQ(grupos[2].qtdItemSelecionar, 3);
}

TEST_F(BdIngrediente, SemGruposListaVazia)
{
    // Links are deleted first, then ingredients, then groups. In another order the foreign keys
    // would refuse the delete.
    sql("DELETE FROM IngredienteProduto");
    sql("DELETE FROM Ingrediente");
    sql("DELETE FROM GrupoIngrediente");
    EXPECT_TRUE(TNegGrupoIngrediente::GetGrupoIngredientes().isEmpty());
}

TEST_F(BdIngrediente, IngredientesDoProdutoPorGrupoOuTodos)
{
    IngredientesBanco::liga(db(), 11, bacon);  // another product's link
    struct Caso {
        int produto;
        int grupo;
        QStringList esperados;
    };
    // A group of 0 or below means every group. A positive code filters, and the sum plus 50 is
    // higher than both existing codes, so it matches no group and gives an empty list.
    const Caso casos[] = {
        {10, 0, {"BACON", "CALABRESA", "CHEDDAR", "MUSSARELA"}},
        {10, -1, {"BACON", "CALABRESA", "CHEDDAR", "MUSSARELA"}},
        {10, queijos, {"CHEDDAR", "MUSSARELA"}},
        {10, carnes, {"BACON", "CALABRESA"}},
        {10, carnes + queijos + 50, {}},  // no such group
        {11, 0, {"BACON"}},
        {12, 0, {}},  // no links
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nomes(TNegIngredienteProduto::GetIngredientesProduto(c.produto, c.grupo)), c.esperados)
            << c.produto << " grupo " << c.grupo;
}

TEST_F(BdIngrediente, CadaLigacaoTrazSeuCodigoEOIngredienteComoGetIngredienteLe)
{
    // This reads a single value because cheddar is linked just once, to product 10.
    const int ligacao = contagem(
        QStringLiteral("SELECT idIngredienteProduto FROM IngredienteProduto WHERE cdIngrediente = %1").arg(cheddar));
    const QList<TIngredienteProduto> lista = TNegIngredienteProduto::GetIngredientesProduto(10, queijos);
    ASSERT_EQ(lista.size(), 2);
    // Despite its name, idIngrediente holds the code of the link row. The ingredient's own code is
    // in Ingrediente.cdIngrediente.
    EXPECT_EQ(lista[0].idIngrediente, ligacao);
    EXPECT_EQ(lista[0].cdProduto, 10);
    const TIngrediente lido = TNegIngrediente::GetIngrediente(cheddar);
    EXPECT_EQ(lista[0].Ingrediente.cdIngrediente, lido.cdIngrediente);
    EXPECT_EQ(lista[0].Ingrediente.dsIngrediente, lido.dsIngrediente);
    EXPECT_EQ(lista[0].Ingrediente.cdCodigo, lido.cdCodigo);
}

TEST_F(BdIngrediente, TrocaDoConjuntoDoProdutoNumaTransacao)
{
    // A link of another product, there to show that replacing the set of product 10 leaves product
    // 11 alone.
    IngredientesBanco::liga(db(), 11, bacon);
    {
        // The delete and the save both join this transaction, so other connections see either the
        // old set or the new one, never a product left without ingredients in between.
        Transacao t(db());
        TNegIngredienteProduto::ExcluiIngredientesProduto(10);
        TIngredienteProduto l;
        l.idIngrediente = 999;  // the database gives the link's code
        l.cdProduto = 10;
        l.Ingrediente = TNegIngrediente::GetIngrediente(cheddar);
        TNegIngredienteProduto::SalvaIngredienteProduto(l);
        t.commit();
    }
    EXPECT_EQ(nomes(TNegIngredienteProduto::GetIngredientesProduto(10, 0)), QStringList{"CHEDDAR"});
    EXPECT_EQ(nomes(TNegIngredienteProduto::GetIngredientesProduto(11, 0)), QStringList{"BACON"});
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM IngredienteProduto WHERE idIngredienteProduto = 999"), 0);
}

// The second save fails inside the caller's transaction (on PostgreSQL that
// aborts it): rolling back gives the product its whole former set again.
TEST_F(BdIngrediente, FalhaNaTrocaDoConjuntoDesfazTudo)
{
    {
        // There is no commit in this block, so leaving it rolls back the delete and the first save
        // together.
        Transacao t(db());
        TNegIngredienteProduto::ExcluiIngredientesProduto(10);
        TIngredienteProduto l;
        l.cdProduto = 10;
        l.Ingrediente = TNegIngrediente::GetIngrediente(cheddar);
        TNegIngredienteProduto::SalvaIngredienteProduto(l);
        // The first save was valid. Only this second one breaks the foreign key, so there is
        // already work to undo when it fails.
        l.Ingrediente.cdIngrediente = bacon + 100;  // no such ingredient
        try {
            TNegIngredienteProduto::SalvaIngredienteProduto(l);
            ADD_FAILURE() << "a link to a missing ingredient was saved";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.texto().startsWith("Erro ao salvar ingrediente do produto. Motivo: ")) << e.what();
        }
    }
    // Inside the block the set had shrunk to CHEDDAR alone; after the rollback the four original
    // links are back.
    EXPECT_EQ(nomes(TNegIngredienteProduto::GetIngredientesProduto(10, 0)),
              (QStringList{"BACON", "CALABRESA", "CHEDDAR", "MUSSARELA"}));
}

// The facade's text is its prefix followed directly by the database's own,
// which the data access raised alone.
TEST_F(BdIngrediente, ExclusaoDoQueEstaEmUsoRecusadaComOTextoDoBanco)
{
    // OREGANO is linked to no product. Only the order row below refers to it, so its refusal comes
    // from the key of IngredientesSelecionados.
    const int oregano = IngredientesBanco::ingrediente(db(), "OREGANO", queijos);
    sql(QStringLiteral("INSERT INTO IngredientesSelecionados (nrOrcamento, cdIteLcto, cdProduto, cdIngrediente) "
                       "VALUES (1, 1, 20, %1)")
            .arg(oregano));
    // dao and neg delete the same row. The first gives the database's bare text and the second the
    // text with the facade's prefix.
    struct Caso {
        const char* oque;
        QString prefixo;
        std::function<void()> dao, neg;
    };
    const Caso casos[] = {
        {"grupo com ingredientes", "Erro ao Excluir o grupo do ingrediente. Motivo",
         [&] { TDaoGrupoIngrediente::ExcluirGrupoIngrediente(carnes); },
         [&] { TNegGrupoIngrediente::ExcluirGrupoIngrediente(carnes); }},
        {"ingrediente de um produto", "Erro ao excluir ingrediente. Motivo: ",
         [&] { TDaoIngrediente::ExcluirIngrediente(bacon); }, [&] { TNegIngrediente::ExcluirIngrediente(bacon); }},
        {"ingrediente escolhido num pedido", "Erro ao excluir ingrediente. Motivo: ",
         [&] { TDaoIngrediente::ExcluirIngrediente(oregano); }, [&] { TNegIngrediente::ExcluirIngrediente(oregano); }},
    };
    // Running both deletes on one row works because a refused delete changes nothing, so the
    // second meets the same obstacle and gets the same message.
    for (const Caso& c : casos) {
        QString doBanco;
        try {
            c.dao();
        } catch (const ErroBanco& e) {
            doBanco = e.texto();
        }
        // An empty text means that the data access raised nothing, and then there would be no
        // message to compare with the facade's.
        ASSERT_FALSE(doBanco.isEmpty()) << c.oque << ": the database let it go";
        try {
            c.neg();
            ADD_FAILURE() << c.oque;
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), c.prefixo + doBanco) << c.oque;
        }
    }
    // Nothing was lost in the refused deletes: two groups, the four seeded ingredients plus
    // OREGANO, and four links.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM GrupoIngrediente"), 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Ingrediente"), 5);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM IngredienteProduto"), 4);

    // once nothing uses them, both go
    TNegIngredienteProduto::ExcluiIngredientesProduto(10);
    // With the links gone, bacon and calabresa can be deleted, and only then their group. Five
    // ingredients become three and two groups become one.
    TNegIngrediente::ExcluirIngrediente(bacon);
    TNegIngrediente::ExcluirIngrediente(calabresa);
    TNegGrupoIngrediente::ExcluirGrupoIngrediente(carnes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM Ingrediente"), 3);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM GrupoIngrediente"), 1);
}

// A new shop's schema refuses what would point at nothing, on every key.
TEST_F(BdIngrediente, ChavesRecusamCodigosInexistentes)
{
    const QString semIngrediente = QString::number(bacon + 100);
    // One insert for each foreign key: an ingredient's group, a link's ingredient and an order's
    // chosen ingredient.
    const QString comandos[] = {
        QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES ('X', %1)").arg(carnes + queijos + 50),
        QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) VALUES (%1, 10)").arg(semIngrediente),
        QStringLiteral("INSERT INTO IngredientesSelecionados (nrOrcamento, cdIteLcto, cdProduto, cdIngrediente) "
                       "VALUES (1, 1, 10, %1)")
            .arg(semIngrediente),
    };
    for (const QString& c : comandos) EXPECT_THROW(sql(c), ErroBanco) << c.toStdString();
}

// Another workstation links the ingredient in a transaction still open: the
// delete here fails (it waits for that transaction, then gives up) instead
// of leaving the link pointing at nothing once the other commits.
TEST_F(BdIngrediente, ExclusaoEnquantoOutraEstacaoLigaOIngrediente)
{
    // Created before the other connection starts its transaction, so that the other side can see
    // the row it links to.
    const int oregano = IngredientesBanco::ingrediente(db(), "OREGANO", queijos);
    QSqlDatabase outra = outraConexao(QStringLiteral("estacaoB"));
    // Stays open during the delete below, so the new link is pending and not yet visible here.
    Transacao t(outra);
    IngredientesBanco::liga(outra, 30, oregano);
    // Shortens the wait to 200 milliseconds so that the test does not hang. PostgreSQL limits the
    // wait for a lock, and SQLite the wait for a busy database.
    executa(db(), motor() == Motor::PostgreSQL ? QStringLiteral("SET lock_timeout = '200ms'")
                                               : QStringLiteral("PRAGMA busy_timeout = 200"));
    try {
        TNegIngrediente::ExcluirIngrediente(oregano);
        ADD_FAILURE() << "deleted while another workstation linked it";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().startsWith("Erro ao excluir ingrediente. Motivo: ")) << e.what();
    }
    t.commit();
    EXPECT_EQ(nomes(TNegIngredienteProduto::GetIngredientesProduto(30, 0)), QStringList{"OREGANO"});
    // After the commit the delete is refused for another reason: the link now exists and the
    // foreign key protects the ingredient.
    EXPECT_THROW(TNegIngrediente::ExcluirIngrediente(oregano), Erro);
}

// Every operation passes a failure on under its own prefix; four of the
// group's end in "Motivo" with the database's text right after it.
TEST_F(BdIngrediente, CadaOperacaoFalhaComSeuPrefixo)
{
    // Tables that refer to others are dropped before the ones they refer to, so no foreign key
    // blocks a drop.
    for (const char* t : {"IngredientesSelecionados", "IngredienteProduto", "Ingrediente", "GrupoIngrediente"})
        executa(db(), QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));  // DDL cannot be prepared on PostgreSQL
    // The codes in these records do not matter: with the tables gone, each operation fails
    // whatever it is given.
    const TIngrediente i{"X", 1, 1};
    const TGrupoIngrediente g{"X", 1, 1};
    TIngredienteProduto l;
    l.cdProduto = 10;
    l.Ingrediente = i;
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"Erro ao salvar ingrediente. Motivo: ", [&] { TNegIngrediente::SalvarIngrediente(i); }},
        {"Erro ao alterar ingrediente. Motivo: ", [&] { TNegIngrediente::AlterarIngrediente(i); }},
        {"Erro ao excluir ingrediente. Motivo: ", [&] { TNegIngrediente::ExcluirIngrediente(1); }},
        {"Erro ao buscar ingrediente. Motivo: ", [&] { TNegIngrediente::GetIngrediente(1); }},
        {"Erro ao buscar ingredientes. Motivo: ", [&] { TNegIngrediente::GetIngredientes(1); }},
        {"Erro ao incluir o grupo do ingrediente. Motivo", [&] { TNegGrupoIngrediente::SalvaGrupoIngrediente(g); }},
        {"Erro ao alterar o grupo do ingrediente. Motivo: ",
         [&] { TNegGrupoIngrediente::AlterarGrupoIngrediente(g); }},
        {"Erro ao Excluir o grupo do ingrediente. Motivo", [&] { TNegGrupoIngrediente::ExcluirGrupoIngrediente(1); }},
        {"Erro obter uma lista de grupo dos ingredientes. Motivo",
         [&] { TNegGrupoIngrediente::GetGrupoIngredientes(); }},
        {"Erro ao salvar ingrediente do produto. Motivo: ",
         [&] { TNegIngredienteProduto::SalvaIngredienteProduto(l); }},
        {"Erro ao excluir ingredientes do produto. Motivo: ",
         [&] { TNegIngredienteProduto::ExcluiIngredientesProduto(10); }},
        {"Erro ao buscar ingrediente do produto. Motivo: ",
         [&] { TNegIngredienteProduto::GetIngredientesProduto(10, 0); }},
    };
    // Each operation must raise an Erro. ADD_FAILURE records a silent success and lets the loop go
    // on, so one run reports each operation that misbehaves.
    for (const auto& [prefixo, f] : casos) {
        try {
            f();
            ADD_FAILURE() << prefixo;
        } catch (const Erro& e) {
            const QString p = QString::fromUtf8(prefixo);
            EXPECT_TRUE(e.texto().startsWith(p)) << e.what();
            EXPECT_GT(e.texto().size(), p.size()) << prefixo;  // the database's text follows
        }
    }
}

}  // namespace

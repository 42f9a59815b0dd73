/*
 * Checks how product groups and subgroups are inserted, listed, found and switched on for the app.
 * Tests seed rows with fixed codes through the fixture's helpers, or let InserirGrupo and
 * InserirSubGrupo number them, then read back through the TNEG classes. The lists are optional
 * values: no match gives no value instead of an empty list. Inserts run in a transaction of their
 * own, so they must not be called inside one the caller has opened.
 */
#include "domain/NEGGrupo.h"
#include "domain/NEGSubGrupo.h"
#include "fixtures/BancoLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdGrupoTeste : public BancoLoja {
protected:
    // Writes the code and the app flag as given, unlike InserirGrupo, which numbers the row itself
    // and starts it off the app.
    void grupo(int codigo, const QString& nome, bool app)
    {
        Consulta(db())
            .sql("INSERT INTO Grupo (cdGrupo, nmGrupo, dsAtivoVESKComanda) VALUES (:c, :n, :a)")
            .bind(":c", codigo)
            .bind(":n", nome)
            .bind(":a", app)
            .exec();
    }
    void subgrupo(int codigo, const QString& nome, int cdGrupo, bool app)
    {
        Consulta(db())
            .sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, dsAtivoVESKComanda) VALUES (:c, :n, :g, :a)")
            .bind(":c", codigo)
            .bind(":n", nome)
            .bind(":g", cdGrupo)
            .bind(":a", app)
            .exec();
    }
    // The group is a QVariant so that a test can store a product without one. A code with no Grupo
    // row is accepted too.
    void produto(int codigo, const QVariant& cdGrupo)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo) VALUES (:c, 'X', :g)")
            .bind(":c", codigo)
            .bind(":g", cdGrupo)
            .exec();
    }
    // A template because groups and subgroups come in lists of different types that share the nome
    // field.
    template <class L>
    static QStringList nomes(const L& lista)
    {
        QStringList r;
        for (const auto& g : lista) r << g.nome;
        return r;
    }
};

// Callers must test has_value before reading a list: an empty table gives no value, with or
// without the app filter.
TEST_F(BdGrupoTeste, listasDeTabelaVaziaNaoDaoNada)
{
    EXPECT_FALSE(TNEGGrupo::getGrupos().has_value());
    EXPECT_FALSE(TNEGGrupo::getGrupos(true, QString()).has_value());
    EXPECT_FALSE(TNEGSubGrupo::getSubGrupos(true, QString()).has_value());
}

// ESPIGA contains "PI" but does not start with it, and PIPOCA starts with it but is off the app. A
// search for "PI" must leave out both.
TEST_F(BdGrupoTeste, listaDoAplicativoFiltraPeloInicioDoNomeEPeloSinal)
{
    grupo(1, "PIZZA", true);
    grupo(2, "ESPIGA", true);
    grupo(3, QString::fromUtf8("PICOLÉ"), true);
    grupo(4, "PIPOCA", false);  // not switched on for the app

    const auto pi = TNEGGrupo::getGrupos(true, "PI");
    ASSERT_TRUE(pi.has_value());
    EXPECT_EQ(nomes(*pi), (QStringList{QString::fromUtf8("PICOLÉ"), "PIZZA"}));
    EXPECT_TRUE(pi->at(0).dsAtivoVESKComanda);
    EXPECT_EQ(pi->at(1).codigo, 1);

    // the name compares without regard to case; isApp changes nothing
    const auto minusculas = TNEGGrupo::getGrupos(false, "pi");
    // Passing false still leaves PIPOCA out, so the overload with a name filters by the app flag
    // whatever its first argument is.
    ASSERT_TRUE(minusculas.has_value());
    EXPECT_EQ(minusculas->size(), 2);

    const auto todosDoApp = TNEGGrupo::getGrupos(true, QString());
    ASSERT_TRUE(todosDoApp.has_value());
    EXPECT_EQ(nomes(*todosDoApp), (QStringList{"ESPIGA", QString::fromUtf8("PICOLÉ"), "PIZZA"}));

    EXPECT_FALSE(TNEGGrupo::getGrupos(true, "XIS").has_value());

    // The overload without arguments ignores the app flag, so PIPOCA appears here, in name order.
    const auto todos = TNEGGrupo::getGrupos();
    ASSERT_TRUE(todos.has_value());
    EXPECT_EQ(nomes(*todos), (QStringList{"ESPIGA", QString::fromUtf8("PICOLÉ"), "PIPOCA", "PIZZA"}));
    EXPECT_FALSE(todos->at(2).dsAtivoVESKComanda);
}

TEST_F(BdGrupoTeste, inserirGrupoComecaEmUmELeDeVoltaPeloCodigo)
{
    // The given code 0 and the flag true are both dropped: the first row of an empty table gets
    // code 1 and starts off the app.
    const auto primeiro = TNEGGrupo::InserirGrupo(TGrupo(0, "BEBIDAS", true));
    ASSERT_TRUE(primeiro);
    EXPECT_EQ(primeiro->codigo, 1);
    EXPECT_EQ(primeiro->nome, "BEBIDAS");
    EXPECT_FALSE(primeiro->dsAtivoVESKComanda);  // a new group starts off the app

    // Names need not be unique, so a second BEBIDAS is inserted with the next code.
    const auto segundo = TNEGGrupo::InserirGrupo(TGrupo(0, "BEBIDAS", false));
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->codigo, 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Grupo WHERE nmGrupo = 'BEBIDAS'").toInt(), 2);
    EXPECT_EQ(escalar("SELECT vlComissao FROM Grupo WHERE cdGrupo = 2").toDouble(), 0.0);
    // The insert must close its own transaction, or the caller's next one would start inside it.
    EXPECT_FALSE(Transacao::emCurso(db()));
}

TEST_F(BdGrupoTeste, inserirComTransacaoDoChamadorEErroDeProgramacao)
{
    // With a transaction already open the insert throws std::logic_error and not an Erro, so
    // handlers for database messages do not catch it. This transaction is never committed and ends
    // with the scope.
    Transacao t(db());
    EXPECT_THROW(TNEGGrupo::InserirGrupo(TGrupo(0, "X", false)), std::logic_error);
    EXPECT_THROW(TNEGSubGrupo::InserirSubGrupo(TSubgrupo(0, "X")), std::logic_error);
}

TEST_F(BdGrupoTeste, insercaoQueFalhaNaoDaNadaENaoDeixaNada)
{
    // Renaming a column makes the insert's own SQL fail. The failure comes back as an empty result
    // and not as an exception, with no row kept and no transaction left open.
    executa(db(), "ALTER TABLE Grupo RENAME COLUMN vlFator TO vlFatorAntigo");
    executa(db(), "ALTER TABLE SubGrupo RENAME COLUMN vlComissao TO vlComissaoAntiga");
    EXPECT_FALSE(TNEGGrupo::InserirGrupo(TGrupo(0, "BEBIDAS", false)));
    EXPECT_FALSE(TNEGSubGrupo::InserirSubGrupo(TSubgrupo(0, "SUCOS")));
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Grupo").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SubGrupo").toInt(), 0);
}

TEST_F(BdGrupoTeste, grupoPorCodigoEPorProduto)
{
    grupo(5, "LANCHES", true);
    produto(10, 5);
    produto(11, QVariant());  // no group
    produto(12, 99);          // a group code with no row

    // buscarGrupo takes a product code, while getGrupo below takes a group code.
    const auto doProduto = TNEGGrupo::buscarGrupo(10);
    ASSERT_TRUE(doProduto);
    EXPECT_EQ(doProduto->codigo, 5);
    EXPECT_EQ(doProduto->nome, "LANCHES");
    EXPECT_TRUE(doProduto->dsAtivoVESKComanda);
    // A product without a group, one whose group has no row and a product that does not exist all
    // give the same empty answer.
    EXPECT_FALSE(TNEGGrupo::buscarGrupo(11));
    EXPECT_FALSE(TNEGGrupo::buscarGrupo(12));
    EXPECT_FALSE(TNEGGrupo::buscarGrupo(13));

    ASSERT_TRUE(TNEGGrupo::getGrupo(5));
    EXPECT_FALSE(TNEGGrupo::getGrupo(6));
}

TEST_F(BdGrupoTeste, ativarNoAplicativoLigaOSinalESempreResponde)
{
    grupo(1, "PIZZA", false);
    EXPECT_TRUE(TNEGGrupo::ativarNoVeskComanda(1));
    EXPECT_TRUE(TNEGGrupo::getGrupo(1)->dsAtivoVESKComanda);
    // Group 42 does not exist and the answer is still true, so the result does not tell whether a
    // row was changed.
    EXPECT_TRUE(TNEGGrupo::ativarNoVeskComanda(42));
}

TEST_F(BdGrupoTeste, subgruposInseridosBuscadosEListadosPorGrupo)
{
    TSubgrupo novo(0, "CALABRESA");
    novo.cdGrupo = 2;
    const auto inserido = TNEGSubGrupo::InserirSubGrupo(novo);
    ASSERT_TRUE(inserido);
    EXPECT_EQ(inserido->codigo, 1);
    EXPECT_EQ(inserido->cdGrupo, 2);
    // The same object is inserted again and gets the next code, so the code it carries is not
    // used.
    EXPECT_EQ(TNEGSubGrupo::InserirSubGrupo(novo)->codigo, 2);

    const auto lido = TNEGSubGrupo::buscarSubGrupo(1);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, "CALABRESA");
    EXPECT_EQ(lido->cdGrupo, 2);
    EXPECT_FALSE(TNEGSubGrupo::buscarSubGrupo(77));

    subgrupo(10, "SUCOS", 3, true);
    subgrupo(11, "AGUAS", 3, true);
    subgrupo(12, "MUSSARELA", 2, true);
    subgrupo(13, "CERVEJAS", 3, false);

    // The two CALABRESA rows are missing because an inserted subgroup starts off the app, and
    // CERVEJAS because it was seeded that way.
    const auto todos = TNEGSubGrupo::getSubGrupos(true, QString());
    ASSERT_TRUE(todos.has_value());
    EXPECT_EQ(nomes(*todos), (QStringList{"AGUAS", "MUSSARELA", "SUCOS"}));

    // The second argument is a group code in text form, not the start of a name as it is for
    // groups. Passing false changes nothing here either.
    const auto doGrupo3 = TNEGSubGrupo::getSubGrupos(false, "3");
    ASSERT_TRUE(doGrupo3.has_value());
    EXPECT_EQ(nomes(*doGrupo3), (QStringList{"AGUAS", "SUCOS"}));
    EXPECT_EQ(doGrupo3->at(0).cdGrupo, 3);

    // A group without subgroups gives no value, while text that is not a number raises Erro.
    EXPECT_FALSE(TNEGSubGrupo::getSubGrupos(true, "9").has_value());
    EXPECT_THROW(TNEGSubGrupo::getSubGrupos(true, "abc"), Erro);
}

TEST_F(BdGrupoTeste, semNomeVemPrimeiroNasListasNosDoisBancos)
{
    // A group or subgroup without a name comes before the named ones on both
    // engines, as on the shop's older database (PostgreSQL would put it last).
    grupo(1, "PIZZA", true);
    grupo(2, QString(), true);
    subgrupo(10, "SUCOS", 3, true);
    subgrupo(11, QString(), 3, true);
    // Generic so that it serves both list types, and it compares codes because some rows have no
    // name.
    const auto codigos = [](const auto& lista) {
        QList<int> c;
        for (const auto& g : lista) c << g.codigo;
        return c;
    };
    EXPECT_EQ(codigos(*TNEGGrupo::getGrupos()), QList<int>({2, 1}));
    EXPECT_EQ(codigos(*TNEGGrupo::getGrupos(true, QString())), QList<int>({2, 1}));
    EXPECT_EQ(codigos(*TNEGSubGrupo::getSubGrupos(true, QString())), QList<int>({11, 10}));
    EXPECT_EQ(codigos(*TNEGSubGrupo::getSubGrupos(true, "3")), QList<int>({11, 10}));
}

}  // namespace

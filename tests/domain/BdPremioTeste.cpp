/*
 * Covers loyalty prizes and their types: the rules for saving, what a load fills in, the lists,
 * and whether a client has earned a prize. BdPremio seeds two types and one product, and
 * BdPremioListas adds two clients with sales and eight prizes around a fixed date. The expected
 * lists are worked out from those seeds taken together, so a change to one seeded row can alter
 * several tests.
 */
#include "FidelidadeBanco.h"

#include "domain/NEGPremio.h"
#include "domain/NEGTipoPremio.h"
#include "platform/Erros.h"

#include <algorithm>
#include <typeinfo>

namespace {

class BdPremio : public FidelidadeBanco {
protected:
    void SetUp() override
    {
        FidelidadeBanco::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this check
        // the seeding below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        tipoPremio(1, "R$");
        tipoPremio(2, "%");
        produtoFidelidade(7, "PIZZA CALABRESA", "12.90", false);
    }

    // Keeps the order of the list, so comparing the result also checks the sorting.
    static QList<int> codigos(const ListaPremios& lista)
    {
        QList<int> c;
        for (const TPremio& p : lista) c << p.idPremio;
        return c;
    }
    // The defaults make an acceptable prize, so a case fails only through the arguments it sets.
    // No key is set here.
    TPremio novo(const QString& ds, int pontos, const char* valor, std::optional<TTipoPremio> tipo,
                 bool comProduto = false)
    {
        TPremio p;
        p.dsPremio = ds;
        p.nrPontos = pontos;
        p.vlValor = Moeda::deTexto(QString::fromLatin1(valor));
        p.dtInicial = QDate(2025, 1, 1);
        p.dtFinal = QDate(2025, 12, 31);
        p.tipo = tipo;
        if (comProduto) p.produto = TDOMProduto(7, QStringLiteral("PIZZA CALABRESA"));
        return p;
    }
    const TTipoPremio reais{1, QStringLiteral("R$")};
    const TTipoPremio percentual{2, QStringLiteral("%")};
};

TEST_F(BdPremio, RegrasDoPremioNaoGravamNada)
{
    // A prize without a type is refused with this same message.
    const QString semDescricao = QStringLiteral("O campo descrição do prêmio não pode ser vazio!");
    const QString naoPositivo = QStringLiteral("O valor não pode ser menor ou igual a zero");
    // For the value, the rule depends on product and type together: 0 gives a different message
    // without a product, with a product and "%", and with a product and "R$". The last case, -1,
    // is accepted because only 0 is refused for a product with "R$"; when such a prize is loaded,
    // its value is the product's price.
    const struct {
        const char* caso;
        TPremio premio;
        QString mensagem;  // empty: accepted
    } casos[] = {
        {"sem descricao", novo("", 10, "5", reais), semDescricao},
        {"sem tipo", novo("BRINDE", 10, "5", std::nullopt), semDescricao},
        {"zero pontos", novo("BRINDE", 0, "5", reais), QStringLiteral("O número de pontos não pode ser igual a zero!")},
        {"sem produto, valor 0", novo("BRINDE", 10, "0", reais),
         QStringLiteral("É necessário informar o valor do prêmio!")},
        {"sem produto, valor -1", novo("BRINDE", 10, "-1", reais), naoPositivo},
        {"produto, %, 0", novo("BRINDE", 10, "0", percentual, true), naoPositivo},
        {"produto, R$, 0", novo("BRINDE", 10, "0", reais, true), QStringLiteral("O valor não pode ser Zero!")},
        {"produto, R$, -1", novo("BRINDE", 10, "-1", reais, true), QString()},
    };
    for (const auto& c : casos) {
        // Starting from an empty table lets the row count alone tell whether the prize was
        // written.
        sql("DELETE FROM Premio");
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(TNegPremio::SalvaPremio(c.premio)) << c.caso;
            EXPECT_EQ(conta("Premio"), 1) << c.caso;
            continue;
        }
        try {
            TNegPremio::SalvaPremio(c.premio);
            ADD_FAILURE() << c.caso << ": gravou";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), c.mensagem) << c.caso;
        }
        EXPECT_EQ(conta("Premio"), 0) << c.caso;
        // an update refused the same way leaves the prize as it was
        Consulta(db()).sql("INSERT INTO Premio (DSPREMIO, NRPONTOS, VLVALOR) VALUES ('ANTES', 3, 1)").exec();
        // The database assigns the key, and earlier cases have already inserted and deleted rows,
        // so it is read back instead of assumed.
        const int id = escalar("SELECT MAX(IDPREMIO) FROM Premio").toInt();
        EXPECT_THROW(TNegPremio::AtualizaPremio(id, c.premio), Erro) << c.caso;
        EXPECT_EQ(escalar("SELECT DSPREMIO FROM Premio").toString(), "ANTES") << c.caso;
    }
}

TEST_F(BdPremio, GravaLeAtualizaEExclui)
{
    TNegPremio::SalvaPremio(novo("BRINDE", 10, "5.50", reais));
    const int id = escalar("SELECT IDPREMIO FROM Premio").toInt();
    // A prize without a product is stored with NULL, not with product 0.
    EXPECT_TRUE(escalar("SELECT CDPRODUTO FROM Premio").isNull());
    TPremio lido = TNegPremio::getPremio(id);
    EXPECT_EQ(lido.idPremio, id);
    EXPECT_EQ(lido.dsPremio, "BRINDE");
    EXPECT_EQ(lido.nrPontos, 10);
    // Moeda::deTexto takes either decimal mark: the prize was saved from "5.50" and matches
    // "5,50".
    EXPECT_EQ(lido.vlValor, Moeda::deTexto("5,50"));
    EXPECT_EQ(lido.dtInicial, QDate(2025, 1, 1));
    EXPECT_EQ(lido.dtFinal, QDate(2025, 12, 31));
    ASSERT_TRUE(lido.tipo.has_value());
    EXPECT_EQ(lido.tipo->dsTipo, "R$");
    EXPECT_FALSE(lido.produto.has_value());

    TPremio outro = novo("DESCONTO", 20, "10", percentual, true);
    outro.dtFinal = QDate(2025, 6, 30);
    // The row to change is chosen by the first argument; the prize passed in has no key of its own
    // set.
    TNegPremio::AtualizaPremio(id, outro);
    lido = TNegPremio::getPremio(id);
    EXPECT_EQ(lido.dsPremio, "DESCONTO");
    EXPECT_EQ(lido.nrPontos, 20);
    EXPECT_EQ(lido.vlValor, Moeda::inteiro(10));  // a "%" prize keeps its own value
    EXPECT_EQ(lido.dtFinal, QDate(2025, 6, 30));
    EXPECT_EQ(lido.tipo->idTipo, 2);
    ASSERT_TRUE(lido.produto.has_value());
    EXPECT_EQ(lido.produto->cdProduto, 7);

    TNegPremio::ExcuirPremio(id);
    EXPECT_EQ(conta("Premio"), 0);
}

// The saves run on the caller's transaction: rolled back, nothing stays; a
// failure reaches the caller as a plain Erro with the database's text.
TEST_F(BdPremio, GravacaoNaTransacaoDoChamador)
{
    {
        // Nothing commits this transaction, so leaving the block rolls it back: the prize counts
        // as 1 inside and 0 after.
        Transacao t(db());
        TNegPremio::SalvaPremio(novo("BRINDE", 10, "5", reais));
        EXPECT_EQ(conta("Premio"), 1);
    }
    EXPECT_EQ(conta("Premio"), 0);
    semBanco();
    try {
        TNegPremio::SalvaPremio(novo("BRINDE", 10, "5", reais));
        FAIL() << "gravou sem banco";
    } catch (const Erro& e) {
        // The catch would also accept a class derived from Erro, so the exact type is compared.
        EXPECT_EQ(typeid(e), typeid(Erro));
        EXPECT_FALSE(e.texto().isEmpty());
    }
}

TEST_F(BdPremio, CargaComProdutoETipo)
{
    const QDate ini(2025, 1, 1), fim(2025, 12, 31);
    // Prizes 1 and 2 differ in type over the same product. Prize 3 points to product 8 and prize 4
    // to type 9, neither of which is registered.
    premio(1, 1, "PIZZA GRANDE", 10, 7, "5.00", ini, fim);
    premio(2, 2, "DESCONTO PIZZA", 10, 7, "5.00", ini, fim);
    premio(3, 1, "PRODUTO SUMIDO", 10, 8, "5.00", ini, fim);
    premio(4, 9, "TIPO SUMIDO", 10, {}, "5.00", ini, fim);

    const TPremio reaisComProduto = TNegPremio::getPremio(1);
    // A "R$" prize with a product is loaded at the product's price, 12,90, and not at its stored
    // 5,00. The "%" prize below keeps its 5.
    EXPECT_EQ(reaisComProduto.vlValor, Moeda::deTexto("12,90"));
    ASSERT_TRUE(reaisComProduto.produto.has_value());
    EXPECT_EQ(reaisComProduto.produto->descricao, "PIZZA CALABRESA");

    const TPremio percentualComProduto = TNegPremio::getPremio(2);
    EXPECT_EQ(percentualComProduto.vlValor, Moeda::inteiro(5));
    ASSERT_TRUE(percentualComProduto.produto.has_value());
    EXPECT_EQ(percentualComProduto.produto->cdProduto, 7);

    const TPremio semProduto = TNegPremio::getPremio(3);
    EXPECT_EQ(semProduto.idPremio, 3);
    // When the product is gone, the prize still loads, without a product and with its own value.
    EXPECT_FALSE(semProduto.produto.has_value());
    EXPECT_EQ(semProduto.vlValor, Moeda::inteiro(5));

    const TPremio semTipo = TNegPremio::getPremio(4);
    // An unregistered type gives a type that is present but blank, with key 0, while an unknown
    // prize has no type at all. Testing has_value() alone does not tell whether the type was
    // found.
    ASSERT_TRUE(semTipo.tipo.has_value());
    EXPECT_EQ(semTipo.tipo->idTipo, 0);
    EXPECT_EQ(semTipo.tipo->dsTipo, "");

    const TPremio desconhecido = TNegPremio::getPremio(99);
    EXPECT_EQ(desconhecido.idPremio, 0);
    EXPECT_EQ(desconhecido.dsPremio, "");
    EXPECT_FALSE(desconhecido.tipo.has_value());

    const TTipoPremio t99 = TNegTipoPremio::GetTipoPremio(99);
    EXPECT_EQ(t99.idTipo, 0);
    EXPECT_EQ(t99.dsTipo, "");
    // Looked up by text, a missing type gives an empty optional; by key, as above, it gives a
    // blank type. The text search ignores case, so "r$" finds type 1.
    EXPECT_FALSE(TNegTipoPremio::GetTipoPremio(QStringLiteral("x")).has_value());
    const auto pct = TNegTipoPremio::GetTipoPremio(QStringLiteral("%"));
    ASSERT_TRUE(pct.has_value());
    EXPECT_EQ(pct->idTipo, 2);
    const auto reaisMinusculo = TNegTipoPremio::GetTipoPremio(QStringLiteral("r$"));
    ASSERT_TRUE(reaisMinusculo.has_value());
    EXPECT_EQ(reaisMinusculo->idTipo, 1);
    const QList<TTipoPremio> tipos = TNegTipoPremio::GetTiposPremios();
    ASSERT_EQ(tipos.size(), 2);
    // The list is ordered by text, which puts "%" first although its key is the higher one.
    EXPECT_EQ(tipos[0].dsTipo, "%");
    EXPECT_EQ(tipos[1].dsTipo, "R$");
}

// Both clocks on 31/03/2025; Ana has 50 points.
class BdPremioListas : public BdPremio {
protected:
    void SetUp() override
    {
        // The date is set before the base SetUp, so that everything it prepares already runs on
        // this day.
        agora = QDateTime(QDate(2025, 3, 31), QTime(14, 0));
        BdPremio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fator(1, "1.0000", 60);
        cliente(30, "ANA", "12345678909", 1, QDate(2025, 3, 1));
        vendaSimples("000701", 30, QDate(2025, 3, 20), "50.00");
        cliente(31, "BETO", "11144477735", 1, QDate(2025, 3, 1));
        // At the same factor that turns Ana's 50.00 into 50 points, this sale leaves Beto short of
        // the 50 that prize 2 costs.
        vendaSimples("000702", 31, QDate(2025, 3, 20), "5.00");
        const QDate ano(2025, 1, 1), fimAno(2025, 12, 31);
        premio(1, 1, "PIZZA GRANDE", 10, 7, "5.00", ano, fimAno);
        // This prize sits on two limits, costing exactly Ana's 50 points and ending on the current
        // day. Around it, prize 8 ended the day before, prize 5 starts the day after, and prize 4
        // costs more than she has.
        premio(2, 1, "REFRIGERANTE", 50, {}, "8.00", ano, QDate(2025, 3, 31));
        premio(3, 1, "SEM PONTOS", 0, {}, "3.00", ano, fimAno);
        premio(4, 2, "DESCONTO", 60, {}, "10.00", ano, fimAno);
        premio(5, 1, "FUTURO", 10, {}, "4.00", QDate(2025, 4, 1), fimAno);
        premio(6, 1, "ZERAR PONTUAÇÃO", 0, {}, "1.00", ano, fimAno);
        // Differs from prize 6 only in case, so both must be recognised as the prize that resets
        // the points.
        premio(7, 1, "Zerar Pontuação", 0, {}, "1.00", ano, fimAno);
        premio(8, 1, "ENCERRADO", 10, {}, "6.00", ano, QDate(2025, 3, 30));
    }
};

TEST_F(BdPremioListas, ListasDePremios)
{
    const auto ana = carrega(30);
    ASSERT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(ana.get()), 50);

    // by type, then value (the stored one), highest first, then code
    EXPECT_EQ(codigos(TNegPremio::getPremios()), QList<int>({2, 8, 1, 5, 3, 4}));
    // The full list above runs 8, 6, 5, 4 and 3 in value within type 1, then type 2; prize 1 is
    // placed by its stored 5,00, not by the 12,90 it shows. The active list drops 5 and 8 for
    // their dates but includes the reset prizes 6 and 7, which the full list leaves out.
    EXPECT_EQ(codigos(TNegPremio::getPremiosAtivos()), QList<int>({1, 2, 3, 4, 6, 7}));
    // Of the active prizes, Ana's 50 points reach 1 (10 points) and 2 (exactly 50) but not 4 (60).
    // Those that cost 0 points, 3, 6 and 7, are not offered.
    EXPECT_EQ(codigos(TNegPremio::getPremios(*ana)), QList<int>({1, 2}));
    EXPECT_EQ(TNegPremio::getPremios(*ana).front().vlValor, Moeda::deTexto("12,90"));

    // Two prizes carry the reset name and the one with the lower key is returned. With both
    // deleted, the result is a blank prize with key 0.
    const TPremio zerar = TNegPremio::GetPremioZerarPontuacao();
    EXPECT_EQ(zerar.idPremio, 6);
    sql("DELETE FROM Premio WHERE IDPREMIO IN (6, 7)");
    EXPECT_EQ(TNegPremio::GetPremioZerarPontuacao().idPremio, 0);
}

// The server's date, not its moment: a prize is still valid all of its last day.
TEST_F(BdPremioListas, ContempladoPeloDiaDoServidor)
{
    // Only prize 2 remains, so each answer has one cause: Beto fails for lack of points, and Ana
    // fails after midnight because the last day is over.
    sql("DELETE FROM Premio WHERE IDPREMIO <> 2");
    relogioEm(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)));
    EXPECT_TRUE(TNegPremio::VerificaSeClienteFoiContempladoFidelidade(*carrega(30)));
    EXPECT_FALSE(TNegPremio::VerificaSeClienteFoiContempladoFidelidade(*carrega(31)));
    relogioEm(QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    EXPECT_FALSE(TNegPremio::VerificaSeClienteFoiContempladoFidelidade(*carrega(30)));
}

TEST_F(BdPremioListas, TextoDaConsultaDaGrade)
{
    sql("UPDATE Premio SET VLVALOR = 5.1234 WHERE IDPREMIO = 1");
    // The name filter is bound only when there is a name, whereas the reset prize's name is bound
    // on each run.
    const auto roda = [&](int id, const QString& ds) {
        Consulta q(db());
        q.sql(TNegPremio::getQueryPremio(id, ds)).bind(":dsPremioZerar", dsPremioZerarPontuacao());
        if (!ds.isEmpty()) q.bind(":dsPremio", ds);
        q.exec();
        QList<int> ids;
        while (q.next()) {
            ids << q.inteiro("IDPREMIO");
            if (q.inteiro("IDPREMIO") != 1) continue;
            // The stored 5.1234 must reach the grid with two decimal places.
            EXPECT_EQ(q.moeda("VLVALOR"), Moeda::deTexto("5,12"));
            EXPECT_EQ(q.data("DTINICIO"), QDate(2025, 1, 1));
            // Read as text to fix the format of the date, year first, as well as its value.
            EXPECT_EQ(q.texto("DTFINAL"), "2025-12-31");
            EXPECT_EQ(q.inteiro("CDPRODUTO"), 7);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Key 0 and an empty name mean no filter. Prizes outside their dates, 5 and 8, are still
    // listed, while the reset prizes are left out in both spellings.
    EXPECT_EQ(roda(0, ""), QList<int>({1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(roda(4, ""), QList<int>({4}));
    // The caller supplies the wildcards, and case is ignored: "%pizza%" finds "PIZZA GRANDE".
    EXPECT_EQ(roda(0, "%pizza%"), QList<int>({1}));
    // Asking for the reset prize by its own key still gives nothing.
    EXPECT_EQ(roda(6, ""), QList<int>());
}

}  // namespace

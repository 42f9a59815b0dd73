// The routines over products, persons and the configuration row, on a new
// shop's database.
#include "fixtures/BancoLoja.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/RotinasLoja.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdRotinasProduto : public BancoLoja {
protected:
    void produto(int codigo, const QString& unidade, const QString& custo = QStringLiteral("0"))
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, nrCustoAquisicao) "
                                "VALUES (:c, :d, :u, :custo)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":d"), QStringLiteral("PRODUTO %1").arg(codigo))
            .bind(QStringLiteral(":u"), unidade)
            .bind(QStringLiteral(":custo"), Moeda::deTexto(custo))
            .exec();
    }
};

TEST_F(BdRotinasProduto, UnidadeFracionada)
{
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado) VALUES ('KG', 'QUILO', 0)"));
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado) VALUES ('UN', 'UNIDADE', 1)"));
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) VALUES ('CX', 'CAIXA')"));
    produto(1, QStringLiteral("KG"));
    produto(2, QStringLiteral("UN"));
    produto(3, QStringLiteral("CX"));
    produto(4, QStringLiteral("LT"));  // a unit that is not registered
    const struct {
        const char* codigo;
        bool decimais;
    } casos[] = {
        {"1", true}, {"2", false}, {"3", true}, {"4", true},
        {"999", true},   // no such product
        {"abc", true},   // no product has such a code
    };
    for (const auto& c : casos)
        EXPECT_EQ(UnidadeNaoFracionada(QString::fromLatin1(c.codigo)), c.decimais) << c.codigo;

    // an empty code answers without asking the database
    TDModulo* modulo = DModulo;
    DModulo = nullptr;
    const bool vazio = UnidadeNaoFracionada(QString());
    DModulo = modulo;
    EXPECT_FALSE(vazio);
}

TEST_F(BdRotinasProduto, NomeDaPessoaEDaEmpresa)
{
    EXPECT_EQ(PegaNomeEmpresa(), QString());
    sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, nmEmpresa) VALUES (1, 'PIZZARIA BELLA NAPOLI')"));
    EXPECT_EQ(PegaNomeEmpresa(), QStringLiteral("PIZZARIA BELLA NAPOLI"));

    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (7, 'MARIA DA CONCEIÇÃO', 'C')"));
    EXPECT_EQ(BuscaNomePessoa(7), QStringLiteral("MARIA DA CONCEIÇÃO"));
    EXPECT_EQ(BuscaNomePessoa(8), QString());
}

// Promotions are switched by the day given: on through their last day, off
// and cleared from the next one.
TEST_F(BdRotinasProduto, PromocoesPorData)
{
    const struct {
        int produto;
        const char* situacao;
        QDate inicio, fim;
    } promocoes[] = {
        {1, "N", QDate(2024, 3, 1), QDate(2024, 3, 10)},   // last day on the 10th
        {2, "N", QDate(2024, 3, 15), QDate(2024, 3, 20)},  // not begun yet
        {3, "S", QDate(2024, 3, 5), QDate(2024, 3, 31)},   // already on
        {4, "S", QDate(2024, 2, 1), QDate(2024, 2, 29)},   // expired before
    };
    for (const auto& p : promocoes) {
        produto(p.produto, QStringLiteral("UN"));
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao, dtInicio, dtFim, vlPreco, vlAtacado) "
                                "VALUES (:c, :s, :i, :f, 9.9, 8.8)"))
            .bind(QStringLiteral(":c"), p.produto)
            .bind(QStringLiteral(":s"), QString::fromLatin1(p.situacao))
            .bind(QStringLiteral(":i"), p.inicio)
            .bind(QStringLiteral(":f"), p.fim)
            .exec();
    }
    struct Linha {
        QString situacao;
        QDate inicio, fim;
        Moeda preco, atacado;
        bool operator==(const Linha&) const = default;
    };
    auto linha = [this](int cdProduto) {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT * FROM ItePromocao WHERE cdProduto = :c")).bind(QStringLiteral(":c"), cdProduto).exec();
        EXPECT_TRUE(q.next());
        return Linha{q.texto(QStringLiteral("dsPromocao")), q.data(QStringLiteral("dtInicio")),
                     q.data(QStringLiteral("dtFim")), q.moeda(QStringLiteral("vlPreco")),
                     q.moeda(QStringLiteral("vlAtacado"))};
    };
    const Moeda preco = Moeda::deTexto(QStringLiteral("9,90")), atacado = Moeda::deTexto(QStringLiteral("8,80"));
    const Linha apagada{QStringLiteral("N"), QDate(), QDate(), Moeda(), Moeda()};

    AtivaPromocoesPorData(QDate(2024, 3, 10));
    EXPECT_EQ(linha(1), (Linha{QStringLiteral("S"), QDate(2024, 3, 1), QDate(2024, 3, 10), preco, atacado}));
    EXPECT_EQ(linha(2), (Linha{QStringLiteral("N"), QDate(2024, 3, 15), QDate(2024, 3, 20), preco, atacado}));
    EXPECT_EQ(linha(3), (Linha{QStringLiteral("S"), QDate(2024, 3, 5), QDate(2024, 3, 31), preco, atacado}));
    EXPECT_EQ(linha(4), apagada);

    AtivaPromocoesPorData(QDate(2024, 3, 11));
    EXPECT_EQ(linha(1), apagada);
    EXPECT_EQ(linha(2).situacao, QStringLiteral("N"));
    EXPECT_EQ(linha(3).situacao, QStringLiteral("S"));

    // a caller that holds a transaction keeps the last word
    {
        Transacao t(db());
        AtivaPromocoesPorData(QDate(2024, 3, 16));
        EXPECT_EQ(linha(2).situacao, QStringLiteral("S"));
        t.rollback();
    }
    EXPECT_EQ(linha(2).situacao, QStringLiteral("N"));
}

// The cost of a product made from its formula: components 20 (2 x 1,50) and
// 21 (2 x 0,50) give 4,00 of ingredients.
class BdCustoFabricado : public BdRotinasProduto {
protected:
    void SetUp() override
    {
        BdRotinasProduto::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        produto(10, QStringLiteral("KG"));
        produto(11, QStringLiteral("KG"));  // no formula
        produto(20, QStringLiteral("KG"), QStringLiteral("1,50"));
        produto(21, QStringLiteral("UN"), QStringLiteral("0,50"));
        sql(QStringLiteral("UPDATE Produto SET vlCompra = 3.7"));
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (10, 20, 2)"));
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (10, 21, 2)"));
    }
    // (vlCompra_antes, vlCompra) of product 10
    std::pair<Moeda, Moeda> precos()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT vlCompra_antes, vlCompra FROM Produto WHERE cdProduto = 10")).exec();
        EXPECT_TRUE(q.next());
        return {q.moeda(QStringLiteral("vlCompra_antes")), q.moeda(QStringLiteral("vlCompra"))};
    }
};

TEST_F(BdCustoFabricado, Recalculo)
{
    const Moeda nada, antes = Moeda::deTexto(QStringLiteral("3,70"));
    const struct {
        const char* produto;
        const char* unidade;
        int tipo;
        double fabricada, rendimento;
        const char* flag;
        const char* devolve;
        const char* gravado;  // nullptr: the row is left as it was
    } casos[] = {
        {"10", "KG", 1, 10, 8, "MIRTALE", "5,00", "5,00"},
        {"10", "KG", 1, 10, 8, "mirtale", "5,00", "5,00"},
        {"10", "UND", 1, 10, 8, "MIRTALE", "4,00", nullptr},
        {"10", "KG", 1, 10, 8, "PIZZARIA", "0", nullptr},
        {"10", "KG", 2, 10, 8, "MIRTALE", "0", nullptr},
        {"10", "KG", 1, 8, 8, "MIRTALE", "4,00", nullptr},          // same cost: nothing to write
        {"10", "KG", 1, 10, 3, "MIRTALE", "13,3333", "13,33"},      // four decimals back, two written
        {"10", "KG", 1, 1.005, 4, "MIRTALE", "1,005", "1,01"},      // half away from zero
        {"11", "KG", 1, 10, 8, "MIRTALE", "0", nullptr},            // no formula
    };
    for (const auto& c : casos) {
        sql(QStringLiteral("UPDATE Produto SET vlCompra = 3.7, vlCompra_antes = NULL"));
        const Moeda custo = RecalculaCustoProdutoFabricado(QString::fromLatin1(c.produto),
                                                           QString::fromLatin1(c.unidade), c.tipo, c.fabricada,
                                                           c.rendimento, 3.7, QString::fromLatin1(c.flag));
        EXPECT_EQ(custo, Moeda::deTexto(QString::fromLatin1(c.devolve))) << c.unidade << " " << c.flag << " " << c.rendimento;
        if (c.gravado)
            EXPECT_EQ(precos(), std::make_pair(antes, Moeda::deTexto(QString::fromLatin1(c.gravado))));
        else
            EXPECT_EQ(precos(), std::make_pair(nada, antes));
    }
}

// The cost travels as a number: the column compares and adds as one.
TEST_F(BdCustoFabricado, CustoGravadoComoNumero)
{
    // the installation's identifier as the login loaded it
    gFlagEmpresa = QStringLiteral("Mirtale");
    const Moeda custo = RecalculaCustoProdutoFabricado(QStringLiteral("10"), QStringLiteral("KG"), 1, 10, 8, 3.7);
    LimpaConfiguracaoSnapshot();
    EXPECT_EQ(custo, Moeda::inteiro(5));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE cdProduto = 10 AND vlCompra = 5")).toInt(), 1);
    EXPECT_EQ(Moeda::deVariant(escalar(QStringLiteral("SELECT vlCompra + 1 FROM Produto WHERE cdProduto = 10"))),
              Moeda::inteiro(6));
}

TEST_F(BdCustoFabricado, RendimentoZeroRecusado)
{
    EXPECT_THROW(RecalculaCustoProdutoFabricado(QStringLiteral("10"), QStringLiteral("KG"), 1, 10, 0, 3.7,
                                                QStringLiteral("MIRTALE")),
                 Erro);
    EXPECT_EQ(precos().second, Moeda::deTexto(QStringLiteral("3,70")));
}

// A failed write is undone and not reported; the cost still comes back.
TEST_F(BdCustoFabricado, FalhaAoGravarNaoLevanta)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("bloqueia"));
    Transacao t(outra);
    Consulta(outra).sql(QStringLiteral("UPDATE Produto SET vlCompra = 1 WHERE cdProduto = 10")).exec();
    if (motor() == Motor::PostgreSQL)
        executa(db(), QStringLiteral("SET lock_timeout = '200ms'"));
    else
        executa(db(), QStringLiteral("PRAGMA busy_timeout = 200"));
    const Moeda custo = RecalculaCustoProdutoFabricado(QStringLiteral("10"), QStringLiteral("KG"), 1, 10, 8, 3.7,
                                                       QStringLiteral("MIRTALE"));
    t.rollback();
    EXPECT_EQ(custo, Moeda::inteiro(5));
    EXPECT_EQ(precos().second, Moeda::deTexto(QStringLiteral("3,70")));
}

}  // namespace

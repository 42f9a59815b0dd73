// Stock and composition of products: the stock decrements, the possible
// stock of a composed product, what is free of a batch, and the formula.
#include "ProdutosBanco.h"
#include "domain/NEGProduto.h"
#include "fixtures/OutraEstacao.h"
#include "platform/Erros.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the stock and composition calls of TNEGProduto and TDAOProduto against a database,
// reading stored amounts and rows back with SQL. The fixture's helpers lay down products, orders,
// order lines and batches; a test then makes its calls and compares the answers with values worked
// out by hand. Transactions opened on db() take in the calls under test, so a test can undo a
// decrement or hold a row while a second workstation waits. That workstation is started by the
// name below, which spells the suite and test name of the disabled test that serves it.
const QString kEstacaoDeEstoque = QStringLiteral("DISABLED_EstacaoDeEstoque.Atende");

// The other workstation: "BAIXA n" lowers product n's physical stock by 1.
TEST(DISABLED_EstacaoDeEstoque, Atende)
{
    // The product code is what follows the first space: "BAIXA 1" gives 1. The empty string
    // returned here reaches the asking test as a plain "OK".
    OutraEstacao::atende([](const QString& pedido) {
        TNEGProduto::BaixarEstoqueFisico(pedido.section(u' ', 1).toInt(), 1);
        return QString();
    });
}

// The order, line and batch helpers insert their rows directly, so the data does not depend on the
// calls being checked.
class BdProdutoEstoque : public ProdutosBanco {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is tested
    // here before basico() goes on to use the database.
    void SetUp() override
    {
        ProdutosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        basico();
    }
    // The amount given becomes the physical stock only; nrQtdContab stays at 0 until a test sets
    // it. In tipoComposicao, 2 is a composed product and 1 a manufactured one.
    void produto(int cd, double estoque, int tipoComposicao = 0)
    {
        NovoProduto p;
        p.cd = cd;
        p.nome = QStringLiteral("PRODUTO %1").arg(cd);
        p.estoque = estoque;
        p.tipoComposicao = tipoComposicao;
        novoProduto(p);
    }
    // Queries on every call through db(), so it also sees a decrement that the open transaction
    // has not committed yet.
    double fisico(int cd)
    {
        return Consulta(db()).sql("SELECT nrQtdReal FROM Produto WHERE cdProduto = :c").bind(":c", cd).execEscalar().toDouble();
    }
    double contabil(int cd)
    {
        return Consulta(db()).sql("SELECT nrQtdContab FROM Produto WHERE cdProduto = :c").bind(":c", cd).execEscalar().toDouble();
    }
    // An order: dsImpresso 'N' while it is open.
    void pedido(int nr, const QString& impresso, int nrObjeto = 0)
    {
        Consulta(db())
            .sql("INSERT INTO Orcamento (nrOrcamento, dsImpresso, nrObjeto) VALUES (:n, :i, :o)")
            .bind(":n", nr)
            .bind(":i", impresso)
            .bind(":o", nrObjeto)
            .exec();
    }
    // Numbers the line within its order as the highest cdIteLcto plus one, starting at 1 for an
    // order without lines. The order number is bound twice, as :n for the row and :n2 for the
    // subquery.
    void linha(int nr, int cd, double qtd, const QString& situacao = "A", const QString& lote = {})
    {
        Consulta(db())
            .sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, dsSituacao, nrLote) "
                 "VALUES (:n, (SELECT COALESCE(MAX(cdIteLcto), 0) + 1 FROM IteOrcamento WHERE nrOrcamento = :n2), "
                 ":c, :q, :s, :l)")
            .bind(":n", nr)
            .bind(":n2", nr)
            .bind(":c", cd)
            .bind(":q", qtd)
            .bind(":s", situacao)
            .bind(":l", lote)
            .exec();
    }
    // Adds a row even when the product already has that batch, so one batch can be spread over
    // several rows.
    void lote(int cd, const QString& nrLote, double qtd)
    {
        Consulta(db())
            .sql("INSERT INTO IteLote (cdProduto, nrLote, nrqtd) VALUES (:c, :l, :q)")
            .bind(":c", cd)
            .bind(":l", nrLote)
            .bind(":q", qtd)
            .exec();
    }
    // A null entry becomes 0 instead of being dropped, so the positions in the result match those
    // in the list.
    static QList<int> codigos(const TDAOProduto::ListaProdutos& lista)
    {
        QList<int> r;
        for (const auto& p : lista) r << (p ? p->cdProduto : 0);
        return r;
    }
};

// ---------------------------------------------------------------- decrements

TEST_F(BdProdutoEstoque, BaixaSubtraiDoGuardadoEPodeFicarNegativa)
{
    produto(1, 2);
    // Raises the second stock to 2 as well, so both decrements do the same sum: 2 - 3 = -1.
    sql("UPDATE Produto SET nrQtdContab = 2 WHERE cdProduto = 1");
    produto(2, 2);
    TNEGProduto::BaixarEstoqueFisico(1, 3);
    TNEGProduto::BaixarEstoqueContabil(1, 3);
    EXPECT_DOUBLE_EQ(fisico(1), -1);
    EXPECT_DOUBLE_EQ(contabil(1), -1);
    // Starts from the stored -1, not from the original 2: -1 - 0.25 = -1.25.
    TNEGProduto::BaixarEstoqueFisico(1, 0.25);
    EXPECT_DOUBLE_EQ(fisico(1), -1.25);
    EXPECT_DOUBLE_EQ(fisico(2), 2);  // another product is untouched
}

// A decrement is part of the caller's save: that save failing later undoes it.
TEST_F(BdProdutoEstoque, BaixaNaTransacaoDesfeitaNaoMudaOEstoque)
{
    produto(1, 5);
    {
        Transacao t(db());
        TNEGProduto::BaixarEstoqueFisico(1, 2);
        TNEGProduto::BaixarEstoqueContabil(1, 2);
        EXPECT_DOUBLE_EQ(fisico(1), 3);
        // The error is caught here, and the block then ends without a commit, so leaving the scope
        // rolls back both decrements.
        EXPECT_THROW(sql("INSERT INTO TabelaQueNaoExiste (x) VALUES (1)"), ErroBanco);
    }
    EXPECT_FALSE(Transacao::emCurso(db()));
    EXPECT_DOUBLE_EQ(fisico(1), 5);
    EXPECT_DOUBLE_EQ(contabil(1), 0);
}

// Another workstation lowering the same product while this one's save is
// open waits for it and then subtracts from what this one left.
TEST_F(BdProdutoEstoque, DuasEstacoesBaixandoOMesmoProduto)
{
    produto(1, 5);
    OutraEstacao outra(kEstacaoDeEstoque, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        // The decrement must come before the request: it is what makes the other workstation wait
        // until the commit.
        TNEGProduto::BaixarEstoqueFisico(1, 1);
        outra.pede(QStringLiteral("BAIXA 1"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(outra.resposta().value_or("(sem resposta)").toStdString(), "OK");
    // 5 - 1 - 1 = 3. Had the other side subtracted from the 5 it could read before the commit, one
    // decrement would be lost and 4 would remain.
    EXPECT_DOUBLE_EQ(fisico(1), 3);
}

// ---------------------------------------------------------------- possible stock

// Composed products over components 1 (stock 10) and 2 (stock 3).
TEST_F(BdProdutoEstoque, EstoquePossivelDoProdutoComposto)
{
    produto(1, 10);
    produto(2, 3);
    produto(3, -1);
    produto(4, 0);
    produto(5, 0.3);
    const int composto = 2;
    struct Caso {
        const char* nome;
        int cd;
        QList<std::pair<int, double>> formula;
        int esperado;
    };
    // The answer is the smallest whole number of units that any formula line allows: 10 / 2 = 5
    // and 3 / 1 = 3 give 3. Each line limits on its own, so component 1 in lines of 4 and 3 gives
    // 2 and 3, hence 2. In binary doubles 0.3 / 0.1 falls just under 3 and would truncate to 2, so
    // the expected 3 needs exact arithmetic.
    const Caso casos[] = {
        {"2 e 1 por unidade", 100, {{1, 2}, {2, 1}}, 3},
        {"componente negativo", 101, {{1, 2}, {3, 1}}, 0},
        {"sem fórmula", 102, {}, 0},
        {"linha de quantidade 0 não conta", 103, {{1, 2}, {2, 1}, {4, 0}}, 3},
        {"componente sem produto", 104, {{1, 2}, {99, 1}}, 0},
        {"frações exatas", 105, {{5, 0.1}}, 3},
        {"um componente em duas linhas", 106, {{1, 4}, {1, 3}}, 2},
    };
    for (const Caso& c : casos) {
        // The composed product's own stock of 50 must not show up in any answer.
        produto(c.cd, 50, composto);
        for (const auto& [componente, quantidade] : c.formula) formula(c.cd, componente, quantidade);
    }
    for (const Caso& c : casos) {
        EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(c.cd, 0), c.esperado) << c.nome;
        // The second argument set to 1 takes reservations into account; with no order lines here,
        // both forms must agree.
        EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(c.cd, 1), c.esperado) << c.nome;
    }
    EXPECT_EQ(TDAOProduto::getEstoqueProdutoComposto(555, 0), 0);  // no such product
}

// With reservations a component's stock loses what open orders' lines hold.
TEST_F(BdProdutoEstoque, ReservasDePedidosAbertos)
{
    produto(1, 10);
    produto(2, 3);
    produto(100, 0, 2);
    formula(100, 1, 2);
    formula(100, 2, 1);
    pedido(1, "N");
    pedido(2, "N");
    pedido(3, "S");  // settled
    pedido(4, "N", 7);  // any object: the possible stock counts it still
    // The steps build on each other, as no row is removed between them. Component 1 goes from (10
    // - 4) / 2 = 3 to (10 - 8) / 2 = 1; in the last step component 2 has 3 - 3 = 0 left. A line
    // for product 100 itself reserves nothing of its components.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        int comReservas;
        int semReservas;
    } passos[] = {
        {"nada reservado", [] {}, 3, 3},
        {"4 do componente de 10: ainda limitado pelo outro", [&] { linha(1, 1, 4); }, 3, 3},
        {"8 reservados", [&] { linha(2, 1, 4); }, 1, 3},
        {"linha cancelada", [&] { linha(1, 1, 100, "C"); }, 1, 3},
        {"pedido quitado", [&] { linha(3, 1, 100); }, 1, 3},
        {"outro produto", [&] { linha(1, 100, 100); }, 1, 3},
        {"tudo reservado", [&] { linha(4, 2, 3); }, 0, 3},
    };
    for (const auto& p : passos) {
        p.prepara();
        EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(100, 1), p.comReservas) << p.nome;
        EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(100, 0), p.semReservas) << p.nome;
    }
}

TEST_F(BdProdutoEstoque, PossuiEstoqueReal)
{
    produto(1, 0);
    produto(2, 0);
    produto(10, 10, 2);  // composed: its components allow nothing
    formula(10, 1, 1);
    // Half a unit already counts as stock; the amount is not cut to a whole number.
    produto(11, 0.5);
    produto(12, 1, 1);  // manufactured: its own stock counts
    formula(12, 2, 1);
    produto(13, 0);
    produto(14, -2);
    produto(15, 0, 2);  // composed with nothing of its own but components that allow 2
    produto(3, 4);
    formula(15, 3, 2);
    // A composed product is judged by its components alone: 10 has 10 of its own but component 1
    // has none, while 15 has none of its own but 4 / 2 = 2 can be made. A code without a product
    // answers false.
    const std::pair<int, bool> casos[] = {{10, false}, {11, true}, {12, true}, {13, false},
                                          {14, false}, {15, true}, {999, false}};
    for (const auto& [cd, esperado] : casos) EXPECT_EQ(TNEGProduto::possuiEstoqueReal(cd), esperado) << cd;
}

// ---------------------------------------------------------------- batches

TEST_F(BdProdutoEstoque, QuantidadeDisponivelNoLote)
{
    // The two rows of L1 add up to 5. This test creates no products: the free amount comes from
    // batch, order and line rows.
    lote(1, "L1", 3);
    lote(1, "L1", 2);
    pedido(1, "N");
    pedido(2, "S");          // settled
    pedido(3, "N", 5);       // an order of another kind (nrObjeto not 0)
    linha(1, 1, 2, "A", "L1");
    linha(1, 1, 4, "A", "L1");
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote("L1", 1), 0);  // 5 - 6, not -1

    lote(2, "L2", 5);
    linha(1, 2, 1, "A", "L2");   // counts
    linha(1, 2, 2, "C", "L2");   // cancelled
    linha(2, 2, 2, "A", "L2");   // settled order
    linha(3, 2, 2, "A", "L2");   // other kind of order
    linha(1, 2, 2, "A", "L3");   // another batch
    linha(1, 3, 2, "A", "L2");   // another product's batch of the same name
    // Only the first line is taken off: 5 - 1 = 4. Each of the others holds 2, so counting one by
    // mistake would give 2 or less.
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote("L2", 2), 4);

    lote(4, "F", 0.3);
    linha(1, 4, 0.1, "A", "F");
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote("F", 4), 0.2);

    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote("L2", 1), 0);  // no such batch of the product
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote("L9", 7), 0);
}

// ---------------------------------------------------------------- formula

TEST_F(BdProdutoEstoque, ComponentesNaOrdemDaFormula)
{
    produto(100, 0, 2);
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(100, 1), 0);
    EXPECT_TRUE(TDAOProduto::RetornarProdutosComponentes(100).empty());

    for (int cd : {1, 2, 3}) produto(cd, 1);
    // Inserted as 3, 1, 2 so that a list sorted by component code would differ from one in formula
    // order.
    formula(100, 3, 0.5);
    formula(100, 1, 2);
    formula(100, 2, 1);
    formula(101, 1, 9);  // another product's formula
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(100, 3), 0.5);
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(100, 1), 2);
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(101, 1), 9);
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(100, 4), 0);

    auto lista = TDAOProduto::RetornarProdutosComponentes(100);
    EXPECT_EQ(codigos(lista), (QList<int>{3, 1, 2}));
    // Stops the test on a wrong size, since the next line indexes the list and dereferences the
    // entry.
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[1]->descricao, "PRODUTO 1");  // fully loaded

    // Removes component 1 as a product but leaves its formula row, so the list must still have
    // three entries.
    sql("DELETE FROM ItePromocao WHERE cdProduto = 1");
    sql("DELETE FROM Produto WHERE cdProduto = 1");
    lista = TDAOProduto::RetornarProdutosComponentes(100);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0]->cdProduto, 3);
    EXPECT_EQ(lista[1], nullptr);  // keeps its place
    EXPECT_EQ(lista[2]->cdProduto, 2);
}

// The formula is deleted by the product that owns it, not by component: component 1 also belongs
// to 101, whose row must stay.
TEST_F(BdProdutoEstoque, RemoverComposicaoApagaSoAFormulaDoProduto)
{
    formula(100, 1, 1);
    formula(100, 2, 1);
    formula(101, 1, 1);
    TNEGProduto::RemoverComposicaoDoProduto(100);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Formula WHERE cdProduto = 100").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Formula WHERE cdProduto = 101").toInt(), 1);
    {
        Transacao t(db());
        TNEGProduto::RemoverComposicaoDoProduto(101);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Formula WHERE cdProduto = 101").toInt(), 1);  // rolled back with its save
}

}  // namespace

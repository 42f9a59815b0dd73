/*
 * Checks the shop's list queries against small hand-made tables, then the lookups that search a
 * list already in memory. The database tests insert a few rows through the fixture's helpers, call
 * one TNEGLoja or TDAOLoja getter and compare codes and names in the order returned. Rows that
 * must be left out sit beside those that must appear, so a dropped filter shows up as an extra
 * code. The last test uses no fixture and builds its lists by hand.
 */
#include "domain/NEGLoja.h"
#include "LojaBanco.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdLojaListasTeste : public LojaBanco {
protected:
    // Adds only the Fornecedor row. The tests first create the Pessoa row with the same code,
    // which carries the name and the kind. A frete of 0 is read back as CIF and 1 as FOB, and a
    // flag of "S" puts the supplier among the manufacturers.
    void fornecedor(int codigo, int frete, const char* flag)
    {
        Consulta(db())
            .sql("INSERT INTO Fornecedor (cdPessoa, TipoFreteFornecedor, dsFlag, dsFormaPagamento) "
                 "VALUES (:c, :t, :f, '30 DIAS')")
            .bind(":c", codigo)
            .bind(":t", frete)
            .bind(":f", flag)
            .exec();
    }
    // A product of group 1, subgroup 2, supplier 5 unless told otherwise.
    void produto(int codigo, const QString& nome, const char* tipoItem = "00", const char* ativo = "S",
                 int grupo = 1, int subgrupo = 2, int fornecedor = 5)
    {
        Consulta(db())
            .sql("INSERT INTO Produto (cdProduto, nmProduto, dsTipo_Item, dsAtivo, cdGrupo, cdSubgrupo, cdPessoa) "
                 "VALUES (:c, :n, :t, :a, :g, :s, :f)")
            .bind(":c", codigo)
            .bind(":n", nome)
            .bind(":t", tipoItem)
            .bind(":a", ativo)
            .bind(":g", grupo)
            .bind(":s", subgrupo)
            .bind(":f", fornecedor)
            .exec();
    }
    void lote(int produto, const char* numero, double qtd)
    {
        Consulta(db())
            .sql("INSERT INTO IteLote (cdProduto, nrLote, nrqtd) VALUES (:p, :n, :q)")
            .bind(":p", produto)
            .bind(":n", numero)
            .bind(":q", qtd)
            .exec();
    }
    // Keeps order and repeats, so comparing the result checks the sorting and how often a product
    // is listed as well as which ones are.
    static QList<int> codigos(const TDAOLoja::ListaProdutos& l)
    {
        QList<int> r;
        for (const auto& p : l) r << p->cdProduto;
        return r;
    }
};

TEST_F(BdLojaListasTeste, produtosSoDeRevendaEComLotesUmaVezPorLoteComEstoque)
{
    produto(1, "COCA");
    produto(2, "AGUA");
    produto(3, "CAIXA DE PIZZA", "07");  // not goods for resale
    produto(4, "BATATA", "00", "N");
    produto(5, "SUCO", "00", "S", 9, 8, 6);
    lote(1, "A", 3);
    lote(1, "B", 2);
    lote(2, "C", 0);  // no stock left
    lote(3, "D", 5);

    // The last argument lists one row per batch with stock: COCA has A and B, so code 1 comes
    // twice. AGUA drops out because its only batch holds 0, product 3 because of its type although
    // D holds 5, and the other two have no batch.
    EXPECT_EQ(codigos(TNEGLoja::getProdutos(0, 0, 0, false, true)), QList<int>({1, 1}));
    const auto todos = TNEGLoja::getProdutos(0, 0, 0, false, false);
    // Sorted by name, not code: AGUA, BATATA, COCA, SUCO. The inactive BATATA stays until the
    // fourth argument is true.
    EXPECT_EQ(codigos(todos), QList<int>({2, 4, 1, 5}));
    EXPECT_EQ(todos.front()->descricao, "AGUA");
    EXPECT_EQ(codigos(TNEGLoja::getProdutos(0, 0, 0, true, false)), QList<int>({2, 1, 5}));

    struct Caso {
        int grupo, subgrupo, fornecedor;
        QList<int> esperado;
    };
    // A zero leaves that filter off, and filters that are set must all match. 1/8 finds nothing
    // because the only product of subgroup 8, SUCO, belongs to group 9.
    for (const Caso& c : {Caso{9, 0, 0, {5}}, Caso{0, 8, 0, {5}}, Caso{0, 0, 6, {5}}, Caso{1, 2, 5, {2, 4, 1}},
                          Caso{1, 8, 0, {}}})
        EXPECT_EQ(codigos(TNEGLoja::getProdutos(c.grupo, c.subgrupo, c.fornecedor, false, false)), c.esperado)
            << c.grupo << "/" << c.subgrupo << "/" << c.fornecedor;
}

TEST_F(BdLojaListasTeste, produtosDaPrevendaUmaVezCada)
{
    produto(1, "COCA");
    produto(2, "AGUA");
    produto(3, "SUCO");
    // Product 1 is on two orders yet must be listed once; product 2 is on none and must not
    // appear.
    sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 1), (1, 2, 3), (2, 1, 1)");
    EXPECT_EQ(codigos(TNEGLoja::getProdutosPrevenda()), QList<int>({1, 3}));
}

TEST_F(BdLojaListasTeste, fornecedoresCredoresEFabricantes)
{
    pessoa(1, "ZECA BEBIDAS", "F");
    fornecedor(1, 1, "S");
    pessoa(2, "ATACADAO", "F", "N");
    fornecedor(2, 0, "N");
    pessoa(3, "CREDOR LUZ", "D");
    pessoa(4, "CLIENTE", "C");

    const auto fornecedores = TNEGLoja::getFornecedores(false, false);
    ASSERT_EQ(fornecedores.size(), 2);
    EXPECT_EQ(fornecedores.at(0).nome, "ATACADAO");
    EXPECT_EQ(fornecedores.at(0).TipoFreteFornecedor, "CIF");
    EXPECT_EQ(fornecedores.at(1).TipoFreteFornecedor, "FOB");
    EXPECT_EQ(fornecedores.at(1).formaPagamento, "30 DIAS");
    EXPECT_EQ(TNEGLoja::getFornecedores(true, false).size(), 1);
    // The second argument adds people of kind D. CREDOR LUZ sorts between the two suppliers and,
    // having no Fornecedor row, comes back with an empty freight type instead of being lost.
    const auto comCredores = TNEGLoja::getFornecedores(false, true);
    ASSERT_EQ(comCredores.size(), 3);
    EXPECT_EQ(comCredores.at(1).nome, "CREDOR LUZ");
    EXPECT_EQ(comCredores.at(1).TipoFreteFornecedor, "");

    // Inactive suppliers are allowed here, so ATACADAO is left out by its flag "N".
    const auto fabricantes = TNEGLoja::getFabricantes(false);
    ASSERT_EQ(fabricantes.size(), 1);
    EXPECT_EQ(fabricantes.at(0).codigo, 1);
}

TEST_F(BdLojaListasTeste, clientesSoComLinhaDeClienteENomeEmOrdemDeNome)
{
    pessoa(1, "ZULMIRA", "C");
    pessoa(2, "ANA", "C", "N");
    pessoa(3, "", "C");
    pessoa(4, "SEM LINHA DE CLIENTE", "C");
    pessoa(5, "BETO", "C");
    // Person 4 is skipped on purpose: kind C alone does not make a listed client. Person 3 does
    // get a row and is still absent from the lists expected below.
    for (int c : {1, 2, 3, 5}) Consulta(db()).sql("INSERT INTO Cliente (cdPessoa) VALUES (:c)").bind(":c", c).exec();

    const auto todos = TNEGLoja::getClientes(false);
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_EQ(todos.at(0)->nome, "ANA");
    EXPECT_EQ(todos.at(0)->codigo, 2);
    EXPECT_EQ(todos.at(1)->nome, "BETO");
    EXPECT_EQ(todos.at(2)->nome, "ZULMIRA");

    const auto ativos = TNEGLoja::getClientes(true);
    ASSERT_EQ(ativos.size(), 2u);
    EXPECT_EQ(ativos.at(0)->codigo, 5);
    EXPECT_EQ(ativos.at(1)->codigo, 1);
}

TEST_F(BdLojaListasTeste, fornecedorPorCodigo)
{
    pessoa(1, "ZECA BEBIDAS", "F");
    fornecedor(1, 1, "S");
    pessoa(2, "CLIENTE", "C");
    // The Fornecedor row exists, so the null result for code 2 can only come from the person's
    // kind.
    fornecedor(2, 0, "S");

    int consultas = 0;
    // Counts the statements run, to prove that a null code is answered without reaching the
    // database.
    Consulta::defineObservador([&](const Consulta::Executada&) { ++consultas; });
    EXPECT_EQ(TNEGLoja::getFornecedor(QString()), nullptr);
    // The observer holds a reference to the local counter, so it must be removed before the test
    // ends. It also keeps the later lookups out of the count.
    Consulta::defineObservador({});
    EXPECT_EQ(consultas, 0);

    const auto f = TNEGLoja::getFornecedor("1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nome, "ZECA BEBIDAS");
    EXPECT_EQ(f->TipoFreteFornecedor, "FOB");
    EXPECT_EQ(TNEGLoja::getFornecedor("2"), nullptr);  // not of kind F
    EXPECT_EQ(TNEGLoja::getFornecedor("9"), nullptr);
}

TEST_F(BdLojaListasTeste, fornecedorPorCodigoQueNaoENumeroNaoAchaNinguemNosDoisBancos)
{
    pessoa(1, "ZECA BEBIDAS", "F");
    fornecedor(1, 1, "S");

    // The code is typed text: what is not a whole number finds nobody, on
    // SQLite and on PostgreSQL alike, instead of failing on one of them.
    for (const char* cod : {"abc", "1x", "1.0", "1; DELETE FROM Pessoa"})
        EXPECT_EQ(TNEGLoja::getFornecedor(QString::fromLatin1(cod)), nullptr) << cod;
    // Spaces around the number are accepted, unlike the other texts tried above.
    const auto f = TNEGLoja::getFornecedor(" 1 ");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->codigo, 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM Pessoa").toInt(), 1);
}

TEST_F(BdLojaListasTeste, semNomeVemPrimeiroNasListasNosDoisBancos)
{
    // A row without a name comes before the named ones on both engines, as
    // on the shop's older database (PostgreSQL would put it last).
    pessoa(1, "ZECA BEBIDAS", "F");
    fornecedor(1, 1, "S");
    // In each pair the nameless row has the higher code, so sorting by code would give the
    // opposite of the expected order.
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (2, NULL, 'F', 'S'), (3, 'ANA', 'U', 'S'), "
        "(4, NULL, 'U', 'S'), (5, 'BETO', 'P', 'S'), (6, NULL, 'P', 'S')");
    fornecedor(2, 0, "S");
    sql("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'CAIXA')");
    sql("INSERT INTO Funcionario (cdPessoa, cdCargo, nmFuncionario) VALUES (3, 1, 'ANA'), (4, 1, NULL)");
    sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'PIZZAS'), (2, NULL)");
    sql("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (1, 'BORDA', 1), (2, NULL, 1)");
    produto(1, "COCA");
    sql("INSERT INTO Produto (cdProduto, nmProduto, dsTipo_Item, dsAtivo) VALUES (2, NULL, '00', 'S')");
    // Both products need a batch with stock and an order line, or they would be missing from the
    // batch and pre-sale lists.
    lote(1, "A", 1);
    lote(2, "B", 1);
    sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto) VALUES (1, 1, 1), (1, 2, 2)");

    auto ordem = [](const auto& lista) {
        QList<int> r;
        for (const auto& i : lista) {
            // Some lists hold pointers and others plain values. The element type picks the branch
            // at compile time and the others are discarded, so a list of values never has to
            // compile the arrow access.
            if constexpr (requires { i->cdProduto; })
                r << i->cdProduto;
            else if constexpr (requires { i->codigo; })
                r << i->codigo;
            else
                r << i.codigo;
        }
        return r;
    };
    EXPECT_EQ(ordem(TNEGLoja::getFornecedores(false, false)), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TNEGLoja::getFabricantes(false)), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TDAOLoja::getTransportadores()), QList<int>({6, 5}));
    EXPECT_EQ(ordem(TNEGLoja::getFuncionarios(false)), QList<int>({4, 3}));
    EXPECT_EQ(ordem(TNEGLoja::getGrupos()), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TNEGLoja::getSubgrupos(-1)), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TNEGLoja::getProdutos(0, 0, 0, false, false)), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TNEGLoja::getProdutos(0, 0, 0, false, true)), QList<int>({2, 1}));
    EXPECT_EQ(ordem(TNEGLoja::getProdutosPrevenda()), QList<int>({2, 1}));
}

TEST(LojaBuscaEmLista, primeiroPeloCodigoENumeroInvalidoSoComLista)
{
    TDAOLoja::ListaProdutos produtos;
    // Code 7 is there twice, at positions 1 and 2; both lookups must stop at the first.
    for (int c : {3, 7, 7}) produtos.push_back(std::make_unique<TDOMProduto>(c, QString::number(c)));
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos(produtos, "7"), 1);
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos(produtos, "8"), -1);
    EXPECT_EQ(TNEGLoja::getProduto(produtos, "7"), produtos.at(1).get());
    EXPECT_EQ(TNEGLoja::getProduto(produtos, "8"), nullptr);
    EXPECT_THROW(TNEGLoja::getProduto(produtos, "x"), Erro);
    EXPECT_THROW(TNEGLoja::getIndiceListaProdutos(produtos, ""), Erro);

    TDAOLoja::ListaProdutos vazia;
    // With an empty list the text is not rejected: "x" gives -1 or null here, but throws when
    // there are products to search.
    EXPECT_EQ(TNEGLoja::getIndiceListaProdutos(vazia, "x"), -1);
    EXPECT_EQ(TNEGLoja::getProduto(vazia, "x"), nullptr);

    QList<Fornecedor::TFornecedor> fornecedores{{4, "A", "", "0"}, {9, "B", "", "1"}};
    // The result points at the list's own element, not a copy, so it is valid only while the list
    // lives and is not changed.
    EXPECT_EQ(TNEGLoja::getFornecedor(fornecedores, "9"), &fornecedores.at(1));
    EXPECT_EQ(TNEGLoja::getFornecedor(fornecedores, "5"), nullptr);
    EXPECT_THROW(TNEGLoja::getFornecedor(fornecedores, "nove"), Erro);
}

}  // namespace

/*
 * Checks the objects around a product without a database fixture: suppliers, makers, carriers, the
 * product, its formula and the delivery product. Supplier and maker each exist twice under the
 * same class name, in different namespaces, so the namespace decides which one a test builds. A
 * product shares ownership of its group and supplier, and the lifetime test follows that through
 * destruir and the product's end.
 */
#include "domain/DOMTransportador.h"
#include "domain/Fabricante.h"
#include "domain/Fornecedor.h"
#include "domain/NEGFornecedor.h"
#include "domain/Produto.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(FreteFornecedor, CodigoViraTexto)
{
    struct Caso {
        const char* guardado;
        const char* texto;
    };
    // Only 0 and 1 have a text; other numbers, letters and an empty code give an empty one. Outer
    // blanks are accepted, so " 1 " is FOB. Both supplier classes must agree on every row.
    const Caso casos[] = {{"0", "CIF"}, {"1", "FOB"}, {"2", ""}, {"-1", ""}, {"", ""}, {"X", ""}, {" 1 ", "FOB"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        const Fornecedor::TFornecedor leve(7, "DISTRIBUIDORA", "A VISTA", QString::fromUtf8(c.guardado));
        EXPECT_EQ(leve.TipoFreteFornecedor, QString::fromUtf8(c.texto));
        EXPECT_EQ(leve.codigo, 7);
        EXPECT_EQ(leve.formaPagamento, "A VISTA");
        const DOMFornecedor::TFornecedor pessoa(7, "DISTRIBUIDORA", "A VISTA", QString::fromUtf8(c.guardado));
        EXPECT_EQ(pessoa.TipoFreteFornecedor, QString::fromUtf8(c.texto));
        EXPECT_EQ(pessoa.nome, "DISTRIBUIDORA");
    }
    EXPECT_EQ(TNEGFornecedor::getTipoFreteFornecedor(-1), "");
    EXPECT_EQ(TNEGFornecedor::getTipoFreteFornecedor(0), "CIF");
    EXPECT_EQ(TNEGFornecedor::getTipoFreteFornecedor(1), "FOB");
    EXPECT_EQ(TNEGFornecedor::getTipoFreteFornecedor(5), "");
}

TEST(PessoasDeFornecimento, CadaUmaTemSeuTipo)
{
    // A plain TPessoa starts as tpCliente, so each class has to set its own type when it is built.
    EXPECT_EQ(DOMFornecedor::TFornecedor().tipoPessoa, tpFornecedor);
    const DOMFabricante::TFabricante fab(3, "FABRICA");
    EXPECT_EQ(fab.tipoPessoa, tpFabricante);
    EXPECT_EQ(fab.codigo, 3);
    const TTransportador transp(4, "TRANSPORTES");
    EXPECT_EQ(transp.tipoPessoa, tpTransportador);
    EXPECT_EQ(transp.nome, "TRANSPORTES");
    const Fabricante::TFabricante leve(3, "FABRICA");
    EXPECT_EQ(leve.nome, "FABRICA");
}

TEST(DOMProduto, NovoEhSimplesSemFormula)
{
    const TDOMProduto p;
    EXPECT_EQ(p.cdProduto, 0);
    EXPECT_EQ(p.tipoComposicao, TTipoComposicaoProduto::simples);
    EXPECT_FALSE(p.formula);
    EXPECT_FALSE(p.unidade);
    EXPECT_FALSE(p.Fornecedor);
    EXPECT_TRUE(p.vlPreco.zero());
    EXPECT_TRUE(p.descricao.isEmpty());
    EXPECT_FALSE(p.dsAtivo);
    EXPECT_FALSE(p.dtCadastro.isValid());

    const TDOMProduto criado(15, "PIZZA CALABRESA");
    EXPECT_EQ(criado.cdProduto, 15);
    EXPECT_EQ(criado.descricao, "PIZZA CALABRESA");
    EXPECT_EQ(criado.tipoComposicao, TTipoComposicaoProduto::simples);

    // The numbers matter because the Produto table keeps tipoComposicao as an integer: reordering
    // the enumeration would change what stored rows mean.
    EXPECT_EQ(static_cast<int>(TTipoComposicaoProduto::fabricado), 1);
    EXPECT_EQ(static_cast<int>(TTipoComposicaoProduto::composto), 2);
}

TEST(DOMProduto, DestruirMarcaOProdutoEPreservaOQueEleAponta)
{
    auto grupo = std::make_shared<TGrupo>(2, "BEBIDAS", true);
    auto fornecedor = std::make_shared<DOMFornecedor::TFornecedor>(9, "DISTRIBUIDORA", "", "0");
    std::weak_ptr<DOMFornecedor::TFornecedor> vivo;
    std::shared_ptr<TGrupo> doItem;
    {
        auto p = std::make_unique<TDOMProduto>(30, "REFRIGERANTE");
        p->nrQtdReal = 12;
        p->nrQtdContab = 10;
        p->tipoComposicao = TTipoComposicaoProduto::composto;
        p->Grupo = grupo;
        p->Fornecedor = fornecedor;
        vivo = fornecedor;
        // From here the product is the supplier's only owner, and vivo merely watches it.
        fornecedor.reset();
        // what takes a product's rows over keeps them when the product goes
        doItem = p->Grupo;
        // Resets the code, quantities and composition but keeps the pointers, so Grupo is still
        // the same object afterwards.
        p->destruir();
        EXPECT_EQ(p->cdProduto, -1);
        EXPECT_EQ(p->nrQtdReal, 0.0);
        EXPECT_EQ(p->nrQtdContab, 0.0);
        EXPECT_EQ(p->tipoComposicao, TTipoComposicaoProduto::simples);
        EXPECT_EQ(p->Grupo, grupo);
        auto outro = std::make_unique<TDOMProduto>(31, "SUCO");
        // lock() makes the second product an owner before the first one goes; without it the
        // supplier would be freed by p.reset().
        outro->Fornecedor = vivo.lock();
        p.reset();
        EXPECT_FALSE(vivo.expired());  // still held by the other product
    }
    EXPECT_EQ(doItem->nome, "BEBIDAS");
    // The second product ended with the block and was the last owner.
    EXPECT_TRUE(vivo.expired());
}

// The list has no limit at 99 lines. Indexes start at 0, so entry 99 is component 100.
TEST(Formula, ComecaVaziaECresceAlemDe99Linhas)
{
    TFormula f;
    EXPECT_TRUE(f.listaIngredientes.isEmpty());
    for (int i = 1; i <= 150; ++i)
        f.listaIngredientes.append(TIngredientes{i, QStringLiteral("COMPONENTE %1").arg(i), QString(), 0.5});
    ASSERT_EQ(f.listaIngredientes.size(), 150);
    EXPECT_EQ(f.listaIngredientes[99].cdproduto, 100);
    EXPECT_EQ(f.listaIngredientes[149].nmProduto, "COMPONENTE 150");
    EXPECT_FALSE(f.listaIngredientes[149].livre());
    // A default-built ingredient line counts as free, while the filled one above does not.
    EXPECT_TRUE(TIngredientes().livre());
}

// A new delivery product starts with zero prices and with its three flags off, without the caller
// setting anything.
TEST(DOMProdutoDelivery, NovoSemPrecoNemSinais)
{
    const TDOMProdutoDelivery d;
    EXPECT_EQ(d.cdProduto, 0);
    EXPECT_TRUE(d.vlPreco.zero());
    EXPECT_TRUE(d.vlAtacado.zero());
    EXPECT_FALSE(d.composto || d.usaIngredientes || d.usaTamanho);
}

}  // namespace

// Two workstations whose saves reach the same rows at the same moment: each
// save takes its locks in the order every other save takes them, so neither
// waits on the other in a circle (which PostgreSQL would end as a deadlock,
// failing one of them).
#include "LojaDeEstacoes.h"

#include <gtest/gtest.h>

namespace {

const QString kBaixada = QStringLiteral(
    "OK Confirmação:Deseja confirmar este pagamento? || Informação:Baixa de Pedido efetuada com sucesso!");

using BdTravasEmOrdem = LojaDeEstacoes;

// Deliveries that sell the same products with their lines in opposite
// order. The first holds its transaction right after lowering its first
// stock row (PIZZA CALABRESA's) until the second, whose lines name the
// REFRIGERANTE first and which starts meanwhile, waits on it. Lowered in
// line order the second would take the REFRIGERANTE's row and wait for the
// first, which then waits for it: both stocks are lowered in product-code
// order instead.
TEST_F(BdTravasEmOrdem, DuasBaixasComOsMesmosProdutosEmOrdemContraria)
{
    entregaNaRua(300);
    entregaNaRua(301, true);
    ASSERT_EQ(linhas("SELECT nrOrcamento, cdProduto FROM IteOrcamento WHERE nrOrcamento IN (300, 301) "
                     "ORDER BY nrOrcamento, cdIteLcto"),
              (QStringList{"300|10", "300|11", "301|11", "301|10"}));
    auto a = estacao(), b = estacao();
    ASSERT_TRUE(a->pronta() && b->pronta());
    ASSERT_TRUE(a->pede(QStringLiteral("ENTREGA 300")).startsWith(u"OK"));
    ASSERT_TRUE(b->pede(QStringLiteral("ENTREGA 301")).startsWith(u"OK"));
    ASSERT_EQ(a->pede(QStringLiteral("PAUSA")), QStringLiteral("OK"));

    a->envia(QStringLiteral("CONFIRMA"));
    ASSERT_EQ(a->resposta(), QStringLiteral("OK PAUSA"));
    b->envia(QStringLiteral("CONFIRMA"));
    EXPECT_EQ(a->resposta(), kBaixada);
    EXPECT_EQ(b->resposta(), kBaixada);

    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (QStringList{"10|996", "11|998"}));
    const QStringList quebradas = regrasQuebradas();
    EXPECT_TRUE(quebradas.isEmpty()) << qPrintable(quebradas.join(u'\n'));
}

// The first line of a new order takes the order counter's row; a line of a
// product made from its formula, on another order, takes the same row for
// the manufacture's number once its line is written. The first holds its
// transaction right after taking the order's number until the second line,
// started meanwhile, waits on it. Had the second taken the lines' lock before
// the counter's row while the first takes them the other way round, each
// would wait on the other.
TEST_F(BdTravasEmOrdem, PrimeiraLinhaEProdutoFabricadoEmOutroPedido)
{
    produto(16, "SUCO", "S", "01", 1, "00", 1000, "");
    produto(17, "LARANJA", "S", "01", 1, "00", 1000, "");
    sql("UPDATE Produto SET tipoComposicao = 1, impressoraComanda = 'N' WHERE cdProduto = 16");
    sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (16, 17, 0.5, 0)");
    for (int m : {1001, 1002}) mesa(m, "salao", false);
    auto a = estacao(), b = estacao();
    ASSERT_TRUE(a->pronta() && b->pronta());
    const QString primeira = b->pede(QStringLiteral("ITEM 1001 1 10"));
    ASSERT_TRUE(primeira.startsWith(u"OK ") && primeira.endsWith(u" ||")) << qPrintable(primeira);
    ASSERT_EQ(a->pede(QStringLiteral("PAUSA UPDATE Sequencial SET nrPedidos")), QStringLiteral("OK"));

    a->envia(QStringLiteral("ITEM 1002 1 10"));
    ASSERT_EQ(a->resposta(), QStringLiteral("OK PAUSA"));
    b->envia(QStringLiteral("LINHA 16"));
    const QString deA = a->resposta();
    // the new order's number and no message
    EXPECT_TRUE(deA.startsWith(u"OK ") && deA.endsWith(u" ||")) << qPrintable(deA);
    EXPECT_EQ(b->resposta(), QStringLiteral("OK"));

    EXPECT_EQ(linhas("SELECT I.cdProduto, COUNT(*) FROM IteOrcamento I GROUP BY I.cdProduto ORDER BY I.cdProduto"),
              (QStringList{"10|3", "11|2", "16|1"}));
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (16, 17) ORDER BY cdProduto"),
              (QStringList{"16|1001", "17|999.5"}));
    const QStringList quebradas = regrasQuebradas();
    EXPECT_TRUE(quebradas.isEmpty()) << qPrintable(quebradas.join(u'\n'));
}

}  // namespace

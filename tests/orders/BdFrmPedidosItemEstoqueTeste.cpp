// The stock of a product made from its formula as order lines move it: made
// when the line is saved, given back when the line is cancelled or the lines
// entered are, and given back once only when another workstation cancelled
// the line first.
#include "ItemPedidoBanco.h"
#include "orders/CodigosPedido.h"
#include "orders/FabricaProduto.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

class BdFrmPedidosItemEstoque : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // PIZZA CALABRESA (stock 5) takes 0,5 of cheese (stock 10) and 1 of
        // sausage (stock 8)
        produto(20, "MUSSARELA", "S", "01", 1, "01", 10, "");
        produto(21, "CALABRESA FATIADA", "S", "01", 1, "01", 8, "");
        sql("UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 10");
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (10, 20, 0.5), (10, 21, 1)");
        concede("861", Permissoes::Visualizar);
    }
    // The stocks of the pizza, the cheese and the sausage.
    QStringList estoques()
    {
        return linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 20, 21) ORDER BY cdProduto");
    }
    int documentosDeFabricacao() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdTipo = 22")).toInt(); }
};

const QStringList kEstoquesIniciais{"10|5", "20|10", "21|8"};

TEST_F(BdFrmPedidosItemEstoque, LinhaCanceladaDevolveOQueFoiFabricado)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    // two pizzas made: one cheese and two sausages used
    EXPECT_EQ(estoques(), (QStringList{"10|7", "20|9", "21|6"}));
    EXPECT_EQ(documentosDeFabricacao(), 1);

    RespostasMensagem respostas;
    cancelaNaGrade(j, 0);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cancelar esse produto?"));
    EXPECT_EQ(estoques(), kEstoquesIniciais);
    EXPECT_EQ(documentosDeFabricacao(), 2);
    EXPECT_EQ(celula(j, 0, ColSgDados::Situacao), SituacaoItem::Cancelado);
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento"), QStringList{"2|11"});

    // the soft drink is made of nothing: cancelling it moves no stock
    cancelaNaGrade(j, 1);
    EXPECT_EQ(estoques(), kEstoquesIniciais);
    EXPECT_EQ(documentosDeFabricacao(), 2);
}

TEST_F(BdFrmPedidosItemEstoque, LancamentoCanceladoDevolveSoOsEntrados)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    {
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
    }
    // the first line as a loaded order shows it: entered before
    j->SgDados->setItem(0, ColSgDados::Impresso, new QTableWidgetItem(QString()));
    EXPECT_EQ(estoques(), (QStringList{"10|8", "20|8.5", "21|5"}));
    RespostasMensagem respostas;
    j->BtnCancelarClick();

    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento"), QStringList{"1|10"});
    // what the loaded line made stays made
    EXPECT_EQ(estoques(), (QStringList{"10|7", "20|9", "21|6"}));
    EXPECT_EQ(documentosDeFabricacao(), 3);
}

// The other workstation cancelled the pizza's line and gave its stock back
// while this one still showed it: cancelling it here gives nothing back again
// and writes no second audit row.
TEST_F(BdFrmPedidosItemEstoque, OutraEstacaoCancelouAntes)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    const QString nr = j->EdtLancamento->text();
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        Transacao t(outra);
        Consulta(outra)
            .sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nr AND cdIteLcto = 1"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .exec();
        FabricaProdutoEm(outra, 10, 2, true, nr);
        t.commit();
    }
    ASSERT_EQ(estoques(), kEstoquesIniciais);

    RespostasMensagem respostas;
    cancelaNaGrade(j, 0);
    EXPECT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(estoques(), kEstoquesIniciais);
    EXPECT_EQ(documentosDeFabricacao(), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Estorno%'")).toInt(), 0);
    EXPECT_EQ(celula(j, 0, ColSgDados::Situacao), SituacaoItem::Cancelado);
    // the order's total is the soft drink's and the fee
    EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento"), QStringList{"14"});
}

}  // namespace

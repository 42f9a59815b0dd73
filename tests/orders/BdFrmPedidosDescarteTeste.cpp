// Leaving an order its attendant never confirmed: the question, the order
// deleted with its rows and its manufacture documents, the composed
// product's stock given back once; and the orders left alone.
#include "FechaMesaBanco.h"

#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// PIZZA CALABRESA (10) is made from its formula: half an EMBALAGEM (14)
// each. Order 123 of table 5, entered by the user 1 who is logged in, holds
// two pizzas, a soda, a cancelled soda and a cancelled pizza; the pizzas'
// manufacture document 000900 names it.
class BdFrmPedidosDescarte : public FechaMesaBanco {
protected:
    void SetUp() override
    {
        FechaMesaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 10");
        sql("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (10, 14, 0.5)");
        linha({123, 4, 10, 1, 10, "C"});
        memo(123, "SEM CEBOLA");
        sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus) VALUES ('000900', 1, 'V')");
        sql("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, dsServico) "
            "VALUES ('000900', 1, 'V', 0, 10, -3, '000123'), ('000900', 1, 'V', 1, 14, 1.5, '000123')");
    }
    double estoque(int cd)
    {
        return escalar(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = %1").arg(cd)).toDouble();
    }
    int pedido123() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = 123")).toInt(); }
    static void fecha(TFrmPedidos* j)
    {
        QWidget* moldura = j->parentWidget() ? j->parentWidget() : j;
        moldura->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(BdFrmPedidosDescarte, SimApagaOPedidoEDevolveOEstoqueUmaVez)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    const double embalagem = estoque(14);
    RespostasMensagem respostas;
    fecha(j);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(textos(respostas), QStringList{QStringLiteral("Esse pedido será descartado. Deseja continuar?")});
    EXPECT_EQ(pedido123(), 0);
    for (const char* tabela : {"IteOrcamento", "MemoOrcamento", "AndamentoPedido"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nrOrcamento = 123").arg(QLatin1String(tabela)))
                      .toInt(),
                  0)
            << tabela;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000900'")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000900'")).toInt(), 0);
    // the two pizzas' packaging back, the cancelled pizza's not again
    EXPECT_DOUBLE_EQ(estoque(14), embalagem + 1);
}

TEST_F(BdFrmPedidosDescarte, NaoMantemAJanelaAberta)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    fecha(j);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(pedido123(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 1);
}

TEST_F(BdFrmPedidosDescarte, PedidoConfirmadoOuDeOutroUsuarioSegueSemPergunta)
{
    struct Caso {
        const char* nome;
        const char* ajuste;
    };
    const Caso casos[] = {{"confirmado", "UPDATE Orcamento SET dsFlag = 'C' WHERE nrOrcamento = 123"},
                          {"de outro usuario", "UPDATE Orcamento SET cdPessoa = 2 WHERE nrOrcamento = 123"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE Orcamento SET dsFlag = 'X', cdPessoa = 1 WHERE nrOrcamento = 123");
        sql(c.ajuste);
        TFrmPedidos* j = janelaNaMesa5();
        ASSERT_TRUE(j);
        RespostasMensagem respostas;
        EXPECT_TRUE(j->CancelaPedidoComEstorno());
        EXPECT_TRUE(respostas.exibidas.isEmpty());
        EXPECT_EQ(pedido123(), 1);
        fecha(j);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A failure while discarding rolls it back whole: nothing deleted, no
// stock given back.
TEST_F(BdFrmPedidosDescarte, FalhaNoDescarteDesfazTudo)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    const double embalagem = estoque(14);
    recusaInsercao("IteLcto");
    RespostasMensagem respostas;
    EXPECT_THROW(j->CancelaPedidoComEstorno(), Erro);
    aceitaInsercao("IteLcto");
    EXPECT_EQ(pedido123(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000900'")).toInt(), 2);
    EXPECT_DOUBLE_EQ(estoque(14), embalagem);
}

}  // namespace

// The offer of a known delivery customer's last order when the phone field
// is left on a new order.
#include "ClientesPedidoBanco.h"
#include "fixtures/Respostas.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The base fixture gives the window and the typing helper; this one adds two customers, the orders
// and the noted loader calls. ANA (50) has orders to offer, BIA (51) is known but has none, so her
// phone separates a cleared grid from a question.
class BdFrmPedidosUltimoPedido : public ClientesPedidoBanco {
protected:
    void SetUp() override
    {
        ClientesPedidoBanco::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so this
        // check keeps the inserts from running without a ready database.
        if (IsSkipped() || HasFatalFailure()) return;
        gCarregarUltimoPedidoDelivery = true;
        cliente({.cd = 50, .nome = "ANA", .telefone = "9912-3456"});
        cliente({.cd = 51, .nome = "BIA", .telefone = "8888-1111"});
        // ANA's orders: the highest is a cancelled one; another customer's higher still
        sql("INSERT INTO Orcamento (nrOrcamento, cdCliente, dsFlag, tipoPedido) VALUES "
            "(30, 50, 'C', 'D'), (41, 50, 'Z', 'D'), (35, 50, 'X', 'B'), (90, 7, 'C', 'D')");
    }
    // The window with a line on its grid and a loader that takes note.
    TFrmPedidos* janelaComCarregador()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        // The loader only notes the number and never fills the grid, so whatever the grid shows
        // afterwards is the window's own doing. It holds `this`, so the window must not call it
        // after the fixture is gone.
        j->buscaDados = [this](int nr) { carregados << nr; };
        j->SgDados->setRowCount(2);
        j->SgDados->setItem(1, 0, new QTableWidgetItem(QStringLiteral("10")));
        return j;
    }
    // Row 0 doesn't count as an order line: a grid of one row is empty. The missing item is tested
    // before its text is read, since a cell without an item gives a null pointer.
    static bool gradeVazia(const TFrmPedidos* j)
    {
        return j->SgDados->rowCount() <= 1 || !j->SgDados->item(1, 0) || j->SgDados->item(1, 0)->text().isEmpty();
    }
    QList<int> carregados;
};

TEST_F(BdFrmPedidosUltimoPedido, SimCarregaOMaiorNumeroDoCliente)
{
    TFrmPedidos* j = janelaComCarregador();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    // The answer is queued before the phone is typed, because the question comes up inside
    // digitaTelefone.
    respostas.respostas.enqueue(QMessageBox::Yes);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja carregar o último pedido desse cliente?"));
    EXPECT_EQ(respostas.exibidas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    // Of ANA's 30, 41 and 35 the highest is taken, whatever its flag or kind; 90 is higher but
    // belongs to customer 7.
    EXPECT_EQ(carregados, QList<int>{41});
    EXPECT_TRUE(j->carregandoUltimoPedido);
    EXPECT_TRUE(gradeVazia(j));
}

TEST_F(BdFrmPedidosUltimoPedido, NaoDeixaAGradeVaziaENadaCarregado)
{
    TFrmPedidos* j = janelaComCarregador();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    digitaTelefone(j, QStringLiteral("9912-3456"));
    EXPECT_EQ(respostas.exibidas.size(), 1);
    // The old line goes even when the answer is No, so refusing doesn't bring the earlier grid
    // back.
    EXPECT_TRUE(gradeVazia(j));
    EXPECT_TRUE(carregados.isEmpty());
    EXPECT_FALSE(j->carregandoUltimoPedido);
}

struct CasoSemPergunta {
    // Becomes the test's name, so it must be unique and hold only letters, digits or underscores.
    const char* nome;
    const char* telefone;
    bool carregador;
    bool opcaoLigada;
    bool novo;
    bool gradeLimpa;
};

class BdFrmPedidosUltimoPedidoSemPergunta : public BdFrmPedidosUltimoPedido,
                                            public ::testing::WithParamInterface<CasoSemPergunta> {};

TEST_P(BdFrmPedidosUltimoPedidoSemPergunta, NadaEPerguntado)
{
    const CasoSemPergunta& c = GetParam();
    // Replaces the true set by SetUp, before the window is created.
    gCarregarUltimoPedidoDelivery = c.opcaoLigada;
    TFrmPedidos* j = janelaComCarregador();
    ASSERT_TRUE(j);
    if (!c.carregador) j->buscaDados = nullptr;
    if (!c.novo) j->RbAlterar->setChecked(true);
    RespostasMensagem respostas;
    digitaTelefone(j, QString::fromLatin1(c.telefone));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(carregados.isEmpty());
    EXPECT_EQ(gradeVazia(j), c.gradeLimpa);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosUltimoPedidoSemPergunta,
    ::testing::Values(
        // the grid is cleared for a known customer, orders or not
        CasoSemPergunta{"clienteSemPedidos", "8888-1111", true, true, true, true},
        CasoSemPergunta{"telefoneDeNinguem", "5555-0000", true, true, true, false},
        // no loader: a Yes would load nothing
        CasoSemPergunta{"semCarregador", "9912-3456", false, true, true, false},
        CasoSemPergunta{"opcaoDesligada", "9912-3456", true, false, true, false},
        CasoSemPergunta{"alteracao", "9912-3456", true, true, false, false}),
    [](const ::testing::TestParamInfo<CasoSemPergunta>& i) { return std::string(i.param.nome); });

}  // namespace

// The open counter orders window: its list and refresh, its order, the
// order opened in the order window and the bill printed.
#include "AlteracaoPedidoBanco.h"
#include "fixtures/ImpressorasTeste.h"
#include "orders/FrmPedidosBalcao.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the window that lists open counter orders beside the order window. The fixture seeds six
// orders, of which 43, 44 and 45 qualify, and balcao() opens the list as a user does: counter mode
// first, then its button. Tests act through clica() and the window's own handlers, calling
// Timer1Timer() to refresh, and follow the effect into the order window that balcao() hands back
// through its reference. At the start the list stands as 45, 43, 44, so row 1 is order 43, the
// only one of the three given an item line.
class BdFrmPedidosBalcao : public AlteracaoPedidoBanco {
protected:
    void SetUp() override
    {
        AlteracaoPedidoBanco::SetUp();
        // Skipping or failing in the base only returns from its SetUp, so without this check the
        // inserts would run on an unfinished fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        // the server's clock stands at 19:00
        pedido({.nr = 43, .tipo = "B", .cliente = 60, .abertura = "2025-04-05 18:51:00", .valor = 20});
        pedido({.nr = 44, .tipo = "B", .cliente = 50, .abertura = "2025-04-05 18:43:00", .valor = 50});
        // At 19:00 this order has been open for 4 minutes 30 seconds, and the list shows 5 min:
        // the half minute is not cut off.
        pedido({.nr = 45, .tipo = "B", .cliente = 60, .abertura = "2025-04-05 18:55:30", .valor = 10});
        // Three orders that must never appear follow: NULL in dsImpresso, already settled, and not
        // a counter order.
        pedido({.nr = 46, .tipo = "B", .impresso = nullptr});
        pedido({.nr = 47, .tipo = "B", .impresso = "S"});
        pedido({.nr = 48});  // a delivery order
        linha(43, 1, 10, 2, 10);
    }
    // The window beside the order window in counter mode, as "Ver Balcao"
    // opens it.
    TFrmPedidosBalcao* balcao(TFrmPedidos*& j)
    {
        j = janela();
        if (!j) return nullptr;
        j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
        // Pending events are processed so that the change of mode has taken effect before the
        // button is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(j->btnVerBalcao->isEnabled());
        j->btnVerBalcao->click();
        return RegistroFilhas::aberta<TFrmPedidosBalcao>(QStringLiteral("FrmPedidosBalcao"));
    }
    static QStringList coluna(const TFrmPedidosBalcao* b, int col)
    {
        QStringList r;
        for (int l = 0; l < b->AdoQryConsulta->rowCount(); ++l) r << b->AdoQryConsulta->index(l, col).data().toString();
        return r;
    }
    static void clica(TFrmPedidosBalcao* b, int linha)
    {
        // Setting the current index does not emit a click in Qt, so the click handler is called by
        // hand to have the window note the row.
        b->DBGrid1->setCurrentIndex(b->AdoQryConsulta->index(linha, 0));
        b->DBGrid1CellClick();
    }
};

TEST_F(BdFrmPedidosBalcao, ListaOsAbertosDoBalcaoComADuracao)
{
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Pedidos do balcão"));
    EXPECT_EQ(b->LblTitulo->text(), QStringLiteral("Pedidos Balcão"));
    EXPECT_EQ(b->BtnSair->text(), QStringLiteral("Fechar "));
    EXPECT_EQ(b->Timer1->interval(), 30000);
    EXPECT_TRUE(b->Timer1->isActive());
    EXPECT_EQ(b->AdoQryConsulta->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Duração"));
    // newest first at the start; NULL dsImpresso, settled and delivery orders never
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColPedido), (QStringList{"45", "43", "44"}));
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColDuracao), (QStringList{"5 min", "9 min", "17 min"}));
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColValor), (QStringList{"10,00", "20,00", "50,00"}));
    // value(1) picks order 43 and gives an empty string if the list is too short, so a missing row
    // fails the comparison instead of stopping the program.
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColData).value(1), QStringLiteral("05/04/2025 18:51:00"));
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColCliente).value(1), QStringLiteral("BRUNO"));
}

// One sort case: the column whose title is clicked and the order numbers expected from top to
// bottom. nome becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct CasoOrdem {
    const char* nome;
    int coluna;
    QStringList pedidos;
};

// Adds the parameter to the existing fixture, so TEST_P cases get the same orders and helpers.
class BdFrmPedidosBalcaoOrdem : public BdFrmPedidosBalcao, public ::testing::WithParamInterface<CasoOrdem> {};

TEST_P(BdFrmPedidosBalcaoOrdem, TituloOrdenaEOProximoTiqueMantem)
{
    const CasoOrdem& c = GetParam();
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    b->DBGrid1TitleClick(c.coluna);
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColPedido), c.pedidos);
    // Row 2 is the last row, away from the default position, so the check after the tick shows
    // that the refresh restored the selection.
    clica(b, 2);
    b->Timer1Timer();
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColPedido), c.pedidos);
    EXPECT_EQ(b->DBGrid1->currentIndex().row(), 2);
}

// Duration and value put the largest first: 17, 9, 5 minutes and 50, 20, 10 both give 44, 43, 45.
// Order numbers rise, and dates start with the newest. Orders 43 and 45 share customer 60, so
// under the customer title they stay together after 44.
INSTANTIATE_TEST_SUITE_P(Casos, BdFrmPedidosBalcaoOrdem,
                         ::testing::Values(CasoOrdem{"duracao", TFrmPedidosBalcao::ColDuracao, {"44", "43", "45"}},
                                           CasoOrdem{"valor", TFrmPedidosBalcao::ColValor, {"44", "43", "45"}},
                                           CasoOrdem{"pedido", TFrmPedidosBalcao::ColPedido, {"43", "44", "45"}},
                                           CasoOrdem{"cliente", TFrmPedidosBalcao::ColCliente, {"44", "43", "45"}},
                                           CasoOrdem{"data", TFrmPedidosBalcao::ColData, {"45", "43", "44"}}),
                         [](const ::testing::TestParamInfo<CasoOrdem>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosBalcao, PedidoBaixadoSaiNoProximoTiqueEALinhaClicadaFica)
{
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    // Row 1 is order 43 now. When 45 leaves the list, 43 moves up to row 0 and the selection, kept
    // by number, rests on 44.
    clica(b, 1);
    sql("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 45");
    b->Timer1Timer();
    EXPECT_EQ(coluna(b, TFrmPedidosBalcao::ColPedido), (QStringList{"43", "44"}));
    // the row number, not the order
    EXPECT_EQ(b->DBGrid1->currentIndex().row(), 1);
}

TEST_F(BdFrmPedidosBalcao, DuploCliqueAbreOPedidoNaJanelaDePedidos)
{
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    clica(b, 1);  // 43
    RespostasMensagem respostas;
    b->DBGrid1DblClick();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000043"));
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("60"));
    EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    // The order window comes to the front with the focus in EdtCodigo, ready for the next item.
    EXPECT_EQ(frame->areaFilhas()->activeSubWindow(), moldura(j));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

TEST_F(BdFrmPedidosBalcao, DuploCliqueSemDireitoDeAlterarNadaCarrega)
{
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    // The right is withdrawn only after both windows are open, so the refusal proves that it is
    // checked at the double click.
    retira("802", Permissoes::Alterar);
    clica(b, 1);
    RespostasMensagem respostas;
    b->DBGrid1DblClick();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    // the refusal, then the refused mode's own cancel question
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Acesso Negado!"));
    // The refused change must leave the order window in new-order mode with nothing loaded from
    // order 43.
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_TRUE(j->EdtNomeSolicitante->text().isEmpty());
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
}

TEST_F(BdFrmPedidosBalcao, ListaVaziaDuploCliqueNadaFaz)
{
    // Runs before the window opens, so the list is empty from its first load and the double click
    // has no row to act on.
    sql("UPDATE Orcamento SET dsImpresso = 'S'");
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    const QString antes = j->EdtLancamento->text();
    RespostasMensagem respostas;
    b->DBGrid1DblClick();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(j->EdtLancamento->text(), antes);
    EXPECT_TRUE(j->RbNovo->isChecked());
}

TEST_F(BdFrmPedidosBalcao, ImprimirContaEntregaOReciboSemComanda)
{
    ImpressorasTeste impressoras(*pasta);
    impressoras.instalaTodas();
    // One copy per bill, which is what lets the test expect exactly one print below.
    gQtdCopiaDelivery = 1;
    TFrmPedidos* j = nullptr;
    TFrmPedidosBalcao* b = balcao(j);
    ASSERT_TRUE(b);
    clica(b, 1);  // 43
    RespostasMensagem respostas;
    b->ImprimirConta->trigger();
    const QList<ImpressorasTeste::Impressao> impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print.bat"));
    EXPECT_TRUE(impressas[0].bytes.contains("000043")) << impressas[0].bytes.constData();
    EXPECT_FALSE(impressas[0].bytes.contains("COMANDA")) << impressas[0].bytes.constData();
}

TEST_F(BdFrmPedidosBalcao, TrocaDeModoFechaAJanela)
{
    TFrmPedidos* j = nullptr;
    ASSERT_TRUE(balcao(j));
    j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
    QCoreApplication::processEvents();
    // Closed windows are released here before the registry is asked, so the answer does not depend
    // on a window still waiting to be deleted.
    liberaFechadas();
    EXPECT_FALSE(RegistroFilhas::aberta(QStringLiteral("FrmPedidosBalcao")));
}

}  // namespace

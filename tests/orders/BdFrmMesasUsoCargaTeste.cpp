// The tables-in-use window with the order window: a table loaded by a double
// click (after the unconfirmed order on screen is discarded, or kept), the
// table closed from it, "Ver Mesas" and the window's place beside the order
// window, its closing on a switch of mode and its refresh after a
// confirmation.
#include "MesasUsoBanco.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Order 123 of table 5 confirmed, with its comanda 11 when comandas are in use.
class BdFrmMesasUsoCarga : public MesasUsoBanco {
protected:
    void SetUp() override
    {
        MesasUsoBanco::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp, so it is tested
        // again here before touching a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE Orcamento SET dsFlag = 'C' WHERE nrOrcamento = 123");
        comanda(123, 11, false);
    }
    // Makes the row current and emits the grid's signal directly, so no mouse position is needed.
    // Pending events are then run, so the load is finished when the caller checks it.
    static void duploClique(TFrmMesasUso* m, int linha)
    {
        const QModelIndex i = m->DBGrid1->model()->index(linha, 0);
        m->DBGrid1->setCurrentIndex(i);
        Q_EMIT m->DBGrid1->doubleClicked(i);
        QCoreApplication::processEvents();
    }
    // What a finished load leaves behind: table 5 with its two products, the order in change mode,
    // the payment group hidden, and the order window active with the cursor in the product code.
    // Pass an empty comanda when comandas are not in use.
    static void mesa5Carregada(TFrmPedidos* j, const char* comanda)
    {
        EXPECT_EQ(j->EdtCdMesa->text(), QStringLiteral("5"));
        EXPECT_EQ(j->EdtNrComanda->text(), QString::fromLatin1(comanda));
        EXPECT_TRUE(j->RbAlterar->isChecked());
        EXPECT_EQ(celula(j, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
        EXPECT_EQ(celula(j, 1, ColSgDados::Descricao), QStringLiteral("REFRIGERANTE"));
        EXPECT_FALSE(j->GBBaixa->isVisible());
        EXPECT_EQ(moldura(j)->mdiArea()->activeSubWindow(), moldura(j));
        EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
    }
    // Counts over all tables, so a single leftover order would upset the next round.
    int pedidosNaoConfirmados() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE dsFlag = 'X'")).toInt(); }
};

TEST_F(BdFrmMesasUsoCarga, DuploCliqueCarregaAComandaNaJanelaDePedidos)
{
    gUsaComanda = true;
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    TFrmMesasUso* m = verMesas(j);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    RespostasMensagem respostas;
    // Focus starts in the grid, so finding it in EdtCodigo afterwards proves the load moved it.
    m->DBGrid1->setFocus();
    duploClique(m, 0);
    mesa5Carregada(j, "11");
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// A line saved on table 7 makes an unconfirmed order: the load asks first.
// Yes discards it; No keeps it saved, and table 5 is loaded all the same.
TEST_F(BdFrmMesasUsoCarga, PedidoNaoConfirmadoPerguntaAntesDeCarregar)
{
    for (const bool descarta : {true, false}) {
        SCOPED_TRACE(descarta ? "Sim" : "Não");
        TFrmPedidos* j = janelaNaMesa();
        ASSERT_TRUE(j);
        TFrmMesasUso* m = verMesas(j);
        ASSERT_TRUE(m);
        {
            // Lives only while the line is typed, keeping any message from that step out of the
            // recorder checked below.
            RespostasMensagem semPerguntas;
            digitaMesa(j, "7");
            produtoNaLinha(j, 11, "1");
            enterNaQuantidade(j);
        }
        ASSERT_EQ(pedidosNaoConfirmados(), 1);
        RespostasMensagem respostas;
        // The answer must be queued before the double click, which asks the question straight
        // away.
        respostas.respostas.enqueue(descarta ? QMessageBox::Yes : QMessageBox::No);
        duploClique(m, 0);
        ASSERT_FALSE(respostas.exibidas.isEmpty());
        EXPECT_EQ(respostas.exibidas.first().texto, QStringLiteral("Esse pedido será descartado. Deseja continuar?"));
        EXPECT_EQ(pedidosNaoConfirmados(), descarta ? 0 : 1);
        if (!descarta) {
            EXPECT_EQ(escalar(QStringLiteral("SELECT dsFlag FROM Orcamento WHERE cdMesa = 7")).toString(),
                      QStringLiteral("X"));
        }
        mesa5Carregada(j, "");
        // Puts the data back for the next round. The window closes first, then the lines and the
        // progress records go before the orders they refer to by number; order 123 stays and table
        // 7 is marked free.
        moldura(j)->close();
        liberaFechadas();
        sql("DELETE FROM IteOrcamento WHERE nrOrcamento <> 123");
        sql("DELETE FROM AndamentoPedido WHERE nrOrcamento <> 123");
        sql("DELETE FROM Orcamento WHERE nrOrcamento <> 123");
        sql("UPDATE Mesa SET EmUso = 0 WHERE cdMesa = 7");
    }
}

TEST_F(BdFrmMesasUsoCarga, FecharMesaSelecionadaCarregaEPergunta)
{
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    TFrmMesasUso* m = verMesas(j);
    ASSERT_TRUE(m);
    RespostasMensagem respostas;
    // Cancel answers the question without choosing either way of closing, so the test stops at the
    // question itself.
    respostas.respostas.enqueue(QMessageBox::Cancel);
    m->DBGrid1->setCurrentIndex(m->DBGrid1->model()->index(0, 0));
    m->FecharMesaSelecionada->trigger();
    EXPECT_EQ(j->EdtCdMesa->text(), QStringLiteral("5"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    EXPECT_EQ(textos(respostas),
              QStringList{QStringLiteral("Fechar a mesa e se dirigir ao caixa para realizar o pagamento(SIM), ou "
                                         "realizar o pagamento agora(NÃO)?")});
}

TEST_F(BdFrmMesasUsoCarga, VerMesasAoLadoDaJanelaEFechadaNoBalcao)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    // Table mode is chosen by its button, after which "Ver Mesas" must be enabled.
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    ASSERT_TRUE(j->BtnVerMesas->isEnabled());
    EXPECT_EQ(j->BtnVerMesas->text(), QStringLiteral("  &Ver Mesas"));
    TFrmMesasUso* m = verMesas(j);
    ASSERT_TRUE(m);
    // Asking again must give back the window already open; the count below confirms that only one
    // sits in the area.
    EXPECT_EQ(verMesas(j), m);
    int abertas = 0;
    for (QMdiSubWindow* s : moldura(j)->mdiArea()->subWindowList()) abertas += s->widget() == m;
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Mesas em uso"));
    // The position belongs to the subwindow that wraps the tables window, not to the window
    // itself.
    QWidget* lateral = m->parentWidget();
    // One pixel past the right edge and level with the top: an order window 600 wide at x 20 puts
    // it at 621.
    EXPECT_EQ(lateral->pos(), QPoint(moldura(j)->x() + moldura(j)->width() + 1, moldura(j)->y()));
    EXPECT_EQ(lateral->height(), frame->alturaFundo() - 5);
    // The tables window has to follow when the order window is moved.
    moldura(j)->move(20, 30);
    EXPECT_EQ(lateral->pos(), QPoint(20 + moldura(j)->width() + 1, 30));

    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    liberaFechadas();
    EXPECT_FALSE(RegistroFilhas::aberta(QStringLiteral("FrmMesasUso")));
}

TEST_F(BdFrmMesasUsoCarga, FecharAJanelaDePedidosFechaAsMesas)
{
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    // A QPointer turns null when its object is destroyed, so the checks below prove the window was
    // deleted and not just hidden.
    QPointer<TFrmMesasUso> m = verMesas(j);
    ASSERT_TRUE(m);
    m->BtnSair->click();
    liberaFechadas();
    EXPECT_TRUE(m.isNull());
    EXPECT_FALSE(RegistroFilhas::aberta(QStringLiteral("FrmMesasUso")));
    // Opened a second time, to show that closing it by its own button does not prevent a new one,
    // and that closing the order window takes it along.
    m = verMesas(j);
    ASSERT_TRUE(m);
    moldura(j)->close();
    liberaFechadas();
    EXPECT_TRUE(m.isNull());
}

// Confirming table 7's new order lists it at once, without a timer tick.
TEST_F(BdFrmMesasUsoCarga, ConfirmacaoAtualizaAListaNaHora)
{
    gUsaComanda = true;
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    TFrmMesasUso* m = verMesas(j);
    ASSERT_TRUE(m);
    // With the timer stopped, the second row can only come from the confirmation.
    m->Timer1->stop();
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    RespostasMensagem respostas;
    digitaMesa(j, "7");
    j->EdtNrComanda->setText(QStringLiteral("21"));
    produtoNaLinha(j, 11, "1");
    enterNaQuantidade(j);
    j->BtnConfirmar->click();
    // Lets any refresh still queued by the click run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE cdMesa = 7 AND dsFlag = 'C'")).toInt(), 1)
        << respostas.ultimoTexto().toStdString();
    ASSERT_EQ(m->QryConsulta()->rowCount(), 2);
    EXPECT_EQ(m->QryConsulta()->valor(1, QStringLiteral("nrComanda")).toString(), QStringLiteral("21"));
}

}  // namespace

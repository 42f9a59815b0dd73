// The order window's line grid, its clearing, the shop scale, and closing
// the window.
#include "JanelaPedidosBanco.h"
#include "fixtures/SimuladorBalanca.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Opens the order window inside the main frame and works on it through its widgets, with grid rows
// written by hand instead of loaded from an order. Colours are checked twice, in the style option
// the window fills in and in the pixels the grid's delegate paints. Tests that close the window do
// it through its frame and then call liberaFechadas, since a closed window is destroyed only
// afterwards; a QPointer or the registry of open windows then tells whether it is gone. The scale
// tests write the configuration first, because the port is opened along with the window.
class BdFrmPedidosFechamento : public JanelaPedidosBanco {
protected:
    // Grows the grid only when the row lies past its end: with one row at the start, row 0 is
    // reused and row 1 makes it two. The table owns the items and deletes the one a new item
    // replaces.
    static void linha(QTableWidget* g, int r, const QStringList& celulas)
    {
        if (g->rowCount() <= r) g->setRowCount(r + 1);
        for (int c = 0; c < celulas.size(); ++c) g->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    // The grid's rows: a main line not yet priced, its side item, a priced
    // line, a cancelled line, a cancelled side item.
    static void linhasDoPedido(QTableWidget* g)
    {
        // Each list starts with one empty string per column. A side item therefore has a code
        // cell, but an empty one, and that is what sets it apart from a main line.
        QStringList semPreco(ColSgDados::Quantidade), acomp(ColSgDados::Quantidade), comPreco(ColSgDados::Quantidade);
        semPreco[ColSgDados::Codigo] = QStringLiteral("10");
        semPreco[ColSgDados::Descricao] = QStringLiteral("QUEIJO A PESO");
        semPreco[ColSgDados::VlUnit] = QStringLiteral("0,00");
        acomp[ColSgDados::Descricao] = QStringLiteral("BORDA");
        acomp[ColSgDados::VlUnit] = QStringLiteral("0,00");
        comPreco[ColSgDados::Codigo] = QStringLiteral("11");
        comPreco[ColSgDados::Descricao] = QStringLiteral("REFRIGERANTE");
        comPreco[ColSgDados::VlUnit] = QStringLiteral("12,00");
        // Copied once the originals are complete, so each cancelled row differs from its model in
        // the situation alone.
        QStringList cancelada = comPreco, acompCancelado = acomp;
        cancelada[ColSgDados::Situacao] = QStringLiteral("C");
        acompCancelado[ColSgDados::Situacao] = QStringLiteral("C");
        int r = 0;
        // The order of this list fixes rows 0 to 4, and the expected colours in the test are
        // matched to it by position.
        for (const QStringList& l : {semPreco, acomp, comPreco, cancelada, acompCancelado}) linha(g, r++, l);
    }
    // Red-looking pixels of one cell as the grid's delegate paints it.
    static int pixelsVermelhos(QTableWidget* g, int r, int c)
    {
        QImage imagem(240, 28, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill stray colours could be counted
        // as red.
        imagem.fill(Qt::white);
        QStyleOptionViewItem opcao;
        opcao.initFrom(g);
        opcao.rect = imagem.rect();
        opcao.font = g->font();
        // Replaces the state taken from the grid, so that selection or focus cannot change the
        // colours being counted.
        opcao.state = QStyle::State_Enabled;
        {
            // The painter lives in its own block and has finished with the image before the pixels
            // are read.
            QPainter p(&imagem);
            g->itemDelegate()->paint(&p, opcao, g->model()->index(r, c));
        }
        int n = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor cor = imagem.pixelColor(x, y);
                // Pure red (255, 0, 0) passes. Black fails on the red part and white on green and
                // blue, while a softened edge such as (255, 128, 128) is left out too.
                if (cor.red() > 150 && cor.green() < 110 && cor.blue() < 110) ++n;
            }
        return n;
    }
};

TEST_F(BdFrmPedidosFechamento, LinhasCanceladasESemPrecoEmVermelho)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    linhasDoPedido(j->SgDados);
    const QColor padrao = j->SgDados->palette().color(QPalette::Text);
    // Rows 0 and 1 both show 0,00, but only the main line turns red; a side item without a price
    // keeps the normal colour until it is cancelled, as row 4 is.
    const QColor esperadas[] = {Qt::red, padrao, padrao, Qt::red, Qt::red};
    for (int r = 0; r < 5; ++r)
        for (int c : {int(ColSgDados::Codigo), int(ColSgDados::Descricao), int(ColSgDados::Situacao)}) {
            // A new option for each cell, because the call changes its palette and a red left from
            // one cell would pass to the next.
            QStyleOptionViewItem opcao;
            opcao.palette = j->SgDados->palette();
            j->SgDadosDrawCell(opcao, j->SgDados->model()->index(r, c));
            EXPECT_EQ(opcao.palette.color(QPalette::Text), esperadas[r]) << "linha " << r << " coluna " << c;
        }
    // and the grid paints them so
    EXPECT_GT(pixelsVermelhos(j->SgDados, 0, ColSgDados::Descricao), 0);
    // Exact counts would depend on the font, so the test only asks for some red or none.
    EXPECT_EQ(pixelsVermelhos(j->SgDados, 1, ColSgDados::Descricao), 0);
    EXPECT_EQ(pixelsVermelhos(j->SgDados, 2, ColSgDados::Descricao), 0);
    EXPECT_GT(pixelsVermelhos(j->SgDados, 3, ColSgDados::Descricao), 0);
}

TEST_F(BdFrmPedidosFechamento, AGradeTemAsColunasDoPedido)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    QTableWidget* g = j->SgDados;
    ASSERT_EQ(g->columnCount(), 17);
    EXPECT_EQ(g->horizontalHeaderItem(ColSgDados::Descricao)->text(), QStringLiteral("Descrição do Item"));
    EXPECT_EQ(g->horizontalHeaderItem(ColSgDados::Situacao)->text(), QStringLiteral("Sit"));
    EXPECT_EQ(g->horizontalHeaderItem(ColSgDados::Observacao)->text(), QStringLiteral("Observação"));
    EXPECT_EQ(g->columnWidth(ColSgDados::Observacao), 400);
    // Relies on the hidden columns being next to each other in the enumeration; a visible column
    // put between these two would fail here.
    for (int c = ColSgDados::ProdutoPai; c <= ColSgDados::CdTpEmbalagem; ++c) EXPECT_TRUE(g->isColumnHidden(c)) << c;
    EXPECT_TRUE(g->isColumnHidden(ColSgDados::CdGarcom));
    EXPECT_FALSE(g->isColumnHidden(ColSgDados::Sequencia));
    // The headings are not counted as a row, so a new grid has just its empty entry row.
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(j->SgDadosPedido->columnCount(), 7);
    EXPECT_TRUE(j->SgDadosPedido->isColumnHidden(5));
}

TEST_F(BdFrmPedidosFechamento, LimparTelaDeixaAGradeVaziaEOsValoresZerados)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    linhasDoPedido(j->SgDados);
    QList<QLineEdit*> valores{j->EdtDescontoReal, j->EdtTrocoPara, j->EdtVlItens, j->EdtBruto,
                              j->EdtTotal,        j->EdtVlEntrega, j->EdtDesconto, j->EdtTxServico};
    // A value unlike the cleared one, so a field that LimparTela forgets shows up as 5,00.
    for (QLineEdit* e : valores) e->setText(QStringLiteral("5,00"));
    j->EdtTelefone->setText(QStringLiteral("3333-4444"));
    j->EdtCdMesa->setText(QStringLiteral("7"));
    j->EdtLancamento->setText(QStringLiteral("000124"));
    j->CLBPedidos->addItem(QStringLiteral("124 | 3 | 10,00"));

    j->LimparTela();
    // the title row and one empty row, as the grid starts
    EXPECT_EQ(j->SgDados->rowCount(), 1);
    // The items themselves must be gone, not merely blanked.
    for (int c = 0; c < ColSgDados::Quantidade; ++c) EXPECT_FALSE(j->SgDados->item(0, c)) << c;
    for (QLineEdit* e : valores) EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    EXPECT_EQ(j->CLBPedidos->count(), 0);
    // Quantity is the exception among the numbers: it goes back to one, ready for the next item.
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1"));
}

TEST_F(BdFrmPedidosFechamento, ComABuscaDeProdutosAbertaAJanelaNaoFecha)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    QPointer<TFrmPedidos> janela(j);
    // Stands for an open product search without opening one; the flag alone makes the window
    // refuse to close.
    j->consultaProdutoAberta = true;
    EXPECT_FALSE(moldura(j)->close());
    // Run even though the close was refused, so that a window wrongly marked for deletion would be
    // destroyed here and noticed.
    liberaFechadas();
    EXPECT_TRUE(janela);
    EXPECT_EQ(RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos")), j);
    EXPECT_FALSE(frame->acao(QStringLiteral("MiPedidos"))->isEnabled());

    j->consultaProdutoAberta = false;
    EXPECT_TRUE(moldura(j)->close());
    liberaFechadas();
    EXPECT_FALSE(janela);
}

// Closed by the frame's close box, the window takes its side windows with
// it, and "Pedidos..." opens a new one.
TEST_F(BdFrmPedidosFechamento, FecharLevaAsJanelasLateraisEPedidosAbreDeNovo)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    auto* lateral = new QWidget;
    lateral->setObjectName(QStringLiteral("FrmControleEntregas"));
    frame->mostraFilha(lateral);
    // The side window is entered in the registry under its object name as well as shown, as the
    // checks below look it up there.
    RegistroFilhas::defineAberta(QStringLiteral("FrmControleEntregas"), lateral);
    QPointer<QWidget> vigia(lateral);

    moldura(j)->close();
    liberaFechadas();
    // Side windows may be closed by events still in the queue. These are run first, and the second
    // release then destroys what they closed.
    QCoreApplication::processEvents();
    liberaFechadas();
    EXPECT_FALSE(vigia);
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmControleEntregas")), nullptr);
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmPedidos")), nullptr);
    EXPECT_TRUE(frame->areaFilhas()->subWindowList().isEmpty());
    ASSERT_TRUE(frame->acao(QStringLiteral("MiPedidos"))->isEnabled());
    TFrmPedidos* outra = abre();
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->EdtLancamento->text(), QStringLiteral("000124"));
}

// Adds nothing to its base; it gives the scale tests a suite of their own, without the grid
// helpers.
class BdFrmPedidosBalanca : public JanelaPedidosBanco {};

// A Toledo scale on "COM3" (the simulated port): opened with the window,
// closed with it.
TEST_F(BdFrmPedidosBalanca, BalancaConfiguradaAbreAPortaEMostraOBotao)
{
    SimuladorBalanca simulador;
    if (!simulador.falha().isEmpty()) GTEST_SKIP() << simulador.falha().toStdString();
    // COM3 is mapped to the simulator's port in the same configuration, so the scale keeps the
    // name COM3 while it really talks to the simulator.
    corvane("[MARCA_BALANCA]\r\ntipo=toledo 2090\r\n[Porta_Balanca]\r\nporta=COM3\r\n"
            "[VELOCIDADE_PORTA_BALANCA]\r\nvelocidade=9600\r\n[PORTAS_SERIAIS]\r\nCOM3="
            + simulador.portaBalanca().toUtf8() + "\r\n");
    RespostasMensagem respostas;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(frame->ACBrBAL.ativo());
    EXPECT_EQ(frame->ACBrBAL.porta, QStringLiteral("COM3"));
    EXPECT_EQ(frame->ACBrBAL.modelo, balToledo);
    EXPECT_FALSE(j->btnLerPeso->isHidden());
    EXPECT_TRUE(j->btnLerPeso->isEnabled());

    moldura(j)->close();
    liberaFechadas();
    // The scale object belongs to the main frame and outlives the order window, so the window has
    // to release the port when it closes.
    EXPECT_FALSE(frame->ACBrBAL.ativo());
}

TEST_F(BdFrmPedidosBalanca, SemMarcaNenhumaBalanca)
{
    // A port without a brand is not enough: no model is chosen, the port stays closed and the
    // weighing button is hidden.
    corvane("[Porta_Balanca]\r\nporta=COM3\r\n");
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->btnLerPeso->isHidden());
    EXPECT_FALSE(frame->ACBrBAL.ativo());
    EXPECT_EQ(frame->ACBrBAL.modelo, balNenhum);
}

}  // namespace

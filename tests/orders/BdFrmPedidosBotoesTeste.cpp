// The order window's bill button ("&Imp Conta"), its pizza button and its
// side windows of deliveries and counter orders.
#include "CamposPedidoBanco.h"
#include "fixtures/ImpressorasTeste.h"
#include "orders/PizzaComposicao.h"
#include "platform/CodePage1252.h"
#include "shell/RegistroFilhas.h"

#include <QInputDialog>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Presses the buttons of the order window that print the bill, compose a pizza and open the side
// windows. Printing tests call pedidosDaMesa() to seed table 4 and set up the printers, type the
// comanda through digitaComanda(), and read the paper back with impressos(). Side-window tests
// register plain widgets in RegistroFilhas in place of the real windows and compare positions.
// Dialogs are answered by an installed responder, so it has to be in place before the button is
// clicked.
class BdFrmPedidosBotoes : public CamposPedidoBanco {
protected:
    void TearDown() override
    {
        // Registrations outlive a single test, and one of the factories here refers to a local
        // variable of its test; left registered, it would be called after that variable is gone.
        for (const char* classe : {"TFrmControleEntregas", "TFrmPedidosBalcao"})
            RegistroFilhas::remove(QString::fromLatin1(classe));
        // The printers were built on the fixture's folder, so they go before the base class takes
        // its own set-up down.
        impressoras.reset();
        CamposPedidoBanco::TearDown();
    }

    // The table orders of table 4 and the receipt printer.
    void pedidosDaMesa(std::initializer_list<int> numeros)
    {
        sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (4, 'SALAO', 1)");
        for (int nr : numeros)
            Consulta(db())
                .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, tipoPedido, cdMesa, dsFlag) "
                                    "VALUES (:n, 'M', 4, 'C')"))
                .bind(QStringLiteral(":n"), nr)
                .exec();
        impressoras = std::make_unique<ImpressorasTeste>(*pasta);
        impressoras->instalaTodas();
        // With one copy per bill, the number of prints equals the number of bills.
        gQtdCopiaDelivery = 1;
    }
    // The comanda typed in the input box, as the attendant types it.
    void digitaComanda(const QString& texto)
    {
        // texto is captured by value because the responder runs later, when the button is clicked,
        // after this function has returned.
        Dialogos::instalaRespondedor([this, texto](QDialog* d) {
            auto* caixa = dynamic_cast<QInputDialog*>(d);
            if (!caixa) return int(QDialog::Rejected);
            // Title and label are kept as one string. Left empty, it shows that the input box
            // never opened.
            caixaComanda = caixa->windowTitle() + u'|' + caixa->labelText();
            caixa->setTextValue(texto);
            return int(QDialog::Accepted);
        });
    }
    // The text each print reached the printer with.
    QStringList impressos(int esperados)
    {
        // Needs the printers created by pedidosDaMesa(); the pointer is null in tests that skip
        // that call.
        QStringList r;
        for (const auto& i : impressoras->impressoes(esperados)) r << CodePage1252::decodifica(i.bytes);
        return r;
    }

    std::unique_ptr<ImpressorasTeste> impressoras;
    QString caixaComanda;
};

TEST_F(BdFrmPedidosBotoes, ContaDaComandaPeloUltimoPedidoQueATem)
{
    gUsaComanda = true;
    pedidosDaMesa({41, 42, 43});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->BtnImprimir->text(), QStringLiteral("&Imp Conta"));
    ASSERT_EQ(j->BtnImprimir->parentWidget(), j->PnlBotoes);
    // Each line is order, comanda and value. Comanda 12 appears under orders 41 and 42, and the
    // last one found, 42, must be the one printed.
    for (const char* linha : {"000041 | 12 | 10,00", "000042 | 12 | 30,00", "000043 | 14 | 5,00"})
        j->CLBPedidos->addItem(QString::fromLatin1(linha));
    // The letter is dropped and 12 remains, so a stray key does not spoil the search.
    digitaComanda(QStringLiteral("12a"));
    RespostasMensagem respostas;
    j->BtnImprimir->click();

    EXPECT_EQ(caixaComanda, QStringLiteral("Digite o número da comanda|Comanda nº"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    const QStringList textos = impressos(1);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Pedido: 000042    Comanda: 12"))) << textos[0].toStdString();
}

TEST_F(BdFrmPedidosBotoes, ComandaForaDaListaNaoImprime)
{
    gUsaComanda = true;
    pedidosDaMesa({42});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->CLBPedidos->addItem(QStringLiteral("000042 | 12 | 30,00"));
    digitaComanda(QStringLiteral("13"));
    RespostasMensagem respostas;
    j->BtnImprimir->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Comanda não encontrada!"));
    EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Informacao);

    // no digit typed: nothing at all
    digitaComanda(QStringLiteral("abc"));
    j->BtnImprimir->click();
    // The count is still 1, the message from comanda 13: an entry without digits ends without a
    // warning.
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(impressos(0).isEmpty());
}

TEST_F(BdFrmPedidosBotoes, SemComandasImprimeOPedidoDaTela)
{
    // 124 is the number the window shows when it opens, as asserted below, so the order on screen
    // has a row to print.
    pedidosDaMesa({124});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    // Installed although no box is expected: had one opened, caixaComanda would hold its title.
    digitaComanda(QStringLiteral("12"));
    RespostasMensagem respostas;
    j->BtnImprimir->click();
    EXPECT_TRUE(caixaComanda.isEmpty());
    const QStringList textos = impressos(1);
    ASSERT_EQ(textos.size(), 1);
    // The line break straight after the number proves that no comanda is printed beside it.
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Pedido: 000124\r\n"))) << textos[0].toStdString();
}

TEST_F(BdFrmPedidosBotoes, PizzaSemCodigoPedeAPizzaAntes)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    int dialogos = 0;
    Dialogos::instalaRespondedor([&](QDialog*) {
        ++dialogos;
        return int(QDialog::Rejected);
    });
    RespostasMensagem respostas;
    j->btnMultiSabor->click();
    // The warning has to come before the composition window, so no dialog may have opened at all.
    EXPECT_EQ(dialogos, 0);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas[0].texto,
              QStringLiteral("Selecione a pizza que irá compor antes de iniciar a composição."));
    EXPECT_EQ(respostas.exibidas[0].icone, Mensagem::Icone::Aviso);
}

// The pizza of two flavours enters as item entry enters it: the pizza's
// line at the highest price and each flavour a side item of its slices.
TEST_F(BdFrmPedidosBotoes, PizzaMontadaEntraComSeusSaboresNoMesmoPedido)
{
    sql("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'PIZZA')");
    produto(31, "MUSSARELA", "S", "01", 3, "00", 5, "");
    produto(32, "ATUM", "S", "01", 3, "00", 5, "");
    sql("UPDATE Produto SET impressoraComanda = 'N'");
    // The size takes 8 slices, and the two flavours below fill it with 4 each. Their prices for
    // this size are 40 and 48.
    sql("INSERT INTO TamanhoPizza (cdTamanhoPizza, dsDescricao, nrFatiaMaxQtd) VALUES (1, 'GRANDE', 8)");
    sql("INSERT INTO IteTamanhoPizza (cdTamanhoPizza, cdProduto, vlTamanhoPreco) VALUES (1, 31, 40), (1, 32, 48)");
    sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (4, 'SALAO', 0)");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    QCoreApplication::processEvents();
    j->EdtCdMesa->setText(QStringLiteral("4"));
    produtoNaLinha(j, 10, "1");
    ASSERT_FALSE(j->btnMultiSabor->isHidden());

    QString titulo;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        // The responder works the real composition window without its modal loop: it shows it,
        // fills it, and returns the result its own button left.
        auto* p = dynamic_cast<TfrmPizzaComposicao*>(d);
        if (!p) return int(QDialog::Rejected);
        titulo = p->windowTitle();
        p->show();
        p->cbxTamanhoPizza->setCurrentIndex(0);
        for (int cd : {31, 32}) {
            // Finds the flavour by the code at the end of its text. The separator is part of the
            // match, so 31 cannot match an entry ending in 131.
            for (int i = 0; i < p->cbxAcompanhamentos->count(); ++i)
                if (p->cbxAcompanhamentos->itemText(i).endsWith(QStringLiteral(" | %1").arg(cd)))
                    p->cbxAcompanhamentos->setCurrentIndex(i);
            p->edtQtdFatias->setText(QStringLiteral("4"));
            p->btnAdicionarClick();
        }
        p->btnMaiorPrecoClick();
        return p->result();
    });
    RespostasMensagem respostas;
    j->btnMultiSabor->click();

    EXPECT_EQ(titulo, QStringLiteral("Composição da pizza"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // One line for pizza 10 at 48, the higher of 40 and 48; here the price is read from
    // vlDesconto.
    EXPECT_EQ(linhas("SELECT nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlDesconto FROM IteOrcamento"),
              QStringList{"124|1|10|1|48"});
    EXPECT_EQ(linhas("SELECT nrOrcamento, cdIteLcto, cdProduto, cdProdAcomp, nrQtd FROM IteAcompanhamento "
                     "ORDER BY cdProdAcomp"),
              (QStringList{"124|1|10|31|4", "124|1|10|32|4"}));
    EXPECT_EQ(j->tipoItem, QStringLiteral("acompanhamento"));
}

TEST_F(BdFrmPedidosBotoes, VerEntregasSoComAJanelaRegistrada)
{
    // as before the orders' registration ran
    RegistroFilhas::remove(QStringLiteral("TFrmControleEntregas"));
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->BtnVerEntregas->text(), QStringLiteral("  &Ver Entregas"));
    EXPECT_FALSE(j->BtnVerEntregas->isEnabled());
    // The button was disabled when this window opened without a registration, so a new window is
    // opened after registering.
    moldura(j)->close();
    liberaFechadas();

    int criadas = 0;
    // Counts the windows made, so that the second click can be shown to reuse the first one.
    RegistroFilhas::registra(QStringLiteral("TFrmControleEntregas"), [&] {
        ++criadas;
        auto* w = new QWidget;
        w->resize(200, 100);
        return w;
    });
    j = janela();
    ASSERT_TRUE(j);
    QMdiSubWindow* minha = moldura(j);
    // Moved off the corner so that the jump to (0, 0) on the first use can be seen.
    minha->move(40, 30);
    ASSERT_TRUE(j->BtnVerEntregas->isEnabled());
    j->BtnVerEntregas->click();
    QWidget* lateral = RegistroFilhas::aberta(QStringLiteral("FrmControleEntregas"));
    ASSERT_TRUE(lateral);
    // The widget sits inside a subwindow of the MDI area, and it is that frame that gets placed.
    QWidget* sua = lateral->parentWidget();
    EXPECT_EQ(minha->pos(), QPoint(0, 0));
    EXPECT_EQ(sua->x(), minha->width() + 1);
    EXPECT_EQ(sua->y(), 0);
    EXPECT_EQ(sua->height(), frame->alturaFundo() - 5);

    // on every use it goes back beside the order window
    minha->move(10, 20);
    // Both windows are moved apart. The second click leaves the order window at (10, 20) and
    // brings only the side one back, one pixel past its right edge.
    sua->move(300, 300);
    j->BtnVerEntregas->click();
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(minha->pos(), QPoint(10, 20));
    EXPECT_EQ(sua->pos(), QPoint(10 + minha->width() + 1, 20));

    // QPointer turns null when the widget is deleted, so this tells a destroyed window from one
    // merely hidden.
    QPointer<QWidget> vigia(lateral);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    liberaFechadas();
    EXPECT_TRUE(vigia.isNull());
}

TEST_F(BdFrmPedidosBotoes, VerBalcaoAoLadoSemMoverAJanela)
{
    RegistroFilhas::registra(QStringLiteral("TFrmPedidosBalcao"), [] { return new QWidget; });
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    QMdiSubWindow* minha = moldura(j);
    minha->move(40, 30);
    ASSERT_TRUE(j->btnVerBalcao->isEnabled());
    j->btnVerBalcao->click();
    QWidget* lateral = RegistroFilhas::aberta(QStringLiteral("FrmPedidosBalcao"));
    ASSERT_TRUE(lateral);
    // Unlike the deliveries window, the counter list leaves the order window where it is and lines
    // up with it at x = 40 + width + 1, y = 30.
    EXPECT_EQ(minha->pos(), QPoint(40, 30));
    EXPECT_EQ(lateral->parentWidget()->pos(), QPoint(40 + minha->width() + 1, 30));
    EXPECT_EQ(lateral->parentWidget()->height(), frame->alturaFundo() - 5);
}

}  // namespace

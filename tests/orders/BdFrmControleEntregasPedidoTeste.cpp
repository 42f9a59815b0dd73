// The delivery control list's way into the order window: the order opened
// for alteration by a double click, and its bill printed.
#include "ControleEntregasBanco.h"
#include "fixtures/ImpressorasTeste.h"

#include <QAction>
#include <QMdiArea>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Takes an order from the delivery list to the order window or to the printer. The fixture gives
// order 42 two lines and creates a longer order 41, so that a load leaving old rows behind would
// show. The tests select a row, then double-click it or trigger the print action, and compare the
// order window or the captured printouts. Refusal for lack of rights and an empty list are covered
// as well, and there the order window must stay as it was.
class BdFrmControleEntregasPedido : public ControleEntregasBanco {
protected:
    void SetUp() override
    {
        ControleEntregasBanco::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before rows are written to a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // 42's two lines; 41 of five lines is the order on screen before
        linha(42, 1, 10, 2, 10);
        // With two units at 10 on the first line and one at 11 here, the order comes to 2 x 10 + 1
        // x 11 = 31, the total expected after loading.
        linha(42, 2, 11, 1, 11);
        pedido({.nr = 41, .cliente = 60, .dia = 41});
        for (int seq = 1; seq <= 5; ++seq) linha(41, seq, seq % 2 ? 10 : 11, 1, 10);
    }
};

TEST_F(BdFrmControleEntregasPedido, DuploCliqueCarregaSoOPedidoDaLinhaNaJanelaDePedidos)
{
    TFrmPedidos* j = nullptr;
    TFrmControleEntregas* c = controle(j);
    ASSERT_TRUE(c);
    j->RbAlterar->setChecked(true);
    // setChecked does not emit clicked(), so the handler is called by hand to put the window in
    // alteration mode.
    j->RbAlterarClick();
    carrega(j, 41);
    // Five lines plus the blank one at the end. This confirms that 41 is really on screen before
    // 42 replaces it.
    ASSERT_EQ(j->SgDados->rowCount(), 6);
    // the attendant in the list
    frame->areaFilhas()->setActiveSubWindow(moldura(c));

    clica(c, 1);  // 42
    RespostasMensagem respostas;
    c->DBGrid1DblClick();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    // The number of the day, 70, is padded to six digits just as the order number is.
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("000070"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOSÉ DA SILVA"));
    // Two lines and the blank one: none of the five rows of 41 may remain. The check is fatal
    // because the cells are read next.
    ASSERT_EQ(j->SgDados->rowCount(), 3);
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    EXPECT_EQ(celulaGrade(j->SgDados, 1, ColSgDados::Descricao), QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(celulaGrade(j->SgDados, 2, ColSgDados::Descricao), QString());
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("31,00"));
    // The list was the active window before the double click, so the order window must have been
    // brought to the front, with the focus ready for a product code.
    EXPECT_EQ(frame->areaFilhas()->activeSubWindow(), moldura(j));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

TEST_F(BdFrmControleEntregasPedido, DuploCliqueSemDireitoDeAlterarNadaCarrega)
{
    TFrmPedidos* j = nullptr;
    TFrmControleEntregas* c = controle(j);
    ASSERT_TRUE(c);
    // The right is withdrawn with both windows already open, so it has to be looked up at the
    // double click and not remembered from the opening.
    retira("802", Permissoes::Alterar);
    clica(c, 1);
    RespostasMensagem respostas;
    c->DBGrid1DblClick();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(j->RbNovo->isChecked());
    // Only inequality is checked, since the number shown for a new order is not what this test is
    // about.
    EXPECT_NE(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_TRUE(j->EdtNome->text().isEmpty());
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
}

TEST_F(BdFrmControleEntregasPedido, ListaVaziaDuploCliqueEImpressaoNadaFazem)
{
    // Marking every order as printed takes them all off the list, which leaves no current row to
    // act on.
    sql("UPDATE Orcamento SET dsImpresso = 'S'");
    ImpressorasTeste impressoras(*pasta);
    impressoras.instalaTodas();
    TFrmPedidos* j = nullptr;
    TFrmControleEntregas* c = controle(j);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->LblListados->text(), QStringLiteral("Listados: 0"));
    const QString antes = j->EdtLancamento->text();
    RespostasMensagem respostas;
    c->DBGrid1DblClick();
    // A disabled action ignores trigger(), so the test accepts both a disabled entry and a handler
    // that returns early.
    c->ImprimirConta->trigger();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->EdtLancamento->text(), antes);
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_TRUE(impressoras.impressoes(0).isEmpty());
}

TEST_F(BdFrmControleEntregasPedido, ImprimirContaEntregaOReciboSemComanda)
{
    ImpressorasTeste impressoras(*pasta);
    impressoras.instalaTodas();
    // One copy is set, so exactly one printout is expected below.
    gQtdCopiaDelivery = 1;
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    clica(c, 1);  // 42
    RespostasMensagem respostas;
    c->ImprimirConta->trigger();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    const QList<ImpressorasTeste::Impressao> impressas = impressoras.impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print.bat"));
    // The text is searched in the raw bytes, so printer control codes around it do not matter.
    EXPECT_TRUE(impressas[0].bytes.contains("000042")) << impressas[0].bytes.constData();
    EXPECT_TRUE(impressas[0].bytes.contains("PIZZA CALABRESA")) << impressas[0].bytes.constData();
    EXPECT_FALSE(impressas[0].bytes.contains("COMANDA")) << impressas[0].bytes.constData();
}

}  // namespace

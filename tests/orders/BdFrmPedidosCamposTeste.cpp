// The order window's option switch, the order number's "*" and the money
// fields of the fee, the service fee and the change.
#include "CamposPedidoBanco.h"
#include "fixtures/Bipes.h"
#include "shell/RegistroBuscas.h"

#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Drives a TFrmPedidos window through clicks, key presses and focus changes, then checks what its
// widgets show and which fee values it has recorded. Tests get the window from janela() and move
// the focus with entraEm or digitaESai, because much of the tested behaviour runs when a field is
// entered or left. One parameterised suite covers the change of option; the other tests take the
// window as it opens and work on one or a few fields. The order search is shared state, registered
// under this key, so tests may replace or remove it and TearDown takes it out.
const QString kConsultaPedidos = QStringLiteral("ConsultaPedidos");

class BdFrmPedidosCampos : public CamposPedidoBanco {
protected:
    void TearDown() override
    {
        // Runs after each test, because a search registered by a test captures that test's local
        // variables by reference and must not stay behind once they are gone.
        RegistroBuscas::remove(kConsultaPedidos);
        CamposPedidoBanco::TearDown();
    }
    // Reads the background colour, which the switch test expects to be white exactly when the fee
    // can be edited.
    static bool branco(const QWidget* w) { return w->palette().color(QPalette::Base) == QColor(Qt::white); }
};

// One change of option. de and para are button indexes of RgOpcao: 0 shows the delivery customer's
// panel, 1 the table's and 2 the counter's.
struct CasoTrocaOpcao {
    const char* nome;
    int de;
    int para;
    // When false, the view permission 851 is withdrawn, and the fee stays closed even in delivery
    // mode.
    bool taxa851;
    const char* painel;
    const char* foco;       // nullptr: the focus is not the switch's
    const char* botaoVer;   // the one shown
    // In the cases below only a return to delivery leaves a number in the field.
    bool numeroVazio;       // EdtLancamento emptied
    bool dadosDoPedido;     // GBDados, RbNovo and RbAlterar enabled
    bool taxaEditavel;
};

class BdFrmPedidosTrocaOpcao : public BdFrmPedidosCampos, public ::testing::WithParamInterface<CasoTrocaOpcao> {};

// Every accepted switch clears the window and starts a new order in the
// chosen mode.
TEST_P(BdFrmPedidosTrocaOpcao, AOpcaoEscolhidaArrumaAJanela)
{
    const CasoTrocaOpcao& c = GetParam();
    // Done before the window is obtained, so that it never works with the permission in place.
    if (!c.taxa851) retira("851", Permissoes::Visualizar);
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->marcaLigado(QStringLiteral("btnFecharMesa"));
    // The window opens in delivery mode, so only the other starting points need a click.
    if (c.de != TFrmPedidos::OpcaoDelivery) j->RgOpcao->botao(c.de)->click();
    // Fields of all three modes are filled, whichever is active, so the checks show that the
    // switch clears every panel and not just the one being left.
    j->EdtTelefone->setText(QStringLiteral("11988887777"));
    j->EdtTelefoneBalcao->setText(QStringLiteral("11977776666"));
    {
        // In table mode the code loads its table; this fixture registers none, so its
        // warning is answered: only the switch that follows is under test.
        RespostasMensagem respostas;
        j->EdtCdMesa->setText(QStringLiteral("4"));
    }
    j->EdtObs->setText(QStringLiteral("SEM CEBOLA"));

    j->RgOpcao->botao(c.para)->click();
    // Runs whatever the click has queued, so the checks see the settled window.
    QCoreApplication::processEvents();

    EXPECT_EQ(j->RgOpcao->itemIndex(), c.para);
    EXPECT_EQ(j->PnlCabecalho->currentWidget()->objectName(), QString::fromLatin1(c.painel));
    for (QLineEdit* e : {j->EdtTelefone, j->EdtTelefoneBalcao, j->EdtCdMesa, j->EdtObs})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_EQ(j->EdtLancamento->text().isEmpty(), c.numeroVazio);
    // The casts give the braced list a single element type; with widgets of different classes the
    // loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(j->GBDados), static_cast<QWidget*>(j->RbNovo),
                       static_cast<QWidget*>(j->RbAlterar)})
        EXPECT_EQ(w->isEnabled(), c.dadosDoPedido) << w->objectName().toStdString();
    EXPECT_EQ(j->EdtVlEntrega->isEnabled(), c.taxaEditavel);
    EXPECT_EQ(branco(j->EdtVlEntrega), c.taxaEditavel);
    EXPECT_EQ(j->btnFecharMesa->isEnabled(), c.para == TFrmPedidos::OpcaoMesa);
    // isHidden() reads the button's own state, whereas isVisible() would also depend on its
    // parents being shown. Exactly one of the three may be visible.
    for (QPushButton* b : {j->BtnVerEntregas, j->BtnVerMesas, j->btnVerBalcao})
        EXPECT_EQ(!b->isHidden(), b->objectName() == QLatin1String(c.botaoVer)) << b->objectName().toStdString();
    if (c.para == TFrmPedidos::OpcaoBalcao) {
        EXPECT_FALSE(j->BtnVerMesas->isEnabled());
    }
    if (c.foco) {
        // Asks the window for its own focus child, which does not depend on the window being the
        // active one.
        EXPECT_EQ(j->focusWidget()->objectName(), QString::fromLatin1(c.foco));
    }
}

// The two returns to delivery differ in the permission: with 851 the fee opens, without it the fee
// stays closed although the order data is enabled. They also start from different modes, table and
// counter.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosTrocaOpcao,
    ::testing::Values(
        CasoTrocaOpcao{"mesa", 0, 1, true, "GBMesa", "EdtCdMesa", "BtnVerMesas", true, false, false},
        CasoTrocaOpcao{"balcao", 0, 2, true, "GBDadosBalcao", "EdtTelefoneBalcao", "btnVerBalcao", true, true, false},
        CasoTrocaOpcao{"vizeruvoCom851", 1, 0, true, "GBDadosCliente", nullptr, "BtnVerEntregas", false, true, true},
        CasoTrocaOpcao{"vizeruvoSem851", 2, 0, false, "GBDadosCliente", nullptr, "BtnVerEntregas", false, true,
                       false}),
    [](const ::testing::TestParamInfo<CasoTrocaOpcao>& i) { return std::string(i.param.nome); });

// The phone and the fee are the witnesses: a click taken for a real switch would empty the phone,
// as the suite above expects.
TEST_F(BdFrmPedidosCampos, AOpcaoJaEscolhidaNaoMudaNada)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    entraEm(j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery));
    j->EdtTelefone->setText(QStringLiteral("11988887777"));
    j->EdtVlEntrega->setText(QStringLiteral("4,00"));
    j->RgOpcao->botao(TFrmPedidos::OpcaoDelivery)->click();
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("11988887777"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("4,00"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
}

// Without the order search "*" is one more key the number refuses.
TEST_F(BdFrmPedidosCampos, AsteriscoSemAConsultaSoBipa)
{
    RegistroBuscas::remove(kConsultaPedidos);
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RbAlterar->click();
    j->EdtLancamento->setText(QStringLiteral("12"));
    entraEm(j->EdtLancamento);
    ContaBipes bipes;
    // The field holds 12. "*" and "a" are refused with one beep each and 3 is appended, giving 123
    // and two beeps.
    QTest::keyClicks(j->EdtLancamento, QStringLiteral("*a3"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("123"));
    EXPECT_EQ(bipes.bipes, 2);
    EXPECT_FALSE(moldura(j)->isMinimized());
}

// Follows "*" through the search: the window's frame is minimised while the search runs and
// restored afterwards, and the pair returned fills the order number and the day's number.
TEST_F(BdFrmPedidosCampos, AsteriscoAbreAConsultaComAJanelaMinimizada)
{
    bool minimizada = false;
    QWidget* dono = nullptr;
    std::optional<std::pair<int, int>> resposta = std::pair{42, 7};
    // resposta is captured by reference, so emptying it later changes the next answer without a
    // new registration.
    RegistroBuscas::registra<std::optional<std::pair<int, int>>(QWidget*)>(kConsultaPedidos, [&](QWidget* d) {
        dono = d;
        // Must be read inside the call, since the frame is already restored when keyClick returns.
        minimizada = moldura(d)->isMinimized();
        return resposta;
    });
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RbAlterar->click();
    entraEm(j->EdtLancamento);
    ContaBipes bipes;
    QTest::keyClick(j->EdtLancamento, Qt::Key_Asterisk);
    EXPECT_EQ(dono, j);
    EXPECT_TRUE(minimizada);
    EXPECT_FALSE(moldura(j)->isMinimized());
    // The 42 is padded to six digits and left selected, so the next key typed replaces it.
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtLancamento->selectedText(), QStringLiteral("000042"));
    EXPECT_EQ(bipes.bipes, 1);

    // left without a choice: the search writes what its way out empties,
    // the window itself nothing
    resposta.reset();
    // Stands for the rest of the order: if an empty answer cleared the window, this text would be
    // lost.
    j->CbxDescricao->setEditText(QStringLiteral("PIZZA"));
    QTest::keyClick(j->EdtLancamento, Qt::Key_Asterisk);
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("7"));
    EXPECT_EQ(j->CbxDescricao->currentText(), QStringLiteral("PIZZA"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtLancamento);
}

// The fee is corrected on leaving the field, and the shown text and taxaEntregaDigitada must
// agree: -3 gives 0,00 and zero, 4,5 gives 4,50 in both.
TEST_F(BdFrmPedidosCampos, TaxaDeEntregaNegativaViraZero)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    digitaESai(j->EdtVlEntrega, QStringLiteral("-3"), j->EdtTrocoPara);
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->taxaEntregaDigitada, Moeda());
    digitaESai(j->EdtVlEntrega, QStringLiteral("4,5"), j->EdtTrocoPara);
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("4,50"));
    EXPECT_EQ(j->taxaEntregaDigitada, Moeda::deTexto(QStringLiteral("4,5")));
}

// Lowering the fee to 0 leaves the total alone while typed; leaving the
// field takes it out of the total.
TEST_F(BdFrmPedidosCampos, TaxaBaixadaAZeroSaiDoTotalAoDeixarOCampo)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // The order has no items, so the total is the fee alone: 5,00 first and 0,00 at the end.
    entraEm(j->EdtVlEntrega);
    j->EdtVlEntrega->setText(QStringLiteral("5,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("5,00"));  // a fee above 0 counts at once
    entraEm(j->EdtTrocoPara);
    EXPECT_EQ(j->taxaEntregaDigitada, Moeda::inteiro(5));

    entraEm(j->EdtVlEntrega);
    // Entering the field records the fee it holds, before the 0 replaces it. The total still
    // contains that 5 until the field is left.
    EXPECT_EQ(j->taxaEntregaAnterior, Moeda::inteiro(5));
    j->EdtVlEntrega->setText(QStringLiteral("0"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("5,00"));
    entraEm(j->EdtTrocoPara);
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtBruto->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmPedidosCampos, TaxaQueNaoENumeroAoEntrarEValorInvalido)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtVlEntrega->setText(QStringLiteral("abc"));
    // A value that cannot come from "abc", so the zero checked below proves that entering the
    // field overwrote it.
    j->taxaEntregaAnterior = Moeda::inteiro(9);
    // Has to exist before the focus moves, because entering the field raises the message that it
    // answers and records.
    RespostasMensagem respostas;
    entraEm(j->EdtVlEntrega);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Valor inválido!"));
    EXPECT_EQ(j->taxaEntregaAnterior, Moeda());
    entraEm(j->EdtTrocoPara);
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("0,00"));
}

// Both fields end with two decimals: -1 and abc become 0,00, and 50 becomes 50,00.
TEST_F(BdFrmPedidosCampos, TaxaDeServicoETrocoParaSaemComoDinheiro)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // the service fee is the table's and stays closed to typing
    j->EdtTxServico->setText(QStringLiteral("-1"));
    // Called directly, since a closed field gives no focus change to trigger it.
    j->EdtTxServicoExit();
    EXPECT_EQ(j->EdtTxServico->text(), QStringLiteral("0,00"));

    digitaESai(j->EdtTrocoPara, QStringLiteral("abc"), j->EdtVlEntrega);
    EXPECT_EQ(j->EdtTrocoPara->text(), QStringLiteral("0,00"));
    digitaESai(j->EdtTrocoPara, QStringLiteral("50"), j->EdtVlEntrega);
    EXPECT_EQ(j->EdtTrocoPara->text(), QStringLiteral("50,00"));
}

TEST_F(BdFrmPedidosCampos, TrocoGarcomEMesaSoAceitamSuasTeclas)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    entraEm(j->EdtTrocoPara);
    j->EdtTrocoPara->clear();
    // The x is refused and the point is taken as the decimal comma, so 5, 0, point and 5 give
    // 50,5.
    QTest::keyClicks(j->EdtTrocoPara, QStringLiteral("5x0.5"));
    EXPECT_EQ(j->EdtTrocoPara->text(), QStringLiteral("50,5"));

    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    // Each digit in the table code loads that table; this fixture registers none, so the
    // "no such table" warnings are answered here and only the keys are checked.
    RespostasMensagem respostas;
    for (QLineEdit* campo : {j->EdtCdMesa, j->EdtCdGarcom}) {
        // A disabled field would accept neither the focus nor the keys.
        campo->setEnabled(true);
        entraEm(campo);
        // Codes are digits only: the letter and, unlike in the change field, the comma are
        // refused, leaving 12.
        QTest::keyClicks(campo, QStringLiteral("1a2,"));
        EXPECT_EQ(campo->text(), QStringLiteral("12")) << campo->objectName().toStdString();
    }
}

}  // namespace

// The order window's totals by mode, and the discount given as a total or an
// amount, with the supervisor asked above the limit.
#include "TotaisPedidoBanco.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosTotais : public TotaisPedidoBanco {};

// Only priced main lines count: not a cancelled line, not a side item, not
// the service fee's line. The amount rules a delivery order: the percentage
// follows from it over the items alone.
TEST_F(BdFrmPedidosTotais, VizeruvoContaSoAsLinhasQueValemEODescontoEmDinheiroManda)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    cemEmItens(j);
    linha(j, QStringLiteral("10"), QStringLiteral("PIZZA CALABRESA"), QStringLiteral("30,00"), QStringLiteral("C"));
    linha(j, QString(), QStringLiteral("  + BORDA"), QString());
    linha(j, QStringLiteral("99"), QStringLiteral("TAXA DE SERVICO"), QStringLiteral("10,00"));
    linha(j, QStringLiteral("11"), QString(), QStringLiteral("7,00"));  // no description: not a line
    j->EdtVlEntrega->setText(QStringLiteral("5,00"));
    j->EdtDescontoReal->setText(QStringLiteral("10"));
    j->CalculaTotais();
    EXPECT_EQ(totais(j), QStringLiteral("100,00 5,00 0,00 105,00 10,00 10,0000 95,00"));

    // a counter order takes no fee
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    cemEmItens(j);
    j->EdtDescontoReal->setText(QStringLiteral("12,5"));
    j->CalculaTotais();
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 12,50 12,5000 87,50"));
}

// A table's percentage rules, over the items and the service fee when the
// order carries its fee line.
TEST_F(BdFrmPedidosTotais, MesaComEsemTaxaDeServico)
{
    sql("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsFlag) VALUES (500, 'M', 'X')");
    sql("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, vlDesconto) "
        "VALUES (500, 1, 99, 1, 10, 10)");
    struct Caso {
        const char* nome;
        bool cobraServico;
        const char* lancamento;  // the order on screen
        bool linhaNaGrade;       // the fee line shown on the grid
        bool deletouServico;
        const char* semDesconto;  // the totals at 0 %
        const char* aDez;         // the totals at 10 %
    };
    const Caso casos[] = {
        {"linha gravada", true, "000500", false, false, "100,00 0,00 10,00 110,00 0,00 0,0000 110,00",
         "100,00 0,00 10,00 110,00 11,00 10,0000 99,00"},
        {"linha na grade", true, "000501", true, false, "100,00 0,00 10,00 110,00 0,00 0,0000 110,00",
         "100,00 0,00 10,00 110,00 11,00 10,0000 99,00"},
        {"servico excluido", true, "000500", true, true, "100,00 0,00 0,00 100,00 0,00 0,0000 100,00",
         "100,00 0,00 0,00 100,00 10,00 10,0000 90,00"},
        {"sem linha de servico", true, "000501", false, false, "100,00 0,00 0,00 100,00 0,00 0,0000 100,00",
         "100,00 0,00 0,00 100,00 10,00 10,0000 90,00"},
        {"sem numero", true, "", true, false, "100,00 0,00 0,00 100,00 0,00 0,0000 100,00",
         "100,00 0,00 0,00 100,00 10,00 10,0000 90,00"},
        {"servico nao cobrado", false, "000500", true, false, "100,00 0,00 0,00 100,00 0,00 0,0000 100,00",
         "100,00 0,00 0,00 100,00 10,00 10,0000 90,00"},
    };
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        j->LimparTela();
        j->LimparVariaveis();
        gCobrarServico = c.cobraServico;
        j->deletouServico = c.deletouServico;
        j->EdtLancamento->setText(QString::fromLatin1(c.lancamento));
        cemEmItens(j);
        if (c.linhaNaGrade) linha(j, QStringLiteral("99"), QStringLiteral("TAXA DE SERVICO"), QStringLiteral("10,00"));
        j->EdtDesconto->setText(QStringLiteral("0,0000"));
        j->CalculaTotais();
        EXPECT_EQ(totais(j), QString::fromLatin1(c.semDesconto));
        j->EdtDesconto->setText(QStringLiteral("10"));
        j->CalculaTotais();
        EXPECT_EQ(totais(j), QString::fromLatin1(c.aDez));
    }
}

// The percentage written has four places, the amount two, and the amount is
// what the total leaves of the items: the percentage's rounding does not
// reach it.
TEST_F(BdFrmPedidosTotais, OPercentualArredondadoNaoMudaODesconto)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    linha(j, QStringLiteral("10"), QStringLiteral("PIZZA CALABRESA"), QStringLiteral("33,33"));
    j->EdtDescontoReal->setText(QStringLiteral("0,01"));
    j->CalculaTotais();
    EXPECT_EQ(totais(j), QStringLiteral("33,33 0,00 0,00 33,33 0,01 0,0300 33,32"));

    // 0,00615 % written 0,0062: of 20.000,00 that would be 1,24
    j->LimparTela();
    linha(j, QStringLiteral("10"), QStringLiteral("PIZZA CALABRESA"), QStringLiteral("20000,00"));
    j->EdtDescontoReal->setText(QStringLiteral("1,23"));
    j->CalculaTotais();
    EXPECT_EQ(totais(j), QStringLiteral("20000,00 0,00 0,00 20000,00 1,23 0,0062 19998,77"));
}

// The percentage from the total waits for items and a total above the fee.
TEST_F(BdFrmPedidosTotais, SemItensOuComTotalAteATaxaOPercentualFica)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    j->EdtDesconto->setText(QStringLiteral("5,0000"));
    j->EdtDescontoReal->setText(QStringLiteral("3,00"));
    j->EdtTotal->setText(QStringLiteral("50,00"));
    j->CalculaDescontos();  // no items
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(j->EdtDescontoReal->text(), QStringLiteral("3,00"));

    // the fee first: a fee above 0 recomputes the totals from the lines
    j->EdtVlEntrega->setText(QStringLiteral("10,00"));
    j->EdtVlItens->setText(QStringLiteral("100,00"));
    j->EdtTotal->setText(QStringLiteral("10,00"));
    j->CalculaDescontos();  // a total no more than the fee
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("5,0000"));
    EXPECT_EQ(j->EdtDescontoReal->text(), QStringLiteral("3,00"));

    j->EdtTotal->setText(QStringLiteral("10,01"));
    j->CalculaDescontos();
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("99,9900"));
    EXPECT_EQ(j->EdtDescontoReal->text(), QStringLiteral("99,99"));
}

// Typed in the window: entering the total keeps what was in force, leaving
// it turns the new total into a discount; 15 % passes the limit of 10 % and
// the supervisor is asked. Esc gives every discount back.
TEST_F(BdFrmPedidosTotais, TotalDigitadoAcimaDoLimitePedeOSupervisorEEscDesfaz)
{
    gDsPorcDesconto = 10;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    cemEmItens(j);
    j->CalculaTotais();
    QApplication::setActiveWindow(frame.get());
    RespostasMensagem mensagens;
    respondeCom([](TFrmLimiteDesconto* d) { esc(d); }, j);

    j->EdtTotal->setFocus();
    EXPECT_EQ(j->totalAnterior, QStringLiteral("100,00"));
    EXPECT_EQ(j->descontoAnterior, QStringLiteral("0,0000"));
    j->EdtTotal->selectAll();
    QTest::keyClicks(j->EdtTotal, QStringLiteral("85a"));  // keys of a value only
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("85"));
    j->EdtTrocoPara->setFocus();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Liberação de Desconto Acima do Limite"));
    EXPECT_EQ(pedidos[0].faixa, QStringLiteral("<<<<   Desconto acima do permitido    >>>>"));
    EXPECT_TRUE(pedidos[0].janelaDesabilitada);
    EXPECT_TRUE(j->isEnabled());
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 0,00 0,0000 100,00"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    // the field the user moved to gets the focus back, in a call queued for
    // when the handler that asked is over
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return j->focusWidget() == j->EdtTrocoPara; }, 30000));
}

TEST_F(BdFrmPedidosTotais, TotalDigitadoComOSupervisorFicaComODesconto)
{
    gDsPorcDesconto = 10;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    cemEmItens(j);
    j->CalculaTotais();
    respondeCom([](TFrmLimiteDesconto* d) { supervisor(d); }, j);

    j->EdtTotalEnter();
    j->EdtTotal->setText(QStringLiteral("85"));
    j->EdtTotalExit();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 15,00 15,0000 85,00"));
    EXPECT_TRUE(j->isEnabled());

    // entered again at 15 %: the same total asks nothing, nor less
    for (const char* total : {"85,00", "86"}) {
        j->EdtTotalEnter();
        j->EdtTotal->setText(QString::fromLatin1(total));
        j->EdtTotalExit();
    }
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 14,00 14,0000 86,00"));

    // within the limit nobody is asked
    j->EdtTotalEnter();
    j->EdtTotal->setText(QStringLiteral("92"));
    j->EdtTotalExit();
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 8,00 8,0000 92,00"));
}

// Any change of the percentage field clears the typed-total mark and tells
// whether a percentage is given.
TEST_F(BdFrmPedidosTotais, MudarOPercentualMarcaSeHaDesconto)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    j->totalDigitado = true;
    j->EdtDesconto->setText(QStringLiteral("5,0000"));
    EXPECT_FALSE(j->totalDigitado);
    EXPECT_TRUE(j->descontoDigitado);
    j->EdtDesconto->setText(QStringLiteral(" 0,0000"));
    EXPECT_FALSE(j->descontoDigitado);
}

// An amount becomes the total and goes through the same rule.
TEST_F(BdFrmPedidosTotais, DescontoEmDinheiroViraTotalEPassaPeloMesmoLimite)
{
    gDsPorcDesconto = 10;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    cemEmItens(j);
    j->CalculaTotais();
    respondeCom([](TFrmLimiteDesconto* d) { supervisor(d); }, j);

    j->EdtDescontoRealEnter();
    j->EdtDescontoReal->setText(QStringLiteral("20"));
    j->EdtDescontoRealExit();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 20,00 20,0000 80,00"));

    // refused: nothing of it stays
    respondeCom(
        [](TFrmLimiteDesconto* d) {
            supervisor(d, "CAIXA", "abc123");
            esc(d);
        },
        j);
    RespostasMensagem mensagens;
    j->EdtTotalEnter();
    j->EdtDescontoRealEnter();
    j->EdtDescontoReal->setText(QStringLiteral("30,00"));
    j->EdtDescontoRealExit();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 0,00 0,0000 100,00"));
}

// A total that is no number is told and changes nothing.
TEST_F(BdFrmPedidosTotais, TotalQueNaoENumeroEContadoENadaMuda)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    cemEmItens(j);
    j->EdtDescontoReal->setText(QStringLiteral("5,00"));
    j->CalculaTotais();
    const QString antes = totais(j);
    RespostasMensagem mensagens;
    respondeCom([](TFrmLimiteDesconto*) {}, j);
    j->EdtTotalEnter();
    j->EdtTotal->setText(QStringLiteral("abc"));
    j->EdtTotalExit();
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Valor inválido!"));
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("abc"));
    j->EdtTotal->setText(QStringLiteral("95,00"));
    EXPECT_EQ(totais(j), antes);
    EXPECT_TRUE(pedidos.isEmpty());
}

// The hidden percentage field: formatted when left; above the limit and
// above the percentage on entry the supervisor is asked; refused, the
// percentage goes back to none. The totals follow in every case.
TEST_F(BdFrmPedidosTotais, PercentualDeixadoPedeOSupervisorAcimaDoLimite)
{
    gDsPorcDesconto = 10;
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    cemEmItens(j);
    j->CalculaTotais();
    respondeCom([](TFrmLimiteDesconto* d) { esc(d); }, j);

    j->EdtDescontoEnter();
    j->EdtDesconto->setText(QString());
    j->EdtDescontoExit();
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("0,0000"));

    j->EdtDescontoEnter();
    j->EdtDesconto->setText(QStringLiteral("10"));
    j->EdtDescontoExit();
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 10,00 10,0000 90,00"));

    j->EdtDescontoEnter();
    j->EdtDesconto->setText(QStringLiteral("12,5"));
    j->EdtDescontoExit();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 0,00 0,0000 100,00"));

    respondeCom([](TFrmLimiteDesconto* d) { supervisor(d); }, j);
    j->EdtDescontoEnter();
    j->EdtDesconto->setText(QStringLiteral("12,5"));
    j->EdtDescontoExit();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(totais(j), QStringLiteral("100,00 0,00 0,00 100,00 12,50 12,5000 87,50"));
}

}  // namespace

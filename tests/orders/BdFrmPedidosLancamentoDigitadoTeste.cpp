// An order number typed in the order window's order-number field and the
// field left: the order on screen discarded or cleared, the typed one loaded.
#include "AlteracaoPedidoBanco.h"
#include "orders/FormConsultaPedidos.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Checks what leaving the order-number field does to the window and the stored orders, starting
// from an empty window, a loaded order or an unconfirmed one. Order 42 is stored before each test;
// janelaAlteracao() gives a window to load it in, while pedidoNaoConfirmado() leaves a new order
// 124 on screen. A loaded order is replaced or cleared without a question, but an unconfirmed one
// is discarded only after a Yes, so those tests queue the answer before typing.
class BdFrmPedidosLancamentoDigitado : public AlteracaoPedidoBanco {
protected:
    void SetUp() override
    {
        AlteracaoPedidoBanco::SetUp();
        // Both a skip and a fatal failure only end the base SetUp, so without this check the order
        // would still be written.
        if (IsSkipped() || HasFatalFailure()) return;
        pedidoCompleto(42);
    }
    // The attendant comes into the field, types the number over it and
    // leaves it with Enter.
    static void digitaNumero(TFrmPedidos* j, const QString& numero)
    {
        entraEm(j->EdtLancamento);
        // The field may already show a number such as 000124; selected, it is replaced by the keys
        // instead of being mixed with them.
        j->EdtLancamento->selectAll();
        QTest::keyClicks(j->EdtLancamento, numero);
        QTest::keyClick(j->EdtLancamento, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    int linhasDoPedido(int nr)
    {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = %1").arg(nr)).toInt();
    }
    // A new delivery order of the user with one line saved, the window then
    // in "Alterar Pedido" with its number editable.
    TFrmPedidos* pedidoNaoConfirmado()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        clienteDeEntrega(j);
        // Lives only until the return, so the questions counted by a test are those caused by the
        // typed number.
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
        j->RbAlterar->click();
        return j;
    }
};

TEST_F(BdFrmPedidosLancamentoDigitado, NumeroDigitadoEEnterCarregaOPedido)
{
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaNumero(j, QStringLiteral("42"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

// The search and the load are two steps: the asterisk opens the search, whose choice only fills in
// the number, and the Enter that leaves the field loads the order.
TEST_F(BdFrmPedidosLancamentoDigitado, EscolhaDaConsultaEEnterNoCampoCarregaOPedido)
{
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    Dialogos::instalaRespondedor([](QDialog* dlg) {
        auto* d = dynamic_cast<TFormConsultaPedidos*>(dlg);
        if (!d) return int(QDialog::Rejected);
        // The responder answers for the dialog, so it shows the form, presses Enter on it and
        // hands back the form's own result.
        d->show();
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    entraEm(j->EdtLancamento);
    QTest::keyClick(j->EdtLancamento, Qt::Key_Asterisk);
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_TRUE(j->EdtNome->text().isEmpty());  // written, not loaded yet
    RespostasMensagem respostas;
    QTest::keyClick(j->EdtLancamento, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
}

// The number is the same on entry and on exit, so the order on screen must be neither cleared nor
// questioned.
TEST_F(BdFrmPedidosLancamentoDigitado, PassarPeloCampoNadaMuda)
{
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, 42);
    entraEm(j->EdtLancamento);
    entraEm(j->EdtCodigo);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
}

// The text tried here is the empty one: leaving the field blank clears the loaded order without
// asking and loads no other.
TEST_F(BdFrmPedidosLancamentoDigitado, TextoNaoNumericoSoLimpa)
{
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, 42);
    entraEm(j->EdtLancamento);
    j->EdtLancamento->clear();
    entraEm(j->EdtCodigo);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    EXPECT_TRUE(j->EdtNome->text().isEmpty());
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
}

TEST_F(BdFrmPedidosLancamentoDigitado, SimDescartaOPedidoDaTelaECarregaODigitado)
{
    TFrmPedidos* j = pedidoNaoConfirmado();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    // Pins the line as stored beforehand, so that finding no order 124 later shows a removal and
    // not an order that never existed.
    ASSERT_EQ(linhasDoPedido(124), 1);
    RespostasMensagem respostas;
    // Queued first, because the question comes up and is answered while digitaNumero is still
    // running.
    respostas.respostas.enqueue(QMessageBox::Yes);
    digitaNumero(j, QStringLiteral("42"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esse pedido será descartado. Deseja continuar?"));
    // The discarded order has to leave the database, not just the screen, and the four lines of
    // order 42 must survive it.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = 124")).toInt(), 0);
    EXPECT_EQ(linhasDoPedido(42), 4);
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
}

TEST_F(BdFrmPedidosLancamentoDigitado, NaoMantemOPedidoDaTelaESeuNumero)
{
    TFrmPedidos* j = pedidoNaoConfirmado();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::No);
    digitaNumero(j, QStringLiteral("42"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    // The typed 42 gives way to the number of the order kept. If 42 stayed in the field, it would
    // no longer match the order that takes the next line.
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("JOANA"));
    // the next line goes to the order on screen
    produtoNaLinha(j, 11, "1");
    j->InsereItemPedido();
    EXPECT_EQ(linhasDoPedido(124), 2);
    EXPECT_EQ(linhasDoPedido(42), 4);
}

}  // namespace

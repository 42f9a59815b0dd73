/*
 * Checks the dialog that takes the cash part of a payment: the amount to pay, the cash received
 * and the change. Text goes into the two edits, confirming validates it, and then either the
 * payment is updated and the dialog accepted, or a warning is shown and the field at fault gets
 * the focus. RespostasMensagem records the messages so the tests can read them. Some tests fill
 * the edits directly, others show the window because they depend on keys and focus changes. The
 * last test covers the plain number format used when the dialog rewrites a refused field.
 */
#include "ValoresPagamento.h"
#include "fixtures/Respostas.h"
#include "payment/ControlesPagamento.h"
#include "payment/FrmPagamentoDinheiro.h"
#include "payment/PagamentoComposto.h"
#include "platform/FiltroMensagens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cash dialog over a sale of 100,00 of which 30,00 are already paid by
// transfer: 70,00 is what the cash part may take.
class FrmPagamentoDinheiroTeste : public ::testing::Test {
protected:
    // The dialog works on the fixture's payment, so pagamento is declared before it and is built
    // first and destroyed last.
    FrmPagamentoDinheiroTeste() : pagamento(QSqlDatabase()), dialogo(nullptr, pagamento)
    {
        pagamento.valor = R("100,00");
        pagamento.addPagamentoEmTransferencia(QString(), QStringLiteral("17"), QString(), R("30,00"));
    }
    // setText moves no focus, so the rewriting done on leaving a field does not run and confirming
    // sees these texts as given.
    void preenche(const char* valor, const char* recebido)
    {
        dialogo.edtValor->setText(QString::fromUtf8(valor));
        dialogo.edtRecebido->setText(QString::fromUtf8(recebido));
    }
    // Focus events need an active window. A failed ASSERT here leaves this helper but not the test
    // that called it.
    void mostra()
    {
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }

    RespostasMensagem mensagens;
    TPagamentoComposto pagamento;
    TfrmPagamentoDinheiro dialogo;
};

}  // namespace

TEST_F(FrmPagamentoDinheiroTeste, TrocoDoQueFoiRecebido)
{
    preenche("70,00", "100,00");
    dialogo.btnConfirmar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(pagamento.dinheiro.valor, R("70,00"));
    // The change is what was received less what is paid: 100,00 - 70,00.
    EXPECT_EQ(pagamento.getTrocoEmDinheiro(), R("30,00"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(FrmPagamentoDinheiroTeste, RecebidoMenorQueOValorVoltaAoValor)
{
    // Raising the sale to 110,00 leaves 80,00 after the transfer, so the amount passes its own
    // check and the cash received is what gets refused.
    pagamento.valor = R("110,00");
    preenche("80,00", "50,00");
    dialogo.btnConfirmar->click();
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.ultimoTexto(), "O valor recebido deve ser maior ou igual ao pagamento em dinheiro para que o "
                                       "troco seja calculado corretamente");
    EXPECT_EQ(mensagens.ultimoTitulo(), "Atenção");
    // The refused field is rewritten with the amount in plain form, "80" and not "80,00", and
    // selected so that typing replaces it.
    EXPECT_EQ(dialogo.edtRecebido->text(), "80");
    EXPECT_EQ(dialogo.focusWidget(), dialogo.edtRecebido);
    EXPECT_EQ(dialogo.edtRecebido->selectedText(), "80");
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    EXPECT_TRUE(pagamento.dinheiro.valor.zero());
}

// Leaving the amount rewrites it and hands the same number to the cash
// received, so the change is zero unless the cash is typed afterwards.
TEST_F(FrmPagamentoDinheiroTeste, SairDoValorReescreveOsDoisCampos)
{
    // The window must be active, or moving the focus would not trigger the rewriting under test.
    mostra();
    dialogo.edtValor->setFocus();
    dialogo.edtValor->clear();
    QTest::keyClicks(dialogo.edtValor, "30");
    dialogo.edtRecebido->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogo.edtValor->text(), "30,00");
    EXPECT_EQ(dialogo.edtRecebido->text(), "30,00");

    QTest::keyClicks(dialogo.edtValor, "x");  // refused by the amount keys
    EXPECT_EQ(dialogo.edtValor->text(), "30,00");
    dialogo.edtRecebido->selectAll();
    QTest::keyClicks(dialogo.edtRecebido, "abc");  // the cash field takes any key
    // Leaving the cash field turns text that is no number into "0,00" and, unlike leaving the
    // amount, does not touch the other field.
    dialogo.edtValor->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(dialogo.edtRecebido->text(), "0,00");
    EXPECT_EQ(dialogo.edtValor->text(), "30,00");
}

TEST_F(FrmPagamentoDinheiroTeste, ZeroEsvaziaAParteEmDinheiro)
{
    // Starts from a cash part with 10,00 of change, so the zeros below show that the confirmation
    // replaced it.
    pagamento.addPagamentoEmDinheiro(R("50,00"), R("60,00"));
    preenche("0,00", "0,00");
    dialogo.btnConfirmar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_TRUE(pagamento.dinheiro.valor.zero());
    EXPECT_TRUE(pagamento.getTrocoEmDinheiro().zero());
}

TEST_F(FrmPagamentoDinheiroTeste, RecusasDeixamOPagamentoComoEstava)
{
    // A cash part already in place lets each refusal be checked for leaving the payment unchanged.
    pagamento.addPagamentoEmDinheiro(R("20,00"), R("20,00"));
    struct Caso {
        const char* valor;
        const char* recebido;
        const char* mensagem;
        const char* campo;
        const char* textoDepois;
    };
    // The 20,00 of cash does not count against its own limit: 100,00 - 30,00 allows 70,00, so
    // 70,01 is one cent too much. A refused amount is replaced by what is left, 100,00 - 30,00 -
    // 20,00 = "50". Text that cannot be read stays for correction. An empty cash field is not
    // unreadable: it counts as less than the amount and is replaced by "10".
    const Caso casos[] = {
        // the cash part may take 70,00; what is left of the sale is 50,00
        {"70,01", "100,00", "O valor é maior que o que resta a pagar!", "edtValor", "50"},
        {"-5", "0", "O pagamento em dinheiro deve ser maior ou igual a zero", "edtValor", "50"},
        {"1,2,3", "10,00", "Valor inválido!", "edtValor", "1,2,3"},
        {"10,00", "abc", "Valor inválido!", "edtRecebido", "abc"},
        {"10,00", "", "O valor recebido deve ser maior ou igual ao pagamento em dinheiro para que o troco seja "
                      "calculado corretamente",
         "edtRecebido", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        preenche(c.valor, c.recebido);
        // Messages accumulate across cases, so they are cleared for the count below to belong to
        // this case alone.
        mensagens.exibidas.clear();
        dialogo.btnConfirmarClick();
        ASSERT_EQ(mensagens.exibidas.size(), 1);
        EXPECT_EQ(mensagens.ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(mensagens.exibidas.last().icone, Mensagem::Icone::Aviso);
        // Finds the edit by its object name, so the names given to the widgets must match those in
        // the table.
        auto* campo = dialogo.findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        // focusWidget gives the child that last asked for the focus, which works even though the
        // dialog is not shown here.
        EXPECT_EQ(dialogo.focusWidget(), campo);
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.textoDepois));
        EXPECT_EQ(pagamento.dinheiro.valor, R("20,00"));
        EXPECT_EQ(pagamento.dinheiro.recebido, R("20,00"));
    }
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
}

TEST_F(FrmPagamentoDinheiroTeste, EscEF4FecharSemMudarNada)
{
    // Each key closes the dialog, so it is shown again for every round.
    for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_F4}) {
        mostra();
        preenche("10,00", "10,00");
        QTest::keyClick(dialogo.edtValor, tecla);
        EXPECT_FALSE(dialogo.isVisible());
        EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    }
    // 10,00 was typed both times, yet cancelling wrote nothing to the payment.
    EXPECT_TRUE(pagamento.dinheiro.valor.zero());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    // The same dialog can be reopened after a cancel; F2 then confirms from the cash field, with
    // 15,00 - 10,00 as change.
    mostra();
    preenche("10,00", "15,00");
    QTest::keyClick(dialogo.edtRecebido, Qt::Key_F2);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(pagamento.getTrocoEmDinheiro(), R("5,00"));
}

TEST_F(FrmPagamentoDinheiroTeste, FormaDoDialogo)
{
    EXPECT_EQ(dialogo.windowTitle(), "Pagamento com Dinheiro");
    EXPECT_EQ(dialogo.height(), 187);
    EXPECT_GE(dialogo.minimumWidth(), 271);
    // Without a close button on the frame, leaving goes through the two buttons or their keys.
    EXPECT_FALSE(dialogo.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialogo.edtValor->text(), "0,00");
    EXPECT_TRUE(dialogo.edtValor->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(dialogo.btnConfirmar->text(), "F2 Confirmar");
    EXPECT_EQ(dialogo.btnCancelar->text(), "F4 Cancelar");
    EXPECT_EQ(dialogo.edtValor->toolTip(), "Valor a ser pago em dinheiro");
}

// Plain amounts, as the dialogs write what is left to pay.
TEST(ControlesPagamento, TextoSimplesSemDecimaisForcados)
{
    using ControlesPagamento::textoSimples;
    // Trailing zeros go, and the comma with them when nothing follows it; further decimals are
    // kept without rounding, and the sign survives.
    EXPECT_EQ(textoSimples(R("80,00")), "80");
    EXPECT_EQ(textoSimples(R("39,99")), "39,99");
    EXPECT_EQ(textoSimples(R("0,50")), "0,5");
    EXPECT_EQ(textoSimples(R("1234,5678")), "1234,5678");
    EXPECT_EQ(textoSimples(Moeda()), "0");
    EXPECT_EQ(textoSimples(R("-5,10")), "-5,1");
}

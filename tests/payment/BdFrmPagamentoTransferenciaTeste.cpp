/*
 * Tests the bank transfer dialog on its own, built directly on the current payment without the
 * payment window around it. The fixture leaves 70,00 to pay and fills the tables from which the
 * dialog takes its banks and accounts. A test picks a bank, which refills the account list, sets
 * the amount and calls the confirm handler, then reads accepted transfers from the payment and
 * refusals from mensagens. Dialogs built within one test share that payment, so their transfers
 * add up.
 */
#include "JanelaPagamento.h"
#include "domain/FrmBuscaBase.h"
#include "platform/FiltroMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A sale of 100,00 with 30,00 paid in cash; the shop's banks: 001 with two
// Banco rows (one per account) and two active accounts in one agency beside
// an inactive third, 237 with one active account.
class BdFrmPagamentoTransferencia : public JanelaPagamento {
protected:
    void SetUp() override
    {
        JanelaPagamento::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        TPagamentoComposto& p = PagamentoAtual::criaSeVazio(db());
        p.valor = R("100,00");
        // Leaves 100,00 - 30,00 = 70,00, the limit that the refused amounts are measured against.
        p.addPagamentoEmDinheiro(R("30,00"), R("30,00"));
        banco(1, "1111-1", "BANCO DO BRASIL");
        banco(1, "2222-2", "BANCO DO BRASIL");
        banco(237, "3333-3", "BRADESCO");
        conta(1, 1, "1111-1", "0042", true);
        conta(2, 1, "2222-2", "0042", true);
        // The inactive account shares bank and agency with two active ones, so it would show up in
        // the lists if the active flag were ignored.
        conta(3, 1, "9999-9", "0042", false);
        conta(4, 237, "3333-3", "0100", true);
    }
    void banco(int cdBanco, const char* contaCorrente, const char* nome)
    {
        Consulta(db())
            .sql("INSERT INTO Banco (cdBanco, ContaCorrente, nmBanco) VALUES (:B, :C, :N)")
            .bind(":B", cdBanco)
            .bind(":C", contaCorrente)
            .bind(":N", nome)
            .exec();
    }
    // The first two arguments are both int, the account's code and then the bank's, so swapping
    // them compiles without complaint.
    void conta(int cdConta, int cdBanco, const char* nrConta, const char* agencia, bool ativa)
    {
        Consulta(db())
            .sql("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (:C, :B, :N, :A, :T)")
            .bind(":C", cdConta)
            .bind(":B", cdBanco)
            .bind(":N", nrConta)
            .bind(":A", agencia)
            .bind(":T", ativa)
            .exec();
    }
    static QStringList itens(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // The user picks the bank of that item.
    static void escolheBanco(TfrmPagamentoTransferencia& d, int indice)
    {
        // Changing the index emits Qt's change signal, and that is what refills the accounts.
        // Setting the index it already has emits nothing.
        d.CbnmBanco->setCurrentIndex(indice);
    }
};

}  // namespace

TEST_F(BdFrmPagamentoTransferencia, BancosUmItemPorContaAtivaEContasDoBancoEAgencia)
{
    TfrmPagamentoTransferencia d(nullptr, pagamento());
    // One item for each active account, with the bank's code padded to three digits. Bank 1 has
    // two Banco rows and two active accounts, so matching the tables by code alone would give four
    // items instead of two.
    EXPECT_EQ(itens(d.CbnmBanco), QStringList({"BANCO DO BRASIL | 001 | 0042", "BANCO DO BRASIL | 001 | 0042",
                                               "BRADESCO | 237 | 0100"}));
    EXPECT_EQ(d.CbnmBanco->currentIndex(), -1);
    EXPECT_EQ(d.CbConta->count(), 0);

    // Either item of bank 1 stands for the bank and agency, so both active accounts are offered,
    // with cdConta after the bar.
    escolheBanco(d, 0);
    EXPECT_EQ(itens(d.CbConta), QStringList({"1111-1 | 1", "2222-2 | 2"}));
    // An account is chosen before the bank changes, to show that the choice does not carry over to
    // the new list.
    d.CbConta->setCurrentIndex(1);
    escolheBanco(d, 2);
    EXPECT_EQ(itens(d.CbConta), QStringList({"3333-3 | 4"}));
    EXPECT_EQ(d.CbConta->currentIndex(), -1);
    // Index -1 means no bank, which must empty the accounts.
    escolheBanco(d, -1);
    EXPECT_EQ(d.CbConta->count(), 0);
    escolheBanco(d, 2);

    d.CbConta->setCurrentIndex(0);
    d.edtValor->setText(QStringLiteral("15,00"));
    d.btnConfirmarClick();
    ASSERT_EQ(pagamento().transferencia.listaTransferencias().size(), 1);
    const TTransferencia& t = pagamento().transferencia.listaTransferencias()[0];
    // The chosen item "3333-3 | 4" is split: the number goes to _conta and the account's code to
    // participante.
    EXPECT_EQ(t._conta, "3333-3");
    EXPECT_EQ(t.participante, "4");
    EXPECT_EQ(t.tPag, "17");
    EXPECT_EQ(t.valor, R("15,00"));
}

TEST_F(BdFrmPagamentoTransferencia, TipoDaTransferenciaDaOMeioDePagamento)
{
    // The first number is the option to click, and -1 leaves the default alone. That is why -1 and
    // 1 both give "17".
    const std::pair<int, const char*> casos[] = {{-1, "17"}, {0, "16"}, {1, "17"}, {2, "18"}};
    for (const auto& [escolha, tPag] : casos) {
        TfrmPagamentoTransferencia d(nullptr, pagamento());
        EXPECT_EQ(d.rgTipo->itemIndex(), 1) << "PIX comes chosen";
        if (escolha >= 0) d.rgTipo->botao(escolha)->click();
        // Four rounds of 10,00 make 40,00, which stays within the 70,00 left to pay.
        d.edtValor->setText(QStringLiteral("10,00"));
        d.btnConfirmarClick();
        EXPECT_EQ(pagamento().transferencia.listaTransferencias().last().tPag, QString::fromLatin1(tPag));
    }
    // transfers add up, each with the next ID
    const QList<TTransferencia>& lista = pagamento().transferencia.listaTransferencias();
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista[0]._index, 1);
    EXPECT_EQ(lista[1]._index, 2);
    EXPECT_EQ(pagamento().transferencia.valor(), R("40,00"));
    EXPECT_TRUE(lista[0]._conta.isEmpty()) << "no account chosen, none required";
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(BdFrmPagamentoTransferencia, ValoresRecusadosEZeroQueNadaFaz)
{
    struct Caso {
        const char* valor;
        const char* mensagem;  // none: nothing happens
        const char* textoDepois;
    };
    // Zero is ignored without a message. An amount that is negative or above the remainder, here
    // by one cent, is refused and replaced by the remainder "70". Text that is not a number is
    // refused but left as typed.
    const Caso casos[] = {
        {"0,00", nullptr, "0,00"},
        {"-5", "O pagamento em transferência deve ser maior que zero.", "70"},
        {"70,01", "O valor é maior que o que resta a pagar!", "70"},
        {"1,2,3", "Valor inválido!", "1,2,3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        TfrmPagamentoTransferencia d(nullptr, pagamento());
        // Emptied for each case, so that the count of one below refers to this case's message.
        mensagens.exibidas.clear();
        d.edtValor->setText(QString::fromUtf8(c.valor));
        d.btnConfirmarClick();
        if (c.mensagem) {
            ASSERT_EQ(mensagens.exibidas.size(), 1);
            EXPECT_EQ(mensagens.ultimoTexto(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens.ultimoTitulo(), "Atenção");
            // Asks the dialog itself, because it is not shown here and so cannot hold the
            // application's focus.
            EXPECT_EQ(d.focusWidget(), d.edtValor);
        } else {
            EXPECT_TRUE(mensagens.exibidas.isEmpty());
        }
        EXPECT_EQ(d.edtValor->text(), QString::fromUtf8(c.textoDepois));
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(pagamento().transferencia.listaTransferencias().isEmpty());
}

TEST_F(BdFrmPagamentoTransferencia, ControleBancarioExigeAConta)
{
    // Set before the dialog is built. With it on, an account becomes mandatory; the test above
    // confirms without one.
    gControleBancario = true;
    TfrmPagamentoTransferencia d(nullptr, pagamento());
    d.edtValor->setText(QStringLiteral("10,00"));
    // Choosing the bank is not enough: its accounts are listed but none is selected.
    escolheBanco(d, 0);
    d.btnConfirmarClick();
    EXPECT_EQ(mensagens.ultimoTexto(), "É obrigatório a seleção de uma conta corrente.");
    EXPECT_EQ(d.focusWidget(), d.edtValor);
    EXPECT_TRUE(pagamento().transferencia.listaTransferencias().isEmpty());

    d.CbConta->setCurrentIndex(1);
    d.btnConfirmarClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(pagamento().transferencia.listaTransferencias().size(), 1);
    EXPECT_EQ(pagamento().transferencia.listaTransferencias()[0]._conta, "2222-2");
    // The account is kept on the transfer and also on the payment's transfer part as a whole.
    EXPECT_EQ(pagamento().transferencia.conta, "2222-2");
}

// Enter moves on through the fields and clicks nothing; Esc does not close
// this dialog.
TEST_F(BdFrmPagamentoTransferencia, EnterAvancaEEscNaoFecha)
{
    FiltroMensagens::instala();
    TfrmPagamentoTransferencia d(nullptr, pagamento());
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edtValor->setFocus();
    d.edtValor->selectAll();
    QTest::keyClicks(d.edtValor, "20");
    QTest::keyClick(d.edtValor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.CbnmBanco);
    // The typed "20" gains its decimals on leaving the field.
    EXPECT_EQ(d.edtValor->text(), "20,00");
    EXPECT_TRUE(d.isVisible());

    // A QDialog rejects itself on Escape by default, so staying open is behaviour of this dialog.
    // It is tried from a combo box and from a text field.
    QTest::keyClick(d.CbnmBanco, Qt::Key_Escape);
    QTest::keyClick(d.edtValor, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(pagamento().transferencia.listaTransferencias().isEmpty());

    // F2 does what the confirm button does: it closes the dialog and adds the 20,00.
    QTest::keyClick(d.edtValor, Qt::Key_F2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(pagamento().transferencia.valor(), R("20,00"));
}

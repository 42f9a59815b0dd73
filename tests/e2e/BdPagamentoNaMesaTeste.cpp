// The order window's settlement panel paying through the payment window as
// the program registers it at start-up: the parts the window took come back
// into the panel's amount fields.
#include "orders/FechaMesaBanco.h"
#include "payment/FrmPagamento.h"
#include "payment/JanelaPagamento.h"
#include "payment/RegistroPagamento.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Pays a table's 50,00 with 30,00 in cash and a 20,00 transfer and follows the amounts back to the
// panel. SetUp grants the transfer right, sets the order's value and registers the payment window;
// the test opens that window from the panel, and TearDown undoes the registration.
class BdPagamentoNaMesa : public FechaMesaBanco {
protected:
    void SetUp() override
    {
        FechaMesaBanco::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so this one has to
        // stop by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        concede("852", Permissoes::Visualizar);  // transfers without a release
        sql("UPDATE Orcamento SET vlValor = 50 WHERE nrOrcamento = 123");
        RegistraPagamento();
    }
    void TearDown() override
    {
        // The current payment and the registered names outlive the fixture object, so they are
        // removed before the base is torn down.
        PagamentoVenda::descarta();
        for (const char* n : {"AbrePagamento", "PagamentoAtual", "DescartaPagamento"})
            RegistroBuscas::remove(QString::fromLatin1(n));
        FechaMesaBanco::TearDown();
    }
};

TEST_F(BdPagamentoNaMesa, DinheiroComTrocoETransferenciaNosCamposDoPainel)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtTot->text(), QStringLiteral("50,00"));
    RespostasDialogo dialogos;
    dialogos.quando<TfrmPagamento>([&dialogos](TfrmPagamento& w) {
        dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("30,00", "50,00"));
        w.btnDinheiro->click();
        dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia("20,00"));
        w.btnDeposito->click();
        w.btnConfirmar->click();
    });
    j->BtnAprazo->click();

    EXPECT_EQ(j->EdtDinheiro->text(), QStringLiteral("30,00"));
    EXPECT_EQ(j->EdtTransferencia->text(), QStringLiteral("20,00"));
    // Change for the 50,00 handed over against 30,00 due in cash; it equals the transfer only by
    // the numbers chosen.
    EXPECT_EQ(j->EdtTroco->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->tipoPagamento, QStringLiteral("3"));
    EXPECT_FALSE(j->CLBPedidos->isEnabled());
    EXPECT_FALSE(j->CbxTodos->isEnabled());
    const std::optional<TPagamentoPedido> p = PagamentoVenda::atual();
    ASSERT_TRUE(p);
    // The payment is still held after the window closes, and its amount leaves the change out:
    // 30,00 + 20,00.
    EXPECT_EQ(p->montante(), Moeda::inteiro(50));
}

}  // namespace

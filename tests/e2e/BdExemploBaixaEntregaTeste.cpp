// The example's delivery dispatched and settled by CAIXA in "Entregas dos
// Pedidos": the courier's departure, then the delivery paid in cash, with
// the sale, its receipt, the cash entry and the stock it lowers.
#include "EntregaExemplo.h"

#include "orders/FrmEntregas.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Carries one cash delivery through dispatch and settlement in the entregas window and checks the
// database after each stage. The order must be confirmed first, because it puts the row numbered 1
// in the list and fixes the stock the last checks start from. Dispatch moves the order's status to
// E with its departure hour. Settlement moves it to F and writes the sale, receipt and cash rows
// that the queries then compare.
class BdExemploBaixaEntrega : public EntregaExemplo {
protected:
    // The clock is read when an assertion runs, not when the button was clicked, and gives the
    // hh:mm:ss text compared with hrSaida and hrChegada.
    QString horaDaEstacao() const { return RelogioEstacao::agora().toString(QStringLiteral("hh:mm:ss")); }
};

TEST_F(BdExemploBaixaEntrega, SaidaComMotoboyEBaixaEmDinheiro)
{
    ASSERT_TRUE(confirmaPedido());
    ASSERT_EQ(mensagens->ultimoTexto(), QStringLiteral("Pedido efetuado com sucesso!"));
    impressoras->impressoes(3);
    // Read after the confirmation, so the differences at the end come only from dispatch and
    // settlement.
    const double pizza = valor("SELECT nrQtdReal FROM Produto WHERE cdProduto = 3").toDouble();
    const double refrigerante = valor("SELECT nrQtdReal FROM Produto WHERE cdProduto = 20").toDouble();

    ASSERT_TRUE(entra(QStringLiteral("CAIXA"), kSenhaCaixa));
    TFrmEntregas* w = abreEntregas();
    ASSERT_TRUE(w);
    ASSERT_TRUE(seleciona(w, 1));
    mensagens->exibidas.clear();
    w->btnConfirmaSaida->click();
    ASSERT_TRUE(w->PnlMotoBoy->isVisible());
    w->CbxMotoboy->setCurrentIndex(w->CbxMotoboy->findText(QStringLiteral("CARLOS ENTREGADOR")));
    w->BtnConfirmaMotoboy->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Saída efetuada com sucesso!"));
    EXPECT_EQ(linhas("SELECT dsStatus, cdMotoboy, hrSaida FROM AndamentoPedido WHERE nrOrcamento = 1"),
              Lista{QStringLiteral("E|%1|%2").arg(kCarlos).arg(horaDaEstacao())});

    w->RbTodos->click();  // the list showed the open orders only
    ASSERT_TRUE(seleciona(w, 1));
    w->btnConfirmaEntrega->click();
    EXPECT_EQ(w->EdtVlEntrega->text(), QStringLiteral("5,00"));
    // 48,00 for the pizza, 12,00 for the drink and the 5,00 fee.
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("65,00"));
    w->EdtDinheiro->setText(QStringLiteral("65,00"));
    // Cleared so that the exact list below holds only what this Confirm shows.
    mensagens->exibidas.clear();
    w->btnConfirma->click();
    EXPECT_EQ(mostradas(), (Lista{"Confirmação:Deseja confirmar este pagamento?",
                                  "Informação:Baixa de Pedido efetuada com sucesso!"}));

    EXPECT_EQ(linhas("SELECT dsStatus, vlValor, vlFrete FROM Lancto"), Lista{"F|65|5"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Recibo"), 1);
    // With a single receipt written, MAX(idRecibo) is its number, and the cash entry has to point
    // to it.
    EXPECT_EQ(linhas("SELECT C.dsExtenso, C.vlValor, C.nrRecibo FROM Caixa C"),
              Lista{QStringLiteral("Dinheiro|65|%1").arg(valor("SELECT MAX(idRecibo) FROM Recibo").toString())});
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 1"),
              Lista{QStringLiteral("F|%1").arg(horaDaEstacao())});
    EXPECT_EQ(celula(w, 1, "StatusCaixa").toString(), QStringLiteral("Pago"));
    EXPECT_EQ(valor("SELECT nrQtdReal FROM Produto WHERE cdProduto = 3").toDouble(), pizza - 1);
    EXPECT_EQ(valor("SELECT nrQtdReal FROM Produto WHERE cdProduto = 20").toDouble(), refrigerante - 1);
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (Lista{"10|1000", "11|1000"}));
}

}  // namespace

#include "domain/PagamentoPedido.h"

#include <gtest/gtest.h>

namespace {

// The total sums the six parts; what is paid at once leaves out the cards and
// the store instalments, and neither reads the amount the window was opened
// with or the cash handed over.
TEST(PagamentoPedido, MontanteEPagoAVista)
{
    TPagamentoPedido p;
    EXPECT_EQ(p.montante(), Moeda());
    EXPECT_EQ(p.valorPagoAvista(), Moeda());
    p.valor = Moeda::inteiro(1000);
    p.recebido = Moeda::inteiro(500);
    p.troco = Moeda::inteiro(499);
    p.dinheiro = Moeda::deDecimos(1);
    p.credito = Moeda::deDecimos(20);
    p.transferencia = Moeda::deDecimos(300);
    p.cheque = Moeda::deDecimos(4000);
    p.crediario = Moeda::deDecimos(50000);
    p.cartao = Moeda::deDecimos(600000);
    EXPECT_EQ(p.montante(), Moeda::deDecimos(654321));
    EXPECT_EQ(p.valorPagoAvista(), Moeda::deDecimos(4321));
}

}  // namespace

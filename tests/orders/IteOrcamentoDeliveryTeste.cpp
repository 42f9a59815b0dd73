#include "orders/IteOrcamentoDelivery.h"

#include <gtest/gtest.h>

namespace {

// A line's amounts are exact: a weighed quantity times a price gives the
// ten-thousandths, not a binary approximation of them.
TEST(IteOrcamentoDelivery, ValoresExatos)
{
    const struct {
        double qtd;
        const char* bruto;    // vlDesconto, the gross unit price
        const char* liquido;  // vlPreco, the net one
        const char* valorBruto;
        const char* valorLiquido;
    } casos[] = {
        {3, "12,50", "11,25", "37,50", "33,75"},
        {0.355, "49,90", "44,91", "17,7145", "15,9431"},  // 15,94305 rounds half up
        {0.1, "0,30", "0,30", "0,03", "0,03"},
        {0, "10,00", "9,00", "0", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtd);
        TIteOrcamentoDelivery item;
        item.nrQtd = c.qtd;
        item.vlDesconto = Moeda::deTexto(QString::fromUtf8(c.bruto));
        item.vlPreco = Moeda::deTexto(QString::fromUtf8(c.liquido));
        EXPECT_EQ(item.valorBruto(), Moeda::deTexto(QString::fromUtf8(c.valorBruto)));
        EXPECT_EQ(item.valorLiquido(), Moeda::deTexto(QString::fromUtf8(c.valorLiquido)));
    }
}

}  // namespace

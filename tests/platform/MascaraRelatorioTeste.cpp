// Number masks with optional decimals and a text after the number, as the
// inventory's count prints ("#,##0.## ítens").
#include "platform/Erros.h"
#include "platform/ItemRelatorio.h"
#include "platform/Moeda.h"

#include <gtest/gtest.h>

namespace {

TEST(MascaraRelatorio, DecimaisOpcionaisETextoDepoisDoNumero)
{
    const QString itens = QStringLiteral("#,##0.## ítens");
    const struct {
        QVariant valor;
        QString mascara;
        const char* esperado;
    } casos[] = {
        {3, itens, "3 ítens"},
        {0, itens, "0 ítens"},
        {1234, itens, "1.234 ítens"},
        {2.5, itens, "2,5 ítens"},
        {QVariant::fromValue(Moeda::deTexto(QStringLiteral("2,05"))), itens, "2,05 ítens"},
        {2.004, itens, "2 ítens"},        // rounded to the two places first
        {2.996, itens, "3 ítens"},
        {12.5, QStringLiteral("0.0#"), "12,5"},
        {12.25, QStringLiteral("0.0#"), "12,25"},
        {12, QStringLiteral("0.0#"), "12,0"},
        {7, QStringLiteral("0 un"), "7 un"},
        {QVariant(), itens, ""},           // null prints nothing, not even the text
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataValorRelatorio(c.valor, c.mascara), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " " << c.mascara.toStdString();
}

TEST(MascaraRelatorio, DigitosForaDoLugarRecusados)
{
    for (const char* m : {"0.#0", "0.00 x0", "#,##0.## #", "ítens 0", "0.##### "})
        EXPECT_THROW(FormataValorRelatorio(1, QString::fromUtf8(m)), Erro) << m;
}

}  // namespace

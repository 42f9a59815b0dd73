#pragma once
#include <QStringList>

// The item types of the fiscal bookkeeping (SPED) as the product lists offer
// them, each "code - name"; a product keeps the two-digit code in
// Produto.dsTIPO_ITEM.
inline QStringList tiposItemSped()
{
    return {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
            QStringLiteral("02 - Embalagem"),               QStringLiteral("03 - Produto em Processo"),
            QStringLiteral("04 - Produto Acabado"),         QStringLiteral("05 - Subproduto"),
            QStringLiteral("06 - Produto Intermediário"),   QStringLiteral("07 - Material de Uso e Consumo"),
            QStringLiteral("08 - Ativo Imobilizado"),       QStringLiteral("09 - Serviços"),
            QStringLiteral("10 - Outros insumos"),          QStringLiteral("99 - Outras")};
}

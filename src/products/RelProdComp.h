#pragma once
#include "shell/FrmMdRel3.h"

// Composed and manufactured products: the store's card with the report name
// "Relatório de Produtos Compostos" (for both kinds), then per product
// (QRGroupProduto, key cdProduto) its framed headings and values, and under
// them one line per component (QRBandItem, off when the items are not
// printed). The caller loads QuickRep1's data and previews it.
class TFormRelProdComp : public TformMDRel3 {
public:
    TFormRelProdComp();

    DadosRelatorio& adoQryRelDados = QuickRep1.dados();
    BandaRelatorio* QRGroupProduto = nullptr;
    BandaRelatorio* QRBandItem = nullptr;
    // Set by the caller from the price and quantity decimals.
    ItemRelatorio *QRDBTextP_Varejo = nullptr, *QRDBTextP_Atacado = nullptr;
    ItemRelatorio *QRDBTextP_Varejo_Item = nullptr, *QRDBTextP_Atacado_Item = nullptr, *QRDBTextQtd_Item = nullptr;
};

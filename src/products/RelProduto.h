#pragma once
#include "shell/RelModelo.h"

// The price table: Letter portrait, "Tabela de preços dos produtos", the
// base's heading with "Tabela:" and the price list's marker and the date
// without the time; one line per product (code, description, unit,
// packaging, reference, wholesale and retail prices, and the stock, the
// maker and the net weight, which the layout hides); a group band
// QRGroup2, off in the layout, whose header holds the group, subgroup and
// maker names; "Listados-->" with the count.
//
// The caller loads ADOQryRelDados (Codigo, Descricao, Und, Complem,
// Referencia, Atacado, Varejo, Estoque, SubGrupo, Grupo, Fabricante,
// Fornecedor, Peso_Liquido), sets the marker, the masks, the title, the
// group band and which columns show, and previews QRMdRel.
class TFrmRelProduto : public TFrmMdRel {
public:
    TFrmRelProduto();

    ItemRelatorio* QRLblTabela = nullptr;  // "A", "V" or "A/V"

    // Headings (QRLbl...) and values (QRDBText...) of the columns the caller
    // changes.
    ItemRelatorio *QRLblComplem = nullptr, *QRLblAtacado = nullptr, *QRDBTextAtacado = nullptr,
                  *QRLblVarejo = nullptr, *QRDBTextVarejo = nullptr, *QRLblEstoque = nullptr,
                  *QRDBTextEstoque = nullptr, *QRLblGrupo = nullptr, *QRDBTextGrupo = nullptr,
                  *QRLblPeso = nullptr, *QRDBTextPeso = nullptr;

    BandaRelatorio* QRGroup2 = nullptr;
    // The group header's names: group at the left, then subgroup, then the
    // maker (bound to Fornecedor for the supplier's groups).
    ItemRelatorio *QRDBTextGrupoCab = nullptr, *QRDBTextSubGrupoCab = nullptr, *QRDBTextFabricanteCab = nullptr;
};

#pragma once
#include "products/CamposInventario.h"
#include "shell/RelModelo.h"

// The product inventory: Letter landscape, one line per product with its
// minimum, stock and order quantities; the purchase and sale prices, the
// maker and the last purchase are off in the layout (the caller shows
// them). A group band (QRGroup2, key and field set by the caller) and a
// summary framed on top: "Listados ->" with the count, the order and stock
// quantities times the purchase and sale prices, and the quantities.
//
// The caller loads ADOQryRelDados (the fields of camposConsulta), sets the
// title and the group, and previews QRMdRel.
class TFrmRelInvRep : public TFrmMdRel {
public:
    TFrmRelInvRep();

    // The query's fields in their order, with their display labels.
    QList<CampoInventario> camposConsulta;

    BandaRelatorio* QRGroup2 = nullptr;
    ItemRelatorio* QRDBTextGrupo = nullptr;  // the group's field in its header
    // The value columns, heading and field each, off in the layout.
    ItemRelatorio *QRLblCompra = nullptr, *QRDBTextCompra = nullptr;
    ItemRelatorio *QRLblVenda = nullptr, *QRDBTextVenda = nullptr;
    ItemRelatorio *QRLblFabricante = nullptr, *QRDBTextFabricante = nullptr;
    ItemRelatorio *QRLblUltCompra = nullptr, *QRDBTextUltCompra = nullptr;

    // Groups by that field, its value heading each group.
    void agrupaPor(const QString& campo);
};

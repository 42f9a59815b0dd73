#pragma once
#include "platform/Moeda.h"
#include "products/CamposInventario.h"
#include "shell/RelModelo.h"

// The inventory with the accounting layout: Letter portrait; under the
// base's heading (its date and time off) the store's tax numbers and
// address, a label beside the page number for numbering from 2 and a label
// for the inventory's date; one line per product with its quantity, cost
// and total; "Listados --->" with the count in items and the totals. The
// group band on nmGrupo and its footer with the group's totals are off in
// the layout.
//
// The caller loads ADOQryRelDados (the fields of camposConsulta), sets the
// title, the date, the cost column and iniciaNaPagina2, and previews QRMdRel.
class TRelInvCont : public TFrmMdRel {
public:
    TRelInvCont();

    // The query's fields in their order, with their display labels.
    QList<CampoInventario> camposConsulta;

    ItemRelatorio* QRLblNumeroPagina = nullptr;  // "1": the page number plus one
    ItemRelatorio* QRLblDataInventario = nullptr;
    // The cost column: its heading ("Preço Compra", "Custo_M", "Ult_Comp")
    // and its field (P_Compra or vlCustoMedio).
    ItemRelatorio* QRLblPCompra = nullptr;
    ItemRelatorio* QRDBTextPCompra = nullptr;
    BandaRelatorio* QRGroup1 = nullptr;
    BandaRelatorio* QRBand3 = nullptr;

    // The page field printed in white and the label beside it numbering
    // from 2 (a cover page comes first); otherwise the label is in white.
    void defineInicioNaPagina2(bool ligado);

    void QRMdRelBeforePrint() override;
    // Puts the page number plus one into the label beside it when the
    // numbering starts at 2.
    void QRSysData1Print(const QString& pagina);

private:
    bool m_paginaMaisUm = false;
    // The group's count and sums, from its first line to its footer.
    int m_itensGrupo = 0;
    Moeda m_qtdGrupo, m_totalGrupo;
};

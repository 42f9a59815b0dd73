#pragma once
#include "platform/Moeda.h"
#include "shell/RelModelo.h"

// The composition cost sheet: per product (key codigo) its framed costs,
// price, profit and markup; per kind of component (key tipoPF:
// "COMPONENTES", "EMBALAGENS") the components with their purchase price,
// quantity, cost, total and share, the kind's totals and "100%"; under the
// product the figures the caller computes (quantity made, raw material,
// yield, yield percentage, production and manufacturing costs) and how
// they are computed. The base's rule is off.
class TFrmRelImpFormula : public TFrmMdRel {
public:
    TFrmRelImpFormula();

    // The quantity column's mask, set by the caller.
    ItemRelatorio* QRExprQuantidade = nullptr;
    // The product footer's captions, set by the caller.
    ItemRelatorio *qrlQtd = nullptr, *qrlQtdMateriaPrima = nullptr, *qrlRendimento = nullptr,
                  *qrlRendimentoPercent = nullptr, *qrlCustoProducao = nullptr, *qrlCustoFabricacao = nullptr;

    void QRMdRelBeforePrint() override;

private:
    double m_somaQuantidade = 0;
    Moeda m_somaCusto;
};

#pragma once
#include <QString>

// One row of a tax-rate table: Aliquotas (ICMS/ISS) or AliquotasIPI.
// Rates and the reduction are percentages; dsCodTributacao is the row's key.
struct TAliquota {
    double nrReducao = 0.0;
    double vlValor = 0.0;
    QString dsFlag;  // "S": a service (ISS) rate
    double vlAliquotaReduzida = 0.0;
    QString dsCodTributacao;
};

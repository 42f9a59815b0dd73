#pragma once
#include "platform/Moeda.h"

#include <QString>

// A neighbourhood with the fee charged for delivering there (a row of
// BAIRRO). A plain value.
struct TBairro {
    Moeda vlTaxa;         // delivery fee
    int cdMunicipio = 0;  // the municipality, kept as text of digits
    QString dsBairro;
    int cdRegiao = 0;     // region or delivery route
    int cdBairro = 0;
};

#pragma once
#include <QString>

// One phone of a person (a row of Telefone). A plain value.
struct TTelefone {
    QString numero;  // Telefone.nmTelefone
    QString tipo;    // kind of phone: Telefone.dsTelefone
    QString ddd;     // area code: Telefone.nrDDD
};

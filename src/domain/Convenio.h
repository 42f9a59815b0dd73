#pragma once
#include <QString>

// A health plan (convênio): a person of kind 'V'. A plain value.
struct TConvenio {
    int Codigo = 0;  // Pessoa.cdPessoa
    QString Nome;    // Pessoa.nmPessoa
};

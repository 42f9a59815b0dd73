#pragma once
#include <QString>

// A doctor: a person of kind 'M'. A plain value.
struct TMedico {
    int Codigo = 0;  // Pessoa.cdPessoa
    QString Nome;    // Pessoa.nmPessoa
    QString CRM;     // professional registration; nothing fills it
};

#pragma once
#include <QString>

// One phone of a person as the registration windows show and write it
// (a row of Telefone without its codes).
struct TelefoneCadastro {
    QString numero;  // Telefone.nmTelefone
    QString ramal;   // Telefone.dsRamal
    QString tipo;    // Telefone.dsTelefone, the kind typed freely
};

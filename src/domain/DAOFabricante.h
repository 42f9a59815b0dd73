#pragma once
#include "domain/DOMFabricante.h"

#include <memory>

// Makers: a maker is a supplier whose Fornecedor.dsFlag is 'S'. Reads raise
// the database's message; results belong to the caller.
class TDAOFabricante {
public:
    // The maker with its kind, tax number and main address; nothing when the
    // code is not an active supplier row.
    static std::unique_ptr<DOMFabricante::TFabricante> buscarFabricante(int cdPessoa);
    // Registers a maker from its name, kind, tax number (CPF_CNPJ) and main
    // address in a transaction of its own (the caller must hold none). A
    // supplier that already has that tax number is switched active again and
    // answered instead of a new person. Nothing when the registration failed.
    static std::unique_ptr<DOMFabricante::TFabricante> inserirFabricante(const DOMFabricante::TFabricante& fabricante);
};

#pragma once
#include "domain/DAOFabricante.h"

#include <memory>

// The business face of makers: forwards to TDAOFabricante.
class TNEGFabricante {
public:
    static std::unique_ptr<DOMFabricante::TFabricante> buscarFabricante(int cdPessoa)
    {
        return TDAOFabricante::buscarFabricante(cdPessoa);
    }
    // Nothing for no maker; otherwise as TDAOFabricante::inserirFabricante.
    static std::unique_ptr<DOMFabricante::TFabricante> inserirFabricante(const DOMFabricante::TFabricante* fabricante)
    {
        if (!fabricante) return nullptr;
        return TDAOFabricante::inserirFabricante(*fabricante);
    }
};

#pragma once
#include "domain/DAOUnidade.h"

// The business face of units of measure: each operation forwards unchanged
// to TDAOUnidade.
class TNEGUnidade {
public:
    static std::unique_ptr<DOMUnidade::TUnidade> getUnidade(const QString& und) { return TDAOUnidade::getUnidade(und); }
    static DOMUnidade::TUnidade* inserirUnidade(DOMUnidade::TUnidade& unidade)
    {
        return TDAOUnidade::inserirUnidade(unidade);
    }
    static bool isFracionada(const QString& unidade) { return TDAOUnidade::isFracionada(unidade); }
};

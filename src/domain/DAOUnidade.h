#pragma once
#include "domain/DOMUnidade.h"

#include <memory>

// Units of measure (Unidade). Unit codes compare without regard to case.
class TDAOUnidade {
public:
    // Nothing when the code has no row; database errors reach the caller.
    static std::unique_ptr<DOMUnidade::TUnidade> getUnidade(const QString& und);
    // Writes the unit inside whatever transaction the caller holds (a failed
    // write then leaves that transaction usable) and answers the object
    // passed in; any failure answers nullptr and raises nothing.
    static DOMUnidade::TUnidade* inserirUnidade(DOMUnidade::TUnidade& unidade);
    // The unit's fracionado column as stored (NULL reads false). A code with
    // no row raises Erro("Unidade não encontrada!").
    static bool isFracionada(const QString& unidade);
};

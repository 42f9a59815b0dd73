#pragma once
#include "domain/Aliquota.h"

#include <memory>

// Tax rates: Aliquotas (ICMS/ISS) and AliquotasIPI. Codes compare without
// regard to case. Lookups raise the database's message; nothing is a null
// pointer. Results belong to the caller.
class TDAOAliquota {
public:
    // All five fields; nothing when the code has no row.
    static std::unique_ptr<TAliquota> buscarAliquota(const QString& dsCodTributacao);
    // Only vlValor is filled (the code stays empty); nothing when no row.
    static std::unique_ptr<TAliquota> buscarAliquotaIPI(const QString& cdIPI);
    // Writes the five fields in a transaction of its own (the caller must
    // hold none) and answers the rate read back by its code; any failure (a
    // code already there) rolls back and answers nothing.
    static std::unique_ptr<TAliquota> InserirAliquota(const TAliquota& aliquota);
};

#pragma once
#include "domain/DAOAliquota.h"

// The business face of tax rates: each operation forwards unchanged to
// TDAOAliquota.
class TNEGAliquota {
public:
    static std::unique_ptr<TAliquota> buscarAliquota(const QString& dsCodTributacao)
    {
        return TDAOAliquota::buscarAliquota(dsCodTributacao);
    }
    static std::unique_ptr<TAliquota> buscarAliquotaIPI(const QString& cdIPI) { return TDAOAliquota::buscarAliquotaIPI(cdIPI); }
    static std::unique_ptr<TAliquota> InserirAliquota(const TAliquota& aliquota)
    {
        return TDAOAliquota::InserirAliquota(aliquota);
    }
};

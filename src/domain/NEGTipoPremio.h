/*
 * Passes lookups of prize types to TDAOTipoPremio. The one by text returns an optional its caller
 * must test; the one by id returns a plain value.
 */
#pragma once
#include "domain/DAOTipoPremio.h"

// The facade over TDAOTipoPremio; failures pass on unchanged.
class TNegTipoPremio {
public:
    static TTipoPremio GetTipoPremio(int idTipo) { return TDAOTipoPremio::GetTipoPremio(idTipo); }
    static std::optional<TTipoPremio> GetTipoPremio(const QString& dsTipo)
    {
        return TDAOTipoPremio::GetTipoPremio(dsTipo);
    }
    static QList<TTipoPremio> GetTiposPremios() { return TDAOTipoPremio::GetTiposPremios(); }
};

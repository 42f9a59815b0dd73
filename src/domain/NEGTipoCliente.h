#pragma once
#include "domain/DAOTipoCliente.h"

// The customer types as windows ask for them: each forwards to
// TDAOTipoCliente with its failures unchanged.
class TNEGTipoCliente {
public:
    static ListaTiposCliente getListaTiposCliente() { return TDAOTipoCliente::getListaTiposCliente(); }
    static TDOMTipoCliente getTipoCliente(int cdCodigo) { return TDAOTipoCliente::getTipoCliente(cdCodigo); }
};

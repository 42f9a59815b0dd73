#pragma once
#include "domain/DOMPessoa.h"

// Customer types (TpCliente), read only, on the main connection. Database
// failures raise ErroBanco with the database's message.
class TDAOTipoCliente {
public:
    // Every type by description (an empty table gives an empty list).
    static ListaTiposCliente getListaTiposCliente();
    // Always a type: code 0 and an empty description when the code has no row.
    static TDOMTipoCliente getTipoCliente(int cdCodigo);
};

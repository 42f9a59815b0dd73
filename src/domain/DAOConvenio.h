#pragma once
#include "domain/Convenio.h"

// Health plans, read from Pessoa on the main connection. Database failures
// raise ErroBanco with the database's message.
class TDAOConvenio {
public:
    // Always a health plan: code 0 and an empty name when no person of kind
    // 'V' has that code. An inactive one is loaded all the same.
    static TConvenio GetConvenio(int cdConvenio);
};

/*
 * Forwards the lookup by cdConvenio to TDAOConvenio and returns its result unchanged.
 */
#pragma once
#include "domain/DAOConvenio.h"

class TNEGConvenio {
public:
    static TConvenio GetConvenio(int cdConvenio) { return TDAOConvenio::GetConvenio(cdConvenio); }
};

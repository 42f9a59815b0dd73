/*
 * Forwards the lookup of a region by its code to TDaoRegiao.
 */
#pragma once
#include "domain/DAORegiao.h"

class TNegRegiao {
public:
    static std::optional<TRegiao> GetRegiao(int cdRegiao) { return TDaoRegiao::GetRegiao(cdRegiao); }
};

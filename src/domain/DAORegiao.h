#pragma once
#include "domain/DOMRegiao.h"

#include <optional>

class TDaoRegiao {
public:
    // Nothing when no region has that code (0 stands for a customer without one).
    static std::optional<TRegiao> GetRegiao(int cdRegiao);
};

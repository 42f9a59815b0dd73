#pragma once
#include <QString>

// A delivery region customers are grouped into (a row of Regiao). A plain value.
struct TRegiao {
    QString dsRegiao;
    int cdRegiao = 0;
};

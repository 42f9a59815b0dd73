#pragma once
#include <QString>

// Whether a CFOP code is registered in the CFOP table, on the main connection.
class TDAOCFOP {
public:
    static bool existe(const QString& cfop);
};

#pragma once
#include <QString>

// A CFOP code is valid when it has exactly four characters and is registered;
// any other length is refused without asking the database.
class TNEGCFOP {
public:
    static bool existe(const QString& cfop);
};

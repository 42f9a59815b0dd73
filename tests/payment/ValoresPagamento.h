#pragma once
#include "platform/Moeda.h"

#include <QString>
#include <ostream>

// Amounts written as the shop writes them ("1.234,56"), and shown that way
// when an expectation fails.
inline Moeda R(const char* texto)
{
    return Moeda::deTexto(QString::fromUtf8(texto));
}

inline void PrintTo(const Moeda& m, std::ostream* os)
{
    *os << m.formata(4).toStdString();
}

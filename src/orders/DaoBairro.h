#pragma once
#include "orders/Bairro.h"

#include <QList>
#include <optional>

// Neighbourhoods in table BAIRRO, read on the main connection. A database
// failure reaches the caller as a plain Erro with the database's message.
class TDaoBairro {
public:
    // Nothing when no neighbourhood has that code.
    static std::optional<TBairro> GetBairro(int cdBairro);
    // The neighbourhood whose whole name equals dsBairro as the shop's
    // database compares text (ignoring case, not accents); the lowest code
    // when several share the name; nothing when none does.
    static std::optional<TBairro> GetBairro(const QString& dsBairro);
    // Every neighbourhood by name (the code settles equal names); empty when
    // there is none.
    static QList<TBairro> GetBairros();
};

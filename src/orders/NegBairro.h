#pragma once
#include "orders/DaoBairro.h"

// The facade over TDaoBairro: it forwards, and a failure reaches the caller
// as a plain Erro with the same message.
class TNegBairro {
public:
    static std::optional<TBairro> GetBairro(int cdBairro);
    static std::optional<TBairro> GetBairro(const QString& dsBairro);
    static QList<TBairro> GetBairros();
};

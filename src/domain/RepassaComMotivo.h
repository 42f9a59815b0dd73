#pragma once
#include "platform/Erros.h"

#include <QString>
#include <utility>

// How a facade passes on a failure of the layer below: a new Erro whose text
// is the facade's prefix followed directly by the text it caught. The
// prefixes end in "Motivo: ", or in a bare "Motivo" where the users have
// always read it that way.
template <class F>
auto repassaComMotivo(const QString& prefixo, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Erro& e) {
        throw Erro(prefixo + e.texto());
    }
}

// The same without a prefix: the caller sees one kind of failure (a plain
// Erro carrying the text it caught), whatever layer raised it.
template <class F>
auto repassaComoErro(F&& f) -> decltype(f())
{
    return repassaComMotivo(QString(), std::forward<F>(f));
}

/*
 * Grades a password by length first, then by whether it mixes the digits 0 to 9 with anything
 * else: "abc1" is "Fraca", "abcde" and "12345" are "Média", "abcd1" is "Forte".
 */
#include "admin/ForcaSenha.h"

#include <algorithm>

ForcaDaSenha ForcaSenha(const QString& texto)
{
    if (texto.isEmpty()) return {};
    if (texto.size() <= 4) return {QStringLiteral("Fraca"), ForcaDaSenha::Indicador::Baixo};
    const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const bool temDigito = std::any_of(texto.cbegin(), texto.cend(), digito);
    const bool temOutro = std::any_of(texto.cbegin(), texto.cend(), [&](QChar c) { return !digito(c); });
    if (temDigito && temOutro) return {QStringLiteral("Forte"), ForcaDaSenha::Indicador::Alto};
    return {QStringLiteral("Média"), ForcaDaSenha::Indicador::Medio};
}

#pragma once
// The exact arithmetic of the price composition, shared by its routines.
#include "products/ComposicaoPreco.h"

#include "platform/Erros.h"

#include <algorithm>

namespace ComposicaoExata {

// Intermediate results between two rounded figures: a product of two
// four-decimal values divided by 100 is exact at ten decimals, so a figure is
// rounded once, at its mask, and never twice (first to four decimals, then to
// two, which can move a half-cent).
struct ExatoComposicao {
    static constexpr __int128 Escala = 10000000000LL;  // 10^10
    __int128 v = 0;

    static ExatoComposicao de(const Moeda& m)
    {
        return {__int128(m.decimos()) * 1000000};
    }
    static ExatoComposicao inteiro(int64_t n) { return {__int128(n) * Escala}; }

    static __int128 divideMeioAcima(__int128 n, __int128 d)
    {
        if (d == 0) throw Erro(QStringLiteral("Divisão por zero."));
        const bool neg = (n < 0) != (d < 0);
        const __int128 an = n < 0 ? -n : n;
        const __int128 ad = d < 0 ? -d : d;
        const __int128 q = (an + ad / 2) / ad;
        return neg ? -q : q;
    }

    ExatoComposicao operator+(ExatoComposicao o) const { return {v + o.v}; }
    ExatoComposicao operator-(ExatoComposicao o) const { return {v - o.v}; }
    ExatoComposicao operator*(ExatoComposicao o) const
    {
        __int128 p = 0;
        if (__builtin_mul_overflow(v, o.v, &p)) throw Erro(QStringLiteral("Valor inválido!"));
        return {divideMeioAcima(p, Escala)};
    }
    ExatoComposicao operator/(ExatoComposicao o) const
    {
        __int128 p = 0;
        if (__builtin_mul_overflow(v, Escala, &p)) throw Erro(QStringLiteral("Valor inválido!"));
        return {divideMeioAcima(p, o.v)};
    }
    ExatoComposicao cento() const { return {divideMeioAcima(v, 100)}; }  // ÷ 100
    ExatoComposicao abs() const { return {v < 0 ? -v : v}; }
    bool zero() const { return v == 0; }
    auto operator<=>(const ExatoComposicao&) const = default;

    // Rounded half away from zero to casas decimals (at most four).
    Moeda arredonda(int casas) const
    {
        casas = std::clamp(casas, 0, 4);
        __int128 unidade = 1;
        for (int i = casas; i < 10; ++i) unidade *= 10;
        const __int128 q = divideMeioAcima(v, unidade);
        int64_t fator = 1;
        for (int i = casas; i < 4; ++i) fator *= 10;
        return Moeda::deDecimos(int64_t(q) * fator);
    }
};

using ExC = ExatoComposicao;

// A number the composition needs. The window shows a NULL column as an empty
// field, so an empty text stands for 0 here too; any other text that is no
// number ends the routine.
inline ExC leEstritoComposicao(const QString& texto)
{
    Moeda m;
    if (texto.trimmed().isEmpty()) return {};
    if (!Moeda::tentaTexto(texto, &m)) throw Erro(QStringLiteral("Valor inválido!"));
    return ExC::de(m);
}

inline ExC leOu0Composicao(const QString& texto)
{
    Moeda m;
    return Moeda::tentaTexto(texto, &m) ? ExC::de(m) : ExC{};
}

inline ExC daFigura(const FiguraPreco& fig) { return ExC::de(fig.valor); }
inline ExC cemComposicao() { return ExC::inteiro(100); }

inline void escreveFigura(FiguraPreco& alvo, ExC exato, int casas)
{
    alvo.valor = exato.arredonda(casas);
    alvo.casas = casas;
}

inline void zeraFigura(FiguraPreco& alvo) { escreveFigura(alvo, ExC{}, 2); }


// A figure as a label or edit shows it: its decimals are those written.
inline FiguraPreco figuraDoRotuloComposicao(const QString& texto)
{
    FiguraPreco fig;
    Moeda::tentaTexto(texto, &fig.valor);
    const qsizetype virgula = texto.lastIndexOf(u',');
    fig.casas = virgula < 0 ? 0 : int(texto.size() - virgula - 1);
    return fig;
}

}  // namespace ComposicaoExata

#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

// Money as an exact count of ten-thousandths (four decimals, as NUMERIC(19,4)
// keeps it). Arithmetic never passes through binary floating point.
class Moeda {
public:
    static constexpr int64_t Escala = 10000;
    enum class Arredonda { MeioAcima, MeioPar };  // half away from zero / half to even

    constexpr Moeda() = default;
    static constexpr Moeda deDecimos(int64_t dezMilesimos) { Moeda m; m.m_v = dezMilesimos; return m; }
    static constexpr Moeda inteiro(int64_t reais) { return deDecimos(reais * Escala); }
    // A double from an outside source (a device, a legacy REAL column), taken
    // to the nearest ten-thousandth.
    static Moeda deDouble(double v);
    // "1.234,56", "1234,56", "1234.5678", "-0,5", "R$ 10,00". Throws Erro on anything else.
    static Moeda deTexto(const QString& texto);
    static bool tentaTexto(const QString& texto, Moeda* saida);
    // What the database hands back for a NUMERIC column (text, integer or double).
    static Moeda deVariant(const QVariant& v);
    // The engines' numeric text ("-1234.5678"): the dot is always the decimal point.
    static Moeda deSql(const QString& texto);

    constexpr int64_t decimos() const { return m_v; }
    double paraDouble() const { return double(m_v) / double(Escala); }
    // Exact decimal text with a dot and four decimals, as NUMERIC literals take it.
    QString paraSql() const;

    Moeda arredondado(int casas, Arredonda modo = Arredonda::MeioAcima) const;
    // pt_BR display: casas decimals, thousands separated by dots when agrupado
    // ("#,##0.00" → 1.234,50; "0.00" → 1234,50).
    QString formata(int casas = 2, bool agrupado = true) const;

    constexpr Moeda operator+(Moeda o) const { return deDecimos(m_v + o.m_v); }
    constexpr Moeda operator-(Moeda o) const { return deDecimos(m_v - o.m_v); }
    constexpr Moeda operator-() const { return deDecimos(-m_v); }
    Moeda& operator+=(Moeda o) { m_v += o.m_v; return *this; }
    Moeda& operator-=(Moeda o) { m_v -= o.m_v; return *this; }
    // Money times a count, exact.
    constexpr Moeda operator*(int64_t n) const { return deDecimos(m_v * n); }
    // Money times money-like decimal (a quantity or a rate kept in four
    // decimals), rounded half away from zero back to four decimals.
    Moeda vezes(Moeda fator, Arredonda modo = Arredonda::MeioAcima) const;
    // Division rounded half away from zero to four decimals; divisor 0 throws.
    Moeda divide(Moeda divisor, Arredonda modo = Arredonda::MeioAcima) const;
    Moeda divide(int64_t divisor, Arredonda modo = Arredonda::MeioAcima) const;
    // Percentage of this value: pct is a percentage in four decimals (10% = 10,0000).
    Moeda percentual(Moeda pct, Arredonda modo = Arredonda::MeioAcima) const;
    // This value times a factor held as a double (a quantity, a rate read
    // from a REAL column or computed from others), rounded once at `casas`
    // decimals (0 to 4). The factor is taken to nine decimals first, past any
    // rate or quantity a shop keeps, so that the binary noise of 0,15 never
    // decides a rounding.
    Moeda vezesReal(double fator, int casas = 4, Arredonda modo = Arredonda::MeioAcima) const;

    constexpr bool zero() const { return m_v == 0; }
    constexpr auto operator<=>(const Moeda&) const = default;

private:
    int64_t m_v = 0;
};

Q_DECLARE_METATYPE(Moeda)

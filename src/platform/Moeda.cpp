/*
 * Does decimal arithmetic and text conversion on a 64-bit count of ten-thousandths. The products
 * and quotients here go through divArred in 128 bits, so a result is rounded at a single point and
 * by one rule. Typed text enters by tentaTexto and database values by deVariant, which sends text
 * to deSql; the two parsers read a dot differently and cannot be swapped. Sign and magnitude are
 * handled apart, in parsing, rounding and printing alike.
 */
#include "platform/Moeda.h"

#include "platform/Erros.h"

#include <QLocale>
#include <cmath>

namespace {

// Divides n by d (d > 0) with the chosen rounding of the remainder.
int64_t divArred(__int128 n, __int128 d, Moeda::Arredonda modo)
{
    // A negative divisor gives its sign to n, so q, r and the comparison with d work on
    // magnitudes.
    if (d < 0) { n = -n; d = -d; }
    const bool neg = n < 0;
    __int128 a = neg ? -n : n;
    __int128 q = a / d;
    const __int128 r = a % d;
    const __int128 dobro = r * 2;
    // Twice the remainder against d finds the half without a fraction. For -25 by 10, q is 2 and
    // dobro equals d: MeioAcima gives -3, and MeioPar keeps the even -2.
    if (dobro > d) ++q;
    else if (dobro == d) {
        if (modo == Moeda::Arredonda::MeioAcima || (q % 2) == 1) ++q;
    }
    return int64_t(neg ? -q : q);
}

int64_t pot10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

Moeda Moeda::deDouble(double v)
{
    return deDecimos(std::llround(v * double(Escala)));
}

bool Moeda::tentaTexto(const QString& texto, Moeda* saida)
{
    QString t = texto.trimmed();
    if (t.startsWith(QStringLiteral("R$"))) t = t.mid(2).trimmed();
    bool neg = false;
    if (t.startsWith(u'-')) { neg = true; t = t.mid(1).trimmed(); }
    else if (t.startsWith(u'+')) t = t.mid(1).trimmed();
    if (t.isEmpty()) return false;

    // The decimal separator is the last comma; with no comma, a single dot
    // followed by anything but exactly three digits is a decimal point too
    // (what the database and the scale send), otherwise dots group thousands.
    int sep = t.lastIndexOf(u',');
    QString inteira, fracao;
    if (sep >= 0) {
        inteira = t.left(sep);
        fracao = t.mid(sep + 1);
        if (inteira.contains(u',')) return false;
        inteira.remove(u'.');
    } else {
        const int ponto = t.lastIndexOf(u'.');
        // "1.5" and "1.2345" have a decimal point, while "1.234" is 1234 and "1.234.567" has only
        // grouping dots.
        if (ponto >= 0 && t.count(u'.') == 1 && t.size() - ponto - 1 != 3) {
            inteira = t.left(ponto);
            fracao = t.mid(ponto + 1);
        } else {
            inteira = t;
            inteira.remove(u'.');
        }
    }
    if (inteira.isEmpty()) inteira = QStringLiteral("0");
    for (QChar c : inteira) if (!c.isDigit()) return false;
    for (QChar c : fracao) if (!c.isDigit()) return false;
    // Fourteen digits times Escala stay below 10^18, within int64_t.
    if (inteira.size() > 14) return false;

    int64_t v = inteira.toLongLong() * Escala;
    if (!fracao.isEmpty()) {
        // more than four decimals: round half away from zero at the fifth
        const QString f4 = QString(fracao + QStringLiteral("0000")).left(4);
        // The fraction is padded before it is read, so "5" counts as 5000; "12345" gives 1234 and
        // the fifth digit makes it 1235.
        v += f4.toLongLong();
        if (fracao.size() > 4 && fracao[4].digitValue() >= 5) v += 1;
    }
    if (saida) *saida = deDecimos(neg ? -v : v);
    return true;
}

Moeda Moeda::deTexto(const QString& texto)
{
    Moeda m;
    if (!tentaTexto(texto, &m))
        throw Erro(QStringLiteral("Valor inválido: \"%1\".").arg(texto));
    return m;
}

Moeda Moeda::deVariant(const QVariant& v)
{
    // A NULL from the database counts as zero.
    if (v.isNull() || !v.isValid()) return Moeda();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return inteiro(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return deDouble(v.toDouble());
    default:
        if (v.userType() == qMetaTypeId<Moeda>()) return v.value<Moeda>();
        return deSql(v.toString());
    }
}

// "1.234" here is 12340 ten-thousandths, where tentaTexto would read 1234 whole units. An exponent
// or a comma makes it throw.
Moeda Moeda::deSql(const QString& texto)
{
    // The engines' own numeric text: optional sign, digits, a dot, digits.
    const QString t = texto.trimmed();
    bool ok = !t.isEmpty();
    const int ponto = t.indexOf(u'.');
    QString inteira = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    bool neg = false;
    if (inteira.startsWith(u'-')) { neg = true; inteira = inteira.mid(1); }
    if (inteira.isEmpty()) inteira = QStringLiteral("0");
    for (QChar c : inteira) ok = ok && c.isDigit();
    for (QChar c : fracao) ok = ok && c.isDigit();
    if (!ok || inteira.size() > 15)
        throw Erro(QStringLiteral("Valor numérico inválido vindo do banco: \"%1\".").arg(texto));
    // The sign waits until the end because "-0" as a number would lose it: "-0.5" becomes 5000 and
    // then -5000.
    int64_t v = inteira.toLongLong() * Escala + QString(fracao + QStringLiteral("0000")).left(4).toLongLong();
    if (fracao.size() > 4 && fracao[4].digitValue() >= 5) v += 1;
    return deDecimos(neg ? -v : v);
}

QString Moeda::paraSql() const
{
    const int64_t a = m_v < 0 ? -m_v : m_v;
    return QStringLiteral("%1%2.%3")
        .arg(m_v < 0 ? QStringLiteral("-") : QString())
        .arg(a / Escala)
        .arg(a % Escala, 4, 10, QLatin1Char('0'));
}

Moeda Moeda::arredondado(int casas, Arredonda modo) const
{
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    const int64_t passo = pot10(4 - casas);
    return deDecimos(divArred(m_v, passo, modo) * passo);
}

QString Moeda::formata(int casas, bool agrupado) const
{
    if (casas > 4) casas = 4;
    if (casas < 0) casas = 0;
    // Rounding comes first so that cutting the digits below drops only zeros: 9,9999 at two places
    // becomes 10,0000 and prints 10,00.
    const Moeda r = arredondado(casas);
    const int64_t a = r.m_v < 0 ? -r.m_v : r.m_v;
    const QString inteira = QString::number(a / Escala);
    QString agrupada;
    if (agrupado) {
        for (int i = 0; i < inteira.size(); ++i) {
            if (i > 0 && (inteira.size() - i) % 3 == 0) agrupada += u'.';
            agrupada += inteira[i];
        }
    } else {
        agrupada = inteira;
    }
    QString t = (r.m_v < 0 ? QStringLiteral("-") : QString()) + agrupada;
    if (casas > 0)
        t += u',' + QStringLiteral("%1").arg(a % Escala, 4, 10, QLatin1Char('0')).left(casas);
    return t;
}

Moeda Moeda::vezes(Moeda fator, Arredonda modo) const
{
    // The product carries Escala twice and one division removes it: 1,5 times 2,5 is 375000000,
    // then 37500, which is 3,75.
    return deDecimos(divArred(__int128(m_v) * fator.m_v, Escala, modo));
}

Moeda Moeda::divide(Moeda divisor, Arredonda modo) const
{
    if (divisor.m_v == 0) throw Erro(QStringLiteral("Divisão por zero."));
    return deDecimos(divArred(__int128(m_v) * Escala, divisor.m_v, modo));
}

Moeda Moeda::divide(int64_t divisor, Arredonda modo) const
{
    if (divisor == 0) throw Erro(QStringLiteral("Divisão por zero."));
    return deDecimos(divArred(m_v, divisor, modo));
}

Moeda Moeda::percentual(Moeda pct, Arredonda modo) const
{
    return deDecimos(divArred(__int128(m_v) * pct.m_v, __int128(Escala) * 100, modo));
}

Moeda Moeda::vezesReal(double fator, int casas, Arredonda modo) const
{
    constexpr int64_t kNoveCasas = 1000000000;
    casas = casas < 0 ? 0 : (casas > 4 ? 4 : casas);
    const int64_t passo = pot10(4 - casas);
    const __int128 f = std::llround(fator * double(kNoveCasas));
    // One division does both the scaling and the rounding to casas. For 0,0099 by 0.5 at two
    // places it gives 0,00; rounding to four first would make 0,0050 and then 0,01.
    return deDecimos(divArred(__int128(m_v) * f, __int128(kNoveCasas) * passo, modo) * passo);
}

#include "platform/CodePage1252.h"

namespace {

// Bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep the
// control character of the same number, so every byte reads back as itself.
constexpr char16_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

namespace CodePage1252 {

char16_t deByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) return kAltos[b - 0x80];
    return char16_t(b);
}

char paraByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c) return char(0x80 + i);
    // The control characters 0x80..0x9F that the table gives another
    // meaning keep their own byte, as the workstations' conversion does.
    if (c >= 0x80 && c <= 0x9F) return char(c);
    const QChar q(c);
    if (q.decompositionTag() != QChar::NoDecomposition) {
        const QString d = q.decomposition();
        if (!d.isEmpty()) {
            const char16_t base = d.at(0).unicode();
            if (base != c && base < 0x100 && base >= 0x20) return paraByte(base);
        }
    }
    return '?';
}

QByteArray codifica(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // a character outside the basic plane is one "?", not two
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
        r.append(paraByte(c.unicode()));
    }
    return r;
}

QString decodifica(const QByteArray& bytes)
{
    QString r;
    r.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        r[i] = QChar(deByte(static_cast<unsigned char>(bytes.at(i))));
    return r;
}

QString normaliza(const QString& texto) { return decodifica(codifica(texto)); }

}  // namespace CodePage1252

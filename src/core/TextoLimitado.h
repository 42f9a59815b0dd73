#pragma once
#include "platform/Tabela.h"

#include <QString>
#include <QStringBuilder>

// A text that keeps at most N characters: assigning a longer value keeps its
// first N, as the short strings of the shop's older programs did. The login
// state and the configuration snapshot hold their limited values in it, so a
// window that writes one (the password change writes gCodigoUsuario) cannot
// store more than the others expect to read. Characters are counted whole, as
// a text column counts them, so a value written back to the database is never
// half a character.
template <int N>
class TextoLimitado {
public:
    static constexpr int Limite = N;

    TextoLimitado() = default;
    TextoLimitado(const QString& s) : m_v(cortaNaLargura(s, N)) {}
    TextoLimitado(const char* s) : m_v(cortaNaLargura(QString::fromUtf8(s), N)) {}
    TextoLimitado& operator=(const QString& s)
    {
        m_v = cortaNaLargura(s, N);
        return *this;
    }
    TextoLimitado& operator=(const char* s) { return *this = QString::fromUtf8(s); }

    const QString& texto() const { return m_v; }
    operator const QString&() const { return m_v; }
    bool isEmpty() const { return m_v.isEmpty(); }
    qsizetype size() const { return m_v.size(); }
    void clear() { m_v.clear(); }

    friend bool operator==(const TextoLimitado& a, const TextoLimitado& b) { return a.m_v == b.m_v; }
    friend bool operator==(const TextoLimitado& a, const QString& b) { return a.m_v == b; }
    friend bool operator==(const TextoLimitado& a, const char* b) { return a.m_v == QString::fromUtf8(b); }

private:
    QString m_v;
};

// Lets a limited text join QString concatenations ("a" + gNmEmpresa + "b").
template <int N>
struct QConcatenable<TextoLimitado<N>> : private QAbstractConcatenable {
    using type = TextoLimitado<N>;
    using ConvertTo = QString;
    enum { ExactSize = true };
    static qsizetype size(const type& a) { return a.texto().size(); }
    static inline void appendTo(const type& a, QChar*& out) { QConcatenable<QString>::appendTo(a.texto(), out); }
};

#pragma once
#include <QString>
#include <stdexcept>

// Every failure the program shows to the user travels as an Erro carrying the
// Portuguese text; what() gives the same text in UTF-8 for logs and tests.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& texto)
        : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const noexcept { return m_texto; }

private:
    QString m_texto;
};

// The database's own message, raised by the data-access layer unchanged.
class ErroBanco : public Erro {
public:
    using Erro::Erro;
};

/*
 * Creates stored passwords and checks typed ones against them. geraHashSenha makes an Argon2id
 * string under the current limits; verificaSenha picks the form by prefix, then either lets
 * libsodium verify it or scrambles the typed text and compares. The limits are shared between
 * threads behind g_mutex and matter to new hashes only, since an Argon2id string carries its own
 * cost parameters.
 */
#include "core/Senhas.h"

#include "core/Cifra.h"
#include "platform/Erros.h"

#include <QMutex>
#include <sodium.h>

namespace {

const QString kPrefixo = QStringLiteral("$argon2id$");
constexpr int kTamanhoLegado = 6;

QMutex g_mutex;
Senhas::Limites g_limites = Senhas::Limites::interativos();

// The local static runs sodium_init once, even when several threads arrive together. It returns 1
// if the library was already initialised, so only a negative result is a failure, and that result
// is kept: later calls throw too.
void iniciaSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw Erro(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

// Older rows may come from a fixed-width column padded with blanks, so both
// sides of the old comparison drop their trailing blanks.
QString semPreenchimento(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return s.left(n);
}

}  // namespace

namespace Senhas {

Limites Limites::interativos()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

Limites Limites::leves() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void defineLimites(const Limites& l)
{
    QMutexLocker t(&g_mutex);
    g_limites = l;
}

Limites limites()
{
    QMutexLocker t(&g_mutex);
    return g_limites;
}

}  // namespace Senhas

bool ehHashSenha(const QString& armazenada) { return armazenada.startsWith(kPrefixo); }

QString geraHashSenha(const QString& digitada)
{
    iniciaSodium();
    // A copy taken under the lock, so the slow hashing below runs without holding it.
    const Senhas::Limites l = Senhas::limites();
    const QByteArray senha = digitada.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(saida, senha.constData(), static_cast<unsigned long long>(senha.size()),
                              l.operacoes, l.memoria, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Erro(QStringLiteral("Não foi possível gerar a senha: memória insuficiente."));
    return QString::fromLatin1(saida);
}

bool verificaSenha(const QString& digitada, const QString& armazenada)
{
    // Trimmed before the form is chosen, so a padded Argon2id string also reaches libsodium
    // without its blanks.
    const QString guardada = semPreenchimento(armazenada);
    if (ehHashSenha(guardada)) {
        iniciaSodium();
        const QByteArray hash = guardada.toLatin1();
        const QByteArray senha = digitada.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), senha.constData(),
                                        static_cast<unsigned long long>(senha.size()))
            == 0;
    }
    if (guardada.size() > kTamanhoLegado) return false;
    return semPreenchimento(CodificaSenha(digitada, QStringLiteral("C"))) == guardada;
}

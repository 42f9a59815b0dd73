#pragma once
#include <QString>
#include <cstddef>

// Passwords of the users: a new or changed password is stored as an Argon2id
// string; rows still holding the older six-character scramble are compared by
// scrambling what was typed. Every place that checks a password (login,
// password change, supervisor releases) asks verificaSenha.

// The stored form of a new or changed password. Throws Erro when the
// hashing cannot run (out of memory).
QString geraHashSenha(const QString& digitada);

// Whether `digitada` is the password `armazenada` holds, in either form.
bool verificaSenha(const QString& digitada, const QString& armazenada);

// Whether a stored value is an Argon2id string rather than the old scramble.
bool ehHashSenha(const QString& armazenada);

namespace Senhas {

// The work each new hash costs. The program uses libsodium's interactive
// limits; the tests lower them so the suite stays fast.
struct Limites {
    unsigned long long operacoes;
    std::size_t memoria;  // bytes
    static Limites interativos();
    static Limites leves();
};
void defineLimites(const Limites& l);
Limites limites();

}  // namespace Senhas

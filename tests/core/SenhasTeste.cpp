/*
 * Checks password hashing and verification: new hashes are salted and in Argon2id form, the
 * program's cost limits show in the hash text, and one verifier takes both those hashes and the
 * older coded form. The limits are shared state, so the test that changes them puts the earlier
 * ones back.
 */
#include "core/Cifra.h"
#include "core/Senhas.h"

#include <gtest/gtest.h>

TEST(Senhas, HashArgon2id)
{
    const QString h1 = geraHashSenha(QStringLiteral("segredo"));
    const QString h2 = geraHashSenha(QStringLiteral("segredo"));
    EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(ehHashSenha(h1));
    EXPECT_NE(h1, h2);  // salted
    EXPECT_LE(h1.size(), 128);  // fits the password columns
    EXPECT_TRUE(verificaSenha(QStringLiteral("segredo"), h1));
    EXPECT_TRUE(verificaSenha(QStringLiteral("segredo"), h2));
    EXPECT_FALSE(verificaSenha(QStringLiteral("segredx"), h1));
    EXPECT_FALSE(verificaSenha(QString(), h1));
    // accents are part of the password
    const QString h3 = geraHashSenha(QStringLiteral("ação€"));
    EXPECT_TRUE(verificaSenha(QStringLiteral("ação€"), h3));
    EXPECT_FALSE(verificaSenha(QStringLiteral("acao€"), h3));
}

TEST(Senhas, ProgramaUsaOsLimitesInterativos)
{
    const Senhas::Limites antes = Senhas::limites();
    Senhas::defineLimites(Senhas::Limites::interativos());
    const QString h = geraHashSenha(QStringLiteral("segredo"));
    // Put back right after hashing, so later tests keep the limits they started with.
    Senhas::defineLimites(antes);
    // In this notation m is in KiB: 65536 is 64 MiB, with two passes (t) and one lane (p).
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << h.toStdString();
}

TEST(Senhas, LinhasAntigasEHashesNoMesmoVerificador)
{
    const QString antiga = CodificaSenha(QStringLiteral("abc123"), QStringLiteral("C"));
    const QString hash = geraHashSenha(QStringLiteral("abc123"));
    struct Caso {
        QString digitada;
        QString armazenada;
        bool aceita;
    };
    // The verifier picks the rule from the stored text. The old form compares case, so ABC123
    // fails, and ignores what follows the sixth character. A damaged hash or an empty stored text
    // gives false, not an exception.
    const Caso casos[] = {
        {QStringLiteral("abc123"), antiga, true},
        {QStringLiteral("abc124"), antiga, false},
        {QStringLiteral("ABC123"), antiga, false},
        // only six characters ever took part in the old form
        {QStringLiteral("abc123xyz"), antiga, true},
        // a fixed-width column pads the old form with blanks
        {QStringLiteral("abc123"), antiga + QStringLiteral("    "), true},
        {QStringLiteral("abc"), CodificaSenha(QStringLiteral("abc"), QStringLiteral("C")) + u' ', true},
        {QStringLiteral("abc123"), hash, true},
        {QStringLiteral("abc12"), hash, false},
        // neither form: longer than six characters and not a hash
        {QStringLiteral("abc123"), antiga + QStringLiteral("X"), false},
        {QStringLiteral("abc123"), QStringLiteral("$argon2id$quebrado"), false},
        {QStringLiteral("abc123"), QString(), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(verificaSenha(c.digitada, c.armazenada), c.aceita)
            << c.digitada.toStdString() << " / " << c.armazenada.toStdString();
}

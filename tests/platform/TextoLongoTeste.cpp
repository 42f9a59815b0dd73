// The message for a text too long for its column, from each engine's own
// error, without a database (BdBanco shows the engines raise them).
#include "platform/TextoLongo.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// The error gives only the width, never the column, so the code under test has to work out the
// column from the statement and its bound values. With 40 the text reads "character varying(40)",
// and that number is the one expected back in the message.
QSqlError doPostgres(int largura)
{
    // as Qt's driver hands it over, the code after the server's text
    return QSqlError(QString(),
                     QStringLiteral("ERROR:  value too long for type character varying(%1)\n(22001)").arg(largura),
                     QSqlError::StatementError, QStringLiteral("22001"));
}

// Keys in valores keep their leading colon, because the lookup uses the placeholder name exactly
// as it is asked for. A name that is not in the hash gives an invalid QVariant rather than an
// error.
QString mensagem(const QSqlError& e, const char* sql, const QHash<QString, QVariant>& valores)
{
    return TextoLongo::mensagem(e, QString::fromUtf8(sql), [&](const QString& n) { return valores.value(n); });
}

// One character over the width of 40 that most cases use, so it is the shortest text that can be
// refused there.
const QString longo = QString(41, u'x');

// Only :nome exceeds 40 characters in these cases, so the expected column is wherever that
// placeholder lands, whatever the statement's form or letter case.
TEST(TextoLongo, PostgresAchaAColunaDoValorLongoNaInstrucao)
{
    // Columns and values must be paired by position without splitting at commas inside quotes or
    // parentheses: cutting the second case at every comma would give four pieces for two columns.
    // Positions also restart with each row: in the third case :nome is the fourth value overall
    // but the second of its row, hence nmPessoa.
    const struct {
        const char* caso;
        const char* sql;
        // Expected as the message shows it, so a quoted name appears here without its quotes.
        const char* coluna;
    } casos[] = {
        {"insert", "INSERT INTO Pessoa (cdPessoa, nmPessoa, dsEmail) VALUES (:cd, :nome, :email)", "nmPessoa"},
        {"insert com expressões e vírgulas entre aspas",
         "insert into Pessoa (dsMemo, nmPessoa) values (COALESCE(:email, 'a, b'), UPPER(:nome))", "nmPessoa"},
        {"insert de várias linhas", "INSERT INTO Pessoa (dsEmail, nmPessoa) VALUES (:email, 'x'), ('y', :nome)",
         "nmPessoa"},
        {"update", "UPDATE Pessoa SET dsEmail = :email, nmPessoa = :nome WHERE cdPessoa = :cd", "nmPessoa"},
        {"update com RETURNING", "UPDATE Pessoa SET nmPessoa = TRIM(:nome) RETURNING cdPessoa", "nmPessoa"},
        {"nome reservado entre aspas", "INSERT INTO \"similar\" (\"user\") VALUES (:nome)", "user"},
    };
    // The number and the 7-character address both fit in 40, which leaves a single candidate.
    const QHash<QString, QVariant> valores{{QStringLiteral(":cd"), 7},
                                           {QStringLiteral(":nome"), longo},
                                           {QStringLiteral(":email"), QStringLiteral("a@b.com")}};
    for (const auto& c : casos) {
        const QString m = mensagem(doPostgres(40), c.sql, valores);
        // Only the start is compared because the table differs between cases; the full sentence is
        // checked after the loop.
        EXPECT_TRUE(m.startsWith(QStringLiteral("O texto do campo %1 da tabela ").arg(QString::fromUtf8(c.coluna))))
            << c.caso << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("40 caracteres"))) << c.caso;
    }
    EXPECT_EQ(mensagem(doPostgres(40), "UPDATE Pessoa SET nmPessoa = :nome WHERE cdPessoa = :cd", valores),
              QStringLiteral("O texto do campo nmPessoa da tabela Pessoa passa do tamanho máximo de 40 caracteres."));
}

// The width counts characters as the engine does: a text of 40 characters
// that takes 41 UTF-16 units is not the one that was refused.
TEST(TextoLongo, PostgresContaCaracteresENaoAdivinha)
{
    // 39 letters plus one surrogate pair: size() is 41 but the character count is 40. Comparing
    // size() with the width would wrongly make nmPessoa a candidate beside dsEmail.
    const QString rosto39 = QString(39, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
    const char* sql = "INSERT INTO Pessoa (nmPessoa, dsEmail) VALUES (:nome, :email)";
    EXPECT_EQ(mensagem(doPostgres(40), sql, {{QStringLiteral(":nome"), rosto39}, {QStringLiteral(":email"), longo}}),
              QStringLiteral("O texto do campo dsEmail da tabela Pessoa passa do tamanho máximo de 40 caracteres."));
    // two texts too long: both named, neither guessed
    EXPECT_EQ(mensagem(doPostgres(40), sql, {{QStringLiteral(":nome"), longo}, {QStringLiteral(":email"), longo}}),
              QStringLiteral("O texto de um dos campos nmPessoa, dsEmail da tabela Pessoa passa do tamanho máximo "
                             "de 40 caracteres."));
    // a value the statement makes itself: the table and the width
    EXPECT_EQ(mensagem(doPostgres(2), "INSERT INTO Pessoa (Ser) SELECT dsNome FROM Senha", {}),
              QStringLiteral("Um texto de um campo da tabela Pessoa passa do tamanho máximo de 2 caracteres."));
}

TEST(TextoLongo, SQLiteLeONomeDaChecagem)
{
    // The constraint name is built by restricao, so this checks that what it writes can be read
    // back as table, column and width.
    const QSqlError e(QString(),
                      QStringLiteral("CHECK constraint failed: ") + TextoLongo::restricao(QStringLiteral("P_Juridica"),
                                                                                        QStringLiteral("nmRazao"), 100),
                      QSqlError::StatementError, QStringLiteral("19"));
    // the statement does not matter: the engine named the column
    EXPECT_EQ(mensagem(e, "INSERT INTO Outra (x) SELECT y FROM z", {}),
              QStringLiteral("O texto do campo nmRazao da tabela P_Juridica passa do tamanho máximo de 100 caracteres."));
}

TEST(TextoLongo, OutrosErrosFicamComOTextoDoBanco)
{
    // The value is too long on purpose: a long text among the values must not produce a message
    // when the error is about something else.
    const QHash<QString, QVariant> valores{{QStringLiteral(":nome"), longo}};
    const char* sql = "INSERT INTO Pessoa (nmPessoa) VALUES (:nome)";
    // The last two share code 19 with a failed width check, and the second also shares its "CHECK
    // constraint failed" prefix, so only the constraint's name tells them apart. An empty result
    // means there is no message for the error.
    for (const QSqlError& e :
         {QSqlError(QString(), QStringLiteral("duplicate key value"), QSqlError::StatementError, QStringLiteral("23505")),
          QSqlError(QString(), QStringLiteral("CHECK constraint failed: nrQtd > 0"), QSqlError::StatementError,
                    QStringLiteral("19")),
          QSqlError(QString(), QStringLiteral("NOT NULL constraint failed: Pessoa.nmPessoa"),
                    QSqlError::StatementError, QStringLiteral("19"))})
        EXPECT_EQ(mensagem(e, sql, valores), QString()) << e.databaseText().toStdString();
}

}  // namespace

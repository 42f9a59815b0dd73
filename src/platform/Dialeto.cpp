/*
 * Writes the SQL fragments that SQLite and PostgreSQL spell differently, so that one statement
 * gives the same answer on both. The fragment methods only build text and run nothing. Their
 * arguments are pasted in as SQL, so they must be column names, expressions or parameter names,
 * with user values bound later through Consulta. The two static lock methods do run statements,
 * and they demand an open transaction on either engine.
 */
#include "platform/Dialeto.h"

#include "platform/Consulta.h"
#include "platform/Transacao.h"

#include <stdexcept>

namespace {

// 64-bit FNV-1a: a fixed hash, so every workstation (and every version of
// the program) makes the same key from the same name.
qint64 chaveTrava(const QString& tabela)
{
    // The name is lowered first, so Pessoa and pessoa give one key. Two names that happened to
    // share a key would only wait for each other. Changing this calculation would let programs
    // with the old and the new one hold the same table's lock at once.
    quint64 h = 14695981039346656037ULL;
    for (const char c : tabela.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return qint64(h);
}

}  // namespace

QString Dialeto::agora() const
{
    // Local time in whole seconds on both. PostgreSQL gives the moment the transaction began, so
    // repeated calls inside one agree.
    return m_motor == Motor::SQLite ? QStringLiteral("datetime('now','localtime')")
                                    : QStringLiteral("LOCALTIMESTAMP(0)");
}

QString Dialeto::hoje() const
{
    return m_motor == Motor::SQLite ? QStringLiteral("date('now','localtime')")
                                    : QStringLiteral("CURRENT_DATE");
}

QString Dialeto::dia(const QString& expr) const
{
    return m_motor == Motor::SQLite ? QStringLiteral("date(%1)").arg(expr) : QStringLiteral("CAST(%1 AS DATE)").arg(expr);
}

QString Dialeto::diaDaSemana(const QString& expr) const
{
    // Both count from Sunday as 0 to Saturday as 6. QString::arg replaces only a % followed by a
    // number, so strftime's own %w passes through untouched.
    return m_motor == Motor::SQLite ? QStringLiteral("CAST(strftime('%w', %1) AS INTEGER)").arg(expr)
                                    : QStringLiteral("CAST(EXTRACT(DOW FROM %1) AS INTEGER)").arg(expr);
}

QString Dialeto::mes(const QString& expr) const
{
    return m_motor == Motor::SQLite ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr)
                                    : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString Dialeto::ano(const QString& expr) const
{
    return m_motor == Motor::SQLite ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr)
                                    : QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialeto::somaDias(const QString& expr, int dias) const
{
    // A negative count works on both: -3 becomes '-3 days' or + (-3). The time of day is dropped.
    return m_motor == Motor::SQLite ? QStringLiteral("date(%1, '%2 days')").arg(expr).arg(dias)
                                    : QStringLiteral("(CAST(%1 AS DATE) + (%2))").arg(expr).arg(dias);
}

QString Dialeto::textoData(const QString& expr) const
{
    return m_motor == Motor::SQLite ? QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr)
                                    : QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expr);
}

QString Dialeto::minutosEntre(const QString& de, const QString& ate) const
{
    // both ends cut to their minute first, so the difference is whole minutes
    if (m_motor == Motor::SQLite)
        return QStringLiteral("((CAST(strftime('%s', strftime('%Y-%m-%d %H:%M', %2)) AS INTEGER) - "
                              "CAST(strftime('%s', strftime('%Y-%m-%d %H:%M', %1)) AS INTEGER)) / 60)")
            .arg(de, ate);
    // From 10:00:59 to 10:01:00 counts as 1 minute, though a second apart; the result is negative
    // when the end comes before the start.
    return QStringLiteral("CAST(EXTRACT(EPOCH FROM (date_trunc('minute', CAST(%2 AS TIMESTAMP)) - "
                          "date_trunc('minute', CAST(%1 AS TIMESTAMP)))) / 60 AS INTEGER)")
        .arg(de, ate);
}

QString Dialeto::decimais(const QString& expr, int casas) const
{
    // SQLite rounds to a floating number, while PostgreSQL gives an exact one with fixed places:
    // 2.5 with two places is 2.5 on the first and 2.50 on the second. NUMERIC(19,2) leaves 17
    // digits before the point, and a larger value raises an error.
    return m_motor == Motor::SQLite ? QStringLiteral("ROUND(%1, %2)").arg(expr).arg(casas)
                                    : QStringLiteral("CAST(%1 AS NUMERIC(19,%2))").arg(expr).arg(casas);
}

QString Dialeto::inteiro(const QString& expr) const
{
    // PostgreSQL's cast rounds where SQLite's cuts, so TRUNC comes first: 2.7 gives 2 on both, not
    // 3.
    return m_motor == Motor::SQLite ? QStringLiteral("CAST(%1 AS INTEGER)").arg(expr)
                                    : QStringLiteral("CAST(TRUNC(%1) AS INTEGER)").arg(expr);
}

QString Dialeto::igualSemCaixa(const QString& coluna, const QString& parametro) const
{
    return QStringLiteral("UPPER(%1) = UPPER(%2)").arg(coluna, parametro);
}

QString Dialeto::comoSemCaixa(const QString& coluna, const QString& parametro) const
{
    return como(QStringLiteral("UPPER(%1)").arg(coluna), QStringLiteral("UPPER(%1)").arg(parametro));
}

// The empty ESCAPE makes a backslash in the pattern an ordinary character on PostgreSQL, as it is
// on SQLite. The signs % and _ stay wildcards on both.
QString Dialeto::como(const QString& coluna, const QString& parametro) const
{
    // SQLite has no escape character unless one is named, and refuses an empty one
    return m_motor == Motor::SQLite ? QStringLiteral("%1 LIKE %2").arg(coluna, parametro)
                                    : QStringLiteral("%1 LIKE %2 ESCAPE ''").arg(coluna, parametro);
}

// Here origem starts with its own FROM, and separador is an SQL expression, so a literal brings
// its quotes: "', '". Null texts are skipped, and no rows at all give null.
QString Dialeto::juntaTextos(const QString& coluna, const QString& separador, const QString& origem,
                             const QString& ordem) const
{
    // SQLite 3.40 takes no ORDER BY inside group_concat: it joins the rows
    // of an ordered subquery in the order they come
    if (m_motor == Motor::SQLite)
        return QStringLiteral("(SELECT group_concat(J_.texto, %2) FROM (SELECT %1 AS texto %3 ORDER BY %4) J_)")
            .arg(coluna, separador, origem, ordem);
    return QStringLiteral("(SELECT string_agg(CAST(%1 AS TEXT), %2 ORDER BY %4) %3)")
        .arg(coluna, separador, origem, ordem);
}

// On PostgreSQL the condition moves inside the subquery, where LATERAL lets it name the tables
// before it. ON TRUE then keeps a LEFT JOIN's unmatched rows, and reusing the alias outside lets
// the caller's column names serve both engines.
QString Dialeto::juncaoPorLinha(const QString& juncao, const QString& tabela, const QString& apelido,
                                const QString& condicao) const
{
    // OFFSET 0 keeps the subquery from being pulled up into a plain join
    if (m_motor == Motor::PostgreSQL)
        return QStringLiteral(" %1 LATERAL (SELECT * FROM %2 %3 WHERE %4 OFFSET 0) %3 ON TRUE")
            .arg(juncao, tabela, apelido, condicao);
    return QStringLiteral(" %1 %2 %3 ON %4").arg(juncao, tabela, apelido, condicao);
}

QString Dialeto::existePorLinha(const QString& origem) const
{
    // OFFSET 0 also stops PostgreSQL from rewriting the EXISTS as a semi-join.
    return m_motor == Motor::PostgreSQL ? QStringLiteral("EXISTS (SELECT 1 %1 OFFSET 0)").arg(origem)
                                        : QStringLiteral("EXISTS (SELECT 1 %1)").arg(origem);
}

QString Dialeto::inicioTransacao() const
{
    // IMMEDIATE takes SQLite's write lock at the start. With a plain BEGIN two transactions could
    // both read and then block each other when they came to write.
    return m_motor == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialeto::travaLinhas() const
{
    // The leading blank lets the caller append it straight to a SELECT. SQLite has no such clause
    // and locks the whole database for writing.
    return m_motor == Motor::SQLite ? QString() : QStringLiteral(" FOR UPDATE");
}

QString Dialeto::tipoIdentidade() const
{
    // Both accept a key given by the INSERT. On PostgreSQL such a key does not advance the
    // sequence, which may later hand out the same number.
    return m_motor == Motor::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                    : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

void Dialeto::travaTabela(const QSqlDatabase& db, const QString& tabela)
{
    // Checked before the engine, so a misplaced call fails on SQLite too. The advisory lock lasts
    // until the transaction ends and holds back only those who ask for the same key, not ordinary
    // statements on the table.
    if (!Transacao::emCurso(db))
        throw std::logic_error("Trava da tabela " + tabela.toStdString() + " fora de transação");
    if (Conexoes::motor(db) == Motor::SQLite) return;
    Consulta(db)
        .sql(QStringLiteral("SELECT pg_advisory_xact_lock(:CHAVE)"))
        .bind(QStringLiteral(":CHAVE"), chaveTrava(tabela))
        .execEscalar();
}

// Limits later lock waits in this transaction, so it must run before the statement that may wait.
// For 5 it sets "5s"; 0 means no limit in PostgreSQL. The true in the call makes the setting end
// with the transaction.
void Dialeto::tempoLimiteTrava(const QSqlDatabase& db, int segundos)
{
    if (!Transacao::emCurso(db)) throw std::logic_error("Tempo limite de trava fora de transação");
    if (Conexoes::motor(db) == Motor::SQLite) return;
    // set_config, not SET LOCAL: a SELECT is prepared like any statement
    Consulta(db)
        .sql(QStringLiteral("SELECT set_config('lock_timeout', :VALOR, true)"))
        .bind(QStringLiteral(":VALOR"), QString::number(segundos) + QStringLiteral("s"))
        .execEscalar();
}

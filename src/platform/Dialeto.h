#pragma once
#include "platform/Conexao.h"

#include <QString>

// The few places where SQLite and PostgreSQL speak differently. Everything
// else is plain SQL that both engines run as written.
class Dialeto {
public:
    explicit Dialeto(Motor m) : m_motor(m) {}
    explicit Dialeto(const QSqlDatabase& db) : m_motor(Conexoes::motor(db)) {}
    Motor motor() const { return m_motor; }

    // Expressions for the server's clock, in local time.
    QString agora() const;    // date and time, whole seconds
    QString hoje() const;     // date

    QString limite(int n) const { return QStringLiteral(" LIMIT ") + QString::number(n); }

    // Dates in expressions. `expr` is a column, or a parameter bound as the
    // ISO text of Datas::paraBanco, written in code. A parameter's type is
    // whatever its context makes of it on PostgreSQL: pass it through dia()
    // before anything below that needs a date.
    QString dia(const QString& expr) const;          // the date of a date or date-time, the time cut off
    QString diaDaSemana(const QString& expr) const;  // integer, 0 Sunday to 6 Saturday
    QString mes(const QString& expr) const;          // integer 1 to 12
    QString ano(const QString& expr) const;          // integer, four digits
    QString somaDias(const QString& expr, int dias) const;  // a date
    QString textoData(const QString& expr) const;    // "dd/mm/yyyy"
    // SQL Server's DATEDIFF(minute, de, ate): the minute boundaries crossed
    // from `de` to `ate` (10:00:59 to 10:01:00 is 1, 10:00:00 to 10:00:59 is
    // 0), negative when `ate` comes first, NULL when either is. Each is a
    // date-time column, an expression such as agora(), or a parameter bound
    // as the ISO text of Datas::paraBanco.
    QString minutosEntre(const QString& de, const QString& ate) const;
    // A number cast to `casas` decimals, rounded half away from zero (SQL
    // Server's cast to DECIMAL(p, casas)); SQLite has only ROUND for it.
    QString decimais(const QString& expr, int casas) const;
    // A number cast to an integer, its fraction dropped as SQL Server's cast
    // does (PostgreSQL's cast would round).
    QString inteiro(const QString& expr) const;

    // SQL Server's default collation: case-insensitive, accent-sensitive.
    // `coluna` comes from code; `parametro` is a placeholder such as ":nome".
    QString igualSemCaixa(const QString& coluna, const QString& parametro) const;
    QString comoSemCaixa(const QString& coluna, const QString& parametro) const;
    // LIKE with "%" and "_" as its only special characters on both engines:
    // PostgreSQL's default escape character, the backslash, is turned off, so
    // "C:\PIZZA" finds what SQLite finds. Letters compare as each engine's
    // LIKE does (SQLite ignores ASCII case): for texts without them, as phones.
    QString como(const QString& coluna, const QString& parametro) const;

    // A scalar subquery joining the texts of `coluna` over the rows of
    // `origem` (a "FROM ... WHERE ..." written in code) with `separador` (an
    // SQL text literal), in the order of `ordem`; NULL when there are none.
    // SQL Server's functions that concatenate a person's phones become this.
    QString juntaTextos(const QString& coluna, const QString& separador, const QString& origem,
                        const QString& ordem) const;

    // A join to the rows of a large table that `condicao` (written in code,
    // naming the table by `apelido`) picks for each row joined before it:
    // "<juncao> tabela apelido ON condicao", juncao being JOIN or LEFT JOIN.
    // For a few hundred rows PostgreSQL's planner, which costs every read as
    // uncached, would read such a table whole (tens of milliseconds for each
    // 100,000 rows); there the rows come from a lateral subquery it cannot
    // flatten, which it looks up by index row by row, as SQLite does anyway.
    QString juncaoPorLinha(const QString& juncao, const QString& tabela, const QString& apelido,
                           const QString& condicao) const;
    // EXISTS over `origem` ("FROM ... WHERE ..." written in code), looked up
    // row by row on both engines for the same reason.
    QString existePorLinha(const QString& origem) const;

    // Starts a write transaction: on SQLite BEGIN IMMEDIATE takes the write
    // lock at once, so two workstations saving serialise instead of failing
    // half-way with SQLITE_BUSY.
    QString inicioTransacao() const;

    // The lock of a table's "maximum plus one" codes: taken inside the saving
    // transaction before its maximum is read, held to the transaction's end.
    // Every code taken as the table's highest plus one, now and in any code
    // written later, must take it first, or two workstations get the same code. PostgreSQL: a transaction-level advisory
    // lock on a key made from the table's name (any case), the same on every
    // workstation; it holds up only another taker of the same table's codes,
    // never an ordinary insert, update or delete. SQLite: nothing, BEGIN
    // IMMEDIATE already serialises writers. Outside a transaction it would
    // protect nothing: a programming error (std::logic_error).
    static void travaTabela(const QSqlDatabase& db, const QString& tabela);

    // How long a statement of the transaction in course waits on a lock that
    // another workstation holds before it fails: PostgreSQL's lock_timeout,
    // to the transaction's end. SQLite: nothing, the connection's busy
    // time-out stands. Outside a transaction a programming error
    // (std::logic_error).
    static void tempoLimiteTrava(const QSqlDatabase& db, int segundos);

    // The tail of a read that locks the rows it returns until the transaction
    // ends, so that another workstation reading them the same way waits and
    // then reads what this one wrote: " FOR UPDATE" on PostgreSQL; nothing on
    // SQLite, whose write transactions (BEGIN IMMEDIATE) already run one at a
    // time. Rows locked together are read in key order, so that two such
    // reads never wait on each other in a circle.
    QString travaLinhas() const;

    // Column types of the DDL.
    QString tipoIdentidade() const;  // whole column definition tail after the name
    QString tipoData() const { return QStringLiteral("DATE"); }
    QString tipoDataHora() const { return m_motor == Motor::SQLite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP(3)"); }
    QString tipoHora() const { return m_motor == Motor::SQLite ? QStringLiteral("TIME") : QStringLiteral("TIME(0)"); }
    QString tipoReal() const { return m_motor == Motor::SQLite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION"); }
    QString tipoBlob() const { return m_motor == Motor::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"); }

private:
    Motor m_motor;
};

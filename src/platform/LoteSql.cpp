/*
 * Sends a whole script through the client library of the connection's engine, on the connection Qt
 * already holds. Either route turns a failure into ErroBanco, so the observer at the end hears
 * only of scripts that ran without one.
 */
#include "platform/LoteSql.h"

#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// The client library's connection behind Qt's driver, by the type name the
// driver gives it (Qt names libpq's PGconn by its struct, pg_conn).
template <class T>
T* handleDoDriver(const QSqlDatabase& db, const char* tipo)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is compared first because the cast below checks nothing.
    if (!h.isValid() || qstrcmp(h.typeName(), tipo) != 0 || !db.isOpen())
        throw ErroBanco(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // The variant holds a pointer, so constData() is the address of that pointer. The connection
    // still belongs to the driver and must not be closed here.
    return *static_cast<T* const*>(h.constData());
}

void loteSqlite(const QSqlDatabase& db, const QByteArray& texto)
{
    sqlite3* s = handleDoDriver<sqlite3>(db, "sqlite3*");
    char* mensagem = nullptr;
    if (sqlite3_exec(s, texto.constData(), nullptr, nullptr, &mensagem) == SQLITE_OK) return;
    // Copied before sqlite3_free, which releases the text.
    const QString motivo = mensagem ? QString::fromUtf8(mensagem) : QString::fromUtf8(sqlite3_errmsg(s));
    sqlite3_free(mensagem);
    throw ErroBanco(motivo.trimmed());
}

void lotePostgres(const QSqlDatabase& db, const QByteArray& texto)
{
    PGconn* c = handleDoDriver<PGconn>(db, "pg_conn*");
    // PQexec hands back the last statement's result, or the failing one's
    PGresult* r = PQexec(c, texto.constData());
    // With no result at all, only the connection can tell the reason.
    if (!r) throw ErroBanco(QString::fromUtf8(PQerrorMessage(c)).trimmed());
    const ExecStatusType estado = PQresultStatus(r);
    // The message belongs to the result and must be copied before PQclear.
    const QString motivo = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    if (estado == PGRES_FATAL_ERROR || estado == PGRES_BAD_RESPONSE || estado == PGRES_NONFATAL_ERROR)
        throw ErroBanco(motivo.isEmpty() ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : motivo);
}

}  // namespace

void executaLote(const QSqlDatabase& db, const QString& script)
{
    if (script.trimmed().isEmpty()) return;
    const QByteArray texto = script.toUtf8();
    if (Conexoes::motor(db) == Motor::SQLite)
        loteSqlite(db, texto);
    else
        lotePostgres(db, texto);
    Consulta::informaObservador({script, {}, false, db.connectionName()});
}

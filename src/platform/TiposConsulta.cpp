/*
 * Finds the logical type of each column in a query's result, in the record's order. On SQLite,
 * colunas reads the declared type's text from the statement handle under Qt's driver and parses
 * it; on PostgreSQL it maps the type number Qt keeps in each field. An empty entry means the type
 * is unknown, which only the SQLite path answers.
 */
#include "platform/TiposConsulta.h"

#include "platform/Consulta.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {

// NUMERIC(19,4) is money: Col::moeda's precision and scale.
TipoColuna numerico(int precisao, int escala)
{
    return precisao == 19 && escala == 4 ? TipoColuna::Moeda : TipoColuna::Decimal;
}

// A type as the SQLite DDL declares it ("NUMERIC(19,4)", "VARCHAR(40)").
std::optional<TipoColuna> tipoDeclarado(const char* declarado)
{
    // SQLite has no declared type for an expression such as COUNT(*), so that column stays unknown
    // instead of passing for text.
    if (!declarado) return std::nullopt;
    const QString t = QString::fromUtf8(declarado).trimmed().toUpper();
    static const QRegularExpression numeric(QStringLiteral("^(NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)$"));
    // "NUMERIC(19,4)" captures 19 and 4 and becomes Moeda; "NUMERIC(10)" has no scale, which toInt
    // reads as 0, and becomes Decimal.
    if (const QRegularExpressionMatch m = numeric.match(t); m.hasMatch())
        return numerico(m.captured(2).toInt(), m.captured(3).toInt());
    if (t == u"INTEGER" || t == u"INT" || t == u"SMALLINT") return TipoColuna::Inteiro;
    if (t == u"BIGINT") return TipoColuna::InteiroLongo;
    if (t == u"NUMERIC" || t == u"DECIMAL") return TipoColuna::Decimal;
    if (t == u"REAL" || t == u"DOUBLE PRECISION" || t == u"DOUBLE" || t == u"FLOAT") return TipoColuna::Real;
    if (t == u"DATE") return TipoColuna::Data;
    // TIMESTAMP must be tested before TIME, which is a prefix of it; otherwise a date with time
    // would come out as Hora.
    if (t == u"DATETIME" || t.startsWith(u"TIMESTAMP")) return TipoColuna::DataHora;
    if (t.startsWith(u"TIME")) return TipoColuna::Hora;
    if (t == u"BLOB") return TipoColuna::Blob;
    return TipoColuna::Texto;
}

QVector<std::optional<TipoColuna>> colunasSqlite(Consulta& q)
{
    const int n = q.qsql().record().count();
    QVector<std::optional<TipoColuna>> tipos(n);
    const QSqlResult* resultado = q.qsql().result();
    const QVariant h = resultado ? resultado->handle() : QVariant();
    // The cast below is valid only if the variant really holds a sqlite3_stmt*, so the type's name
    // is checked first; otherwise every entry stays empty.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0) return tipos;
    sqlite3_stmt* instrucao = *static_cast<sqlite3_stmt* const*>(h.constData());
    if (!instrucao) return tipos;
    for (int i = 0; i < n && i < sqlite3_column_count(instrucao); ++i)
        tipos[i] = tipoDeclarado(sqlite3_column_decltype(instrucao, i));
    return tipos;
}

// PostgreSQL's type numbers (pg_type.oid) of the types the DDL uses.
namespace OidPostgres {
constexpr int Bytea = 17, Int8 = 20, Int2 = 21, Int4 = 23, Float4 = 700, Float8 = 701, Date = 1082, Time = 1083,
              Timestamp = 1114, TimestampTz = 1184, Numeric = 1700;
}  // namespace OidPostgres

std::optional<TipoColuna> tipoPostgres(const QSqlField& f)
{
    using namespace OidPostgres;
    // A Bit column is created as SMALLINT, so it comes back as Inteiro, as it does on SQLite.
    switch (f.typeID()) {
    case Int2:
    case Int4: return TipoColuna::Inteiro;
    case Int8: return TipoColuna::InteiroLongo;
    // For a numeric field Qt's length is the total of digits and its precision the decimals, so
    // NUMERIC(19,4) arrives as 19 and 4.
    case Numeric: return numerico(f.length(), f.precision());
    case Float4:
    case Float8: return TipoColuna::Real;
    case Date: return TipoColuna::Data;
    case Time: return TipoColuna::Hora;
    case Timestamp:
    case TimestampTz: return TipoColuna::DataHora;
    case Bytea: return TipoColuna::Blob;
    default: return TipoColuna::Texto;
    }
}

}  // namespace

namespace TiposConsulta {

QVector<std::optional<TipoColuna>> colunas(Consulta& q)
{
    if (Conexoes::motor(q.banco()) == Motor::SQLite) return colunasSqlite(q);
    const QSqlRecord r = q.qsql().record();
    QVector<std::optional<TipoColuna>> tipos(r.count());
    for (int i = 0; i < r.count(); ++i) tipos[i] = tipoPostgres(r.field(i));
    return tipos;
}

}  // namespace TiposConsulta

#include "platform/Esquema.h"

#include "platform/Consulta.h"

// On PostgreSQL the catalogue is read directly: the information_schema views
// cost milliseconds per question, and the start-up upgrade asks dozens.
namespace Esquema {

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                             "AND lower(name) = lower(:t)"));
    else
        q.sql(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                             "AND lower(c.relname) = lower(:t)"));
    return q.bind(QStringLiteral(":t"), tabela).exec().next();
}

QStringList colunas(const QSqlDatabase& db, const QString& tabela)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT lower(name) AS nome FROM pragma_table_info(:t) ORDER BY cid"));
    else
        q.sql(QStringLiteral("SELECT lower(a.attname) AS nome FROM pg_attribute a "
                             "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                             "AND lower(c.relname) = lower(:t) AND a.attnum > 0 AND NOT a.attisdropped "
                             "ORDER BY a.attnum"));
    q.bind(QStringLiteral(":t"), tabela).exec();
    QStringList out;
    while (q.next()) out << q.texto(QStringLiteral("nome"));
    return out;
}

bool colunaExiste(const QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    return colunas(db, tabela).contains(coluna.toLower());
}

bool indiceExiste(const QSqlDatabase& db, const QString& indice)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(:i)"));
    else
        q.sql(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                             "AND lower(indexname) = lower(:i)"));
    return q.bind(QStringLiteral(":i"), indice).exec().next();
}

QStringList tabelas(const QSqlDatabase& db)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT lower(name) AS nome FROM sqlite_master WHERE type = 'table' "
                             "AND name NOT LIKE 'sqlite_%' ORDER BY 1"));
    else
        q.sql(QStringLiteral("SELECT lower(c.relname) AS nome FROM pg_class c "
                             "JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY 1"));
    q.exec();
    QStringList out;
    while (q.next()) out << q.texto(QStringLiteral("nome"));
    return out;
}

}  // namespace Esquema

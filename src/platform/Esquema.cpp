#include "platform/Esquema.h"

#include "platform/Consulta.h"

namespace Esquema {

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                             "AND lower(name) = lower(:t)"));
    else
        q.sql(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND lower(table_name) = lower(:t)"));
    return q.bind(QStringLiteral(":t"), tabela).exec().next();
}

QStringList colunas(const QSqlDatabase& db, const QString& tabela)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT lower(name) AS nome FROM pragma_table_info(:t) ORDER BY cid"));
    else
        q.sql(QStringLiteral("SELECT lower(column_name) AS nome FROM information_schema.columns "
                             "WHERE table_schema = current_schema() AND lower(table_name) = lower(:t) "
                             "ORDER BY ordinal_position"));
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
        q.sql(QStringLiteral("SELECT lower(table_name) AS nome FROM information_schema.tables "
                             "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"));
    q.exec();
    QStringList out;
    while (q.next()) out << q.texto(QStringLiteral("nome"));
    return out;
}

}  // namespace Esquema

#include "platform/Esquema.h"

#include "platform/Consulta.h"

#include <QHash>
#include <QSet>

// On PostgreSQL the catalogue is read directly: the information_schema views
// cost milliseconds per question, and the start-up upgrade asks dozens.
namespace Esquema {

struct Retrato::Catalogo {
    struct Relacao {
        bool comColunas = false;  // false: a SQLite view, whose columns are read live
        QStringList colunas;      // in table order, lower case
    };
    QHash<QString, Relacao> relacoes;  // tables and views, by lower-case name
    QSet<QString> indices;             // lower case
    QSet<QString> indicesUnicos;       // lower case, a part of indices
};

namespace {

// The innermost Retrato of this thread; each one links to the one it covers.
thread_local Retrato* tRetrato = nullptr;

QString chave(const QString& nome) { return nome.toLower(); }

// One statement per engine: a row per column of each table (and of each view
// on PostgreSQL), a row per SQLite view and per index. `tipo` is 't' for a
// relation with one of its columns, 'v' for a view without them, 'i' for an
// index, 'u' for a unique one.
Retrato::Catalogo leCatalogo(const QSqlDatabase& db)
{
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        // a view's columns are left out: reading them compiles the view, and
        // one that no longer compiles must not fail every other question.
        // Names are put in lower case here rather than by the connection's
        // Unicode-aware lower(), once per column of the database.
        q.sql(QStringLiteral("SELECT 't' AS tipo, m.name AS nome, p.name AS coluna, p.cid AS ordem "
                             "FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table' "
                             "UNION ALL SELECT CASE WHEN m.type = 'view' THEN 'v' "
                             "WHEN EXISTS (SELECT 1 FROM pragma_index_list(m.tbl_name) l "
                             "WHERE l.name = m.name AND l.\"unique\" = 1) THEN 'u' ELSE 'i' END, m.name, NULL, 0 "
                             "FROM sqlite_master m WHERE m.type IN ('view', 'index') ORDER BY 2, 4"));
    else
        q.sql(QStringLiteral("SELECT CASE WHEN c.relkind NOT IN ('i', 'I') THEN 't' WHEN x.indisunique THEN 'u' "
                             "ELSE 'i' END AS tipo, lower(c.relname) AS nome, lower(a.attname) AS coluna "
                             "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "LEFT JOIN pg_index x ON x.indexrelid = c.oid "
                             "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                             "AND c.relkind NOT IN ('i', 'I') "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'i', 'I') "
                             "ORDER BY c.oid, a.attnum"));
    q.exec();
    Retrato::Catalogo c;
    while (q.next()) {
        const QString tipo = q.valor(0).toString();
        const QString nome = chave(q.valor(1).toString());
        if (tipo == QLatin1String("i") || tipo == QLatin1String("u")) {
            c.indices.insert(nome);
            if (tipo == QLatin1String("u")) c.indicesUnicos.insert(nome);
            continue;
        }
        Retrato::Catalogo::Relacao& r = c.relacoes[nome];
        if (tipo == QLatin1String("v")) continue;
        r.comColunas = true;
        if (!q.valor(2).isNull()) r.colunas << q.valor(2).toString().toLower();
    }
    return c;
}

const Retrato::Catalogo::Relacao* relacao(const QSqlDatabase& db, const QString& nome)
{
    const Retrato::Catalogo* c = Retrato::emVigor(db);
    if (!c) return nullptr;
    static const Retrato::Catalogo::Relacao ausente{true, {}};  // no such table: no columns either
    const auto it = c->relacoes.constFind(chave(nome));
    return it == c->relacoes.constEnd() ? &ausente : &*it;
}

}  // namespace

Retrato::Retrato(const QSqlDatabase& db) : m_db(db), m_anterior(tRetrato) { tRetrato = this; }

Retrato::~Retrato()
{
    // Retratos end in the reverse order they were made (they live on the stack)
    tRetrato = m_anterior;
}

const Retrato::Catalogo* Retrato::emVigor(const QSqlDatabase& db)
{
    for (Retrato* r = tRetrato; r; r = r->m_anterior) {
        if (r->m_db.connectionName() != db.connectionName()) continue;
        if (!r->m_catalogo) r->m_catalogo = std::make_unique<Catalogo>(leCatalogo(db));
        return r->m_catalogo.get();
    }
    return nullptr;
}

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela)
{
    if (const Retrato::Catalogo* c = Retrato::emVigor(db)) return c->relacoes.contains(chave(tabela));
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
    if (const auto* r = relacao(db, tabela); r && r->comColunas) return r->colunas;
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
    if (const Retrato::Catalogo* c = Retrato::emVigor(db)) return c->indices.contains(chave(indice));
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(:i)"));
    else
        q.sql(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                             "AND lower(indexname) = lower(:i)"));
    return q.bind(QStringLiteral(":i"), indice).exec().next();
}

bool indiceUnico(const QSqlDatabase& db, const QString& indice)
{
    if (const Retrato::Catalogo* c = Retrato::emVigor(db)) return c->indicesUnicos.contains(chave(indice));
    Consulta q(db);
    if (Conexoes::motor(db) == Motor::SQLite)
        q.sql(QStringLiteral("SELECT 1 FROM sqlite_master m JOIN pragma_index_list(m.tbl_name) l ON l.name = m.name "
                             "WHERE m.type = 'index' AND lower(m.name) = lower(:i) AND l.\"unique\" = 1"));
    else
        q.sql(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "JOIN pg_index x ON x.indexrelid = c.oid WHERE n.nspname = current_schema() "
                             "AND lower(c.relname) = lower(:i) AND x.indisunique"));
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

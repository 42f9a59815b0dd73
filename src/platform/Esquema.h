#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

// Looks at what the database holds now, comparing names without regard to
// case. The guarded schema upgrade asks it before every step.
namespace Esquema {

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela);  // tables and views
bool colunaExiste(const QSqlDatabase& db, const QString& tabela, const QString& coluna);
bool indiceExiste(const QSqlDatabase& db, const QString& indice);
bool indiceUnico(const QSqlDatabase& db, const QString& indice);  // false when there is no such index
QStringList colunas(const QSqlDatabase& db, const QString& tabela);  // in table order, lower case
QStringList tabelas(const QSqlDatabase& db);                         // lower case, always read live

// While a Retrato is alive, the questions above about its connection, asked
// on the thread that made it, are answered from one reading of the catalogue
// (every table and view with its columns, every index name and whether it is
// unique) taken at the first
// question: one round trip for a run of questions instead of one each, which
// on a server is most of their cost. It is for a run over a schema that stays
// as it is meanwhile: whoever changes the schema ends the Retrato first and
// makes a new one afterwards. Other connections and other threads keep
// reading the live catalogue. Retratos may nest (the innermost for a
// connection answers).
class Retrato {
public:
    explicit Retrato(const QSqlDatabase& db);
    ~Retrato();
    Retrato(const Retrato&) = delete;
    Retrato& operator=(const Retrato&) = delete;

    struct Catalogo;
    // The catalogue in force for this connection on this thread, read now if
    // not read yet; nothing when no Retrato covers it.
    static const Catalogo* emVigor(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    Retrato* m_anterior;
    std::unique_ptr<Catalogo> m_catalogo;  // read at the first question
};

}  // namespace Esquema

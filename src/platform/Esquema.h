#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Looks at what the database holds now, comparing names without regard to
// case. The guarded schema upgrade asks it before every step.
namespace Esquema {

bool tabelaExiste(const QSqlDatabase& db, const QString& tabela);  // tables and views
bool colunaExiste(const QSqlDatabase& db, const QString& tabela, const QString& coluna);
bool indiceExiste(const QSqlDatabase& db, const QString& indice);
QStringList colunas(const QSqlDatabase& db, const QString& tabela);  // in table order, lower case
QStringList tabelas(const QSqlDatabase& db);                         // lower case

}  // namespace Esquema

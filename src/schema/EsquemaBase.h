#pragma once
#include "platform/Tabela.h"

#include <QSqlDatabase>
#include <QVector>

// The base schema of a new shop: every table, declared once, and the view of
// composed products.
namespace EsquemaBase {

QVector<Tabela> tabelas();

// Creates every table of the base schema that the database does not have yet,
// and on PostgreSQL the stock search of the shop's other programs.
// The caller holds the transaction.
void cria(const QSqlDatabase& db);
// The same for a given list of tables.
void cria(const QSqlDatabase& db, const QVector<Tabela>& tabelas);

}  // namespace EsquemaBase

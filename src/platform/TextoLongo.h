#pragma once
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>

// A text too long for its column, told in Portuguese with the column and its
// table on both engines, instead of the driver's message (PostgreSQL's names
// only a width).
//
// SQLite refuses it through the CHECK the DDL gives each text column with a
// width, whose name carries table, column and width: the engine itself names
// the column, whatever the statement's shape. PostgreSQL refuses it while
// converting the value to the column's type (SQLSTATE 22001), before any
// constraint runs and without naming the column, so there the column is found
// in the statement: the one whose bound text is longer than the width. That
// works for the literal INSERT ... VALUES and UPDATE ... SET statements the
// data layer writes; a value the statement computes itself gets a message
// naming the table and the width only.
namespace TextoLongo {

// The name of the SQLite CHECK holding tabela.coluna to `largura` characters.
QString restricao(const QString& tabela, const QString& coluna, int largura);

// The message for `erro`, raised by statement `sql` whose bound values
// `valor` answers by placeholder (":nome"); empty when `erro` is not a text
// too long for its column.
QString mensagem(const QSqlError& erro, const QString& sql, const std::function<QVariant(const QString&)>& valor);

}  // namespace TextoLongo

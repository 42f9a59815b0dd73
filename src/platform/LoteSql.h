#pragma once
#include <QSqlDatabase>
#include <QString>

// A script of several statements sent to the database as one batch, as a
// maintenance script is run by hand. Qt runs only the first statement of a
// text on SQLite, so the batch goes to each engine's own client library
// through the driver's handle: SQLite runs the statements one after another,
// each in its own autocommit, and stops at the first that fails (those
// before it stay done); PostgreSQL receives the whole text at once (the
// simple query protocol), where a batch of several statements is one
// transaction unless the script holds transaction commands of its own, so a
// failing statement undoes the ones before it. No time-out applies.
//
// Throws ErroBanco with the database's own message when a statement fails.
// The caller must have no transaction and no query in progress on db.
void executaLote(const QSqlDatabase& db, const QString& script);

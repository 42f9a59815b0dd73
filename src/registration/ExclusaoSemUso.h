#pragma once
#include <QSqlDatabase>
#include <QString>

enum class ExclusaoSemUso { Excluido, EmUso };

// Deletes the row of `tabela` whose code column `coluna` holds `codigo`
// unless a row of `usadoPor` holds the same code in its column of the same
// name, checked by the deleting statement itself, so a row given the code a
// moment before keeps it. Answers EmUso when such a row is why nothing went,
// Excluido otherwise (a code that no longer exists too). Names come from
// code; the database's refusal raises ErroBanco.
ExclusaoSemUso excluiSemUso(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                            const QString& usadoPor, int codigo);

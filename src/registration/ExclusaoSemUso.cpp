/*
 * Deletes a row by its integer code unless another table uses that code, and tells the caller
 * which of the two happened.
 */
#include "registration/ExclusaoSemUso.h"

#include "platform/Consulta.h"

ExclusaoSemUso excluiSemUso(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                            const QString& usadoPor, int codigo)
{
    Consulta q(db);
    // Table and column names go straight into the SQL text, so they must never come from user
    // input; the code is bound.
    q.sql(QStringLiteral("DELETE FROM %1 WHERE %2 = :codigo AND NOT EXISTS (SELECT 1 FROM %3 WHERE %2 = :codigoUso)")
              .arg(tabela, coluna, usadoPor))
        .bind(QStringLiteral(":codigo"), codigo)
        .bind(QStringLiteral(":codigoUso"), codigo)
        .exec();
    if (q.linhasAfetadas() > 0) return ExclusaoSemUso::Excluido;
    // Reached only when nothing was deleted, to tell a code in use from one that doesn't exist.
    Consulta uso(db);
    uso.sql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :codigo").arg(coluna, usadoPor) + uso.dialeto().limite(1))
        .bind(QStringLiteral(":codigo"), codigo)
        .exec();
    return uso.next() ? ExclusaoSemUso::EmUso : ExclusaoSemUso::Excluido;
}

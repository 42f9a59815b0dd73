/*
 * Turns ingredient codes into their groups and group codes into their ingredients, both through
 * one helper that builds an IN list with a bound parameter per code. Going there and back can
 * widen the selection, since a group gives back all its ingredients, not just those first listed.
 */
#include "products/DAOSelecaoIngredientes.h"

#include "platform/Consulta.h"

#include <QStringList>

namespace DAOSelecaoIngredientes {

namespace {

// ":c0, :c1, ..." for the list's codes; the statement text depends only on
// how many there are.
QString marcadores(int quantos)
{
    QStringList m;
    for (int i = 0; i < quantos; ++i) m << QStringLiteral(":c%1").arg(i);
    return m.join(QStringLiteral(", "));
}

QList<CodigoNome> consultaComCodigos(const QSqlDatabase& db, const QString& inicio, const QString& fim,
                                     QList<int> codigos)
{
    // An IN list with nothing inside is not valid standard SQL. codigos is taken by value, so the
    // -1 stays in this copy.
    if (codigos.isEmpty()) codigos << -1;
    Consulta q(db);
    // The names bound below must match those of marcadores: three codes give :c0, :c1 and :c2.
    q.sql(inicio + marcadores(int(codigos.size())) + fim);
    for (int i = 0; i < codigos.size(); ++i) q.bind(QStringLiteral(":c%1").arg(i), codigos[i]);
    q.exec();
    QList<CodigoNome> lista;
    while (q.next()) lista.append({q.valor(0).toInt(), q.valor(1).toString()});
    return lista;
}

}  // namespace

QList<CodigoNome> gruposDosIngredientes(const QSqlDatabase& db, const QList<int>& ingredientes)
{
    // Without DISTINCT, ingredients 4 and 9 of the same group would list that group twice.
    return consultaComCodigos(db,
                              QStringLiteral("SELECT DISTINCT G.cdCodigo, G.nmNome FROM GrupoIngrediente G "
                                             "JOIN Ingrediente I ON I.cdCodigo = G.cdCodigo "
                                             "WHERE I.cdIngrediente IN ("),
                              QStringLiteral(") ORDER BY G.cdCodigo"), ingredientes);
}

QList<CodigoNome> ingredientesDosGrupos(const QSqlDatabase& db, const QList<int>& grupos)
{
    return consultaComCodigos(db,
                              QStringLiteral("SELECT cdIngrediente, dsIngrediente FROM Ingrediente "
                                             "WHERE cdCodigo IN ("),
                              QStringLiteral(") ORDER BY cdIngrediente"), grupos);
}

}  // namespace DAOSelecaoIngredientes

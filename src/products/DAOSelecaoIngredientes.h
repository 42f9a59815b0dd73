#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The conversions of the product window's ingredient grid between its two
// modes. The codes travel bound, one integer parameter each; an empty list
// is taken as the single code -1, which matches nothing.
namespace DAOSelecaoIngredientes {

struct CodigoNome {
    int codigo = 0;
    QString nome;
};
// The distinct groups (GrupoIngrediente) of the listed ingredients.
QList<CodigoNome> gruposDosIngredientes(const QSqlDatabase& db, const QList<int>& ingredientes);
// Every ingredient of the listed groups.
QList<CodigoNome> ingredientesDosGrupos(const QSqlDatabase& db, const QList<int>& grupos);

}  // namespace DAOSelecaoIngredientes

#pragma once
#include "domain/Ingrediente.h"

#include <QList>

class Consulta;

// Ingredients in table Ingrediente. Each operation runs one statement on the
// main connection and opens no transaction, so a caller's transaction holds
// it. Database failures raise ErroBanco with the database's message.
class TDaoIngrediente {
public:
    // Inserts the name and the group; the database gives the code (the
    // record's cdIngrediente is not written).
    static void SalvarIngrediente(const TIngrediente& ingrediente);
    // Rewrites the name and the group of the row of the record's code.
    static void AlterarIngrediente(const TIngrediente& ingrediente);
    static void ExcluirIngrediente(int cdIngrediente);
    // Never absent: without a row of that code, code 0, no name, group 0.
    static TIngrediente GetIngrediente(int cdIngrediente);
    // The ingredients of one group by name.
    static QList<TIngrediente> GetIngredientes(int cdGrupoIngrediente);

    // The ingredient of the current row of a statement that selects
    // cdIngrediente, dsIngrediente and cdCodigo.
    static TIngrediente daLinha(const Consulta& q);
};

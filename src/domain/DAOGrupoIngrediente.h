#pragma once
#include "domain/DOMGrupoIngrediente.h"

#include <QList>

// Ingredient groups in table GrupoIngrediente. Each operation runs one
// statement on the main connection and opens no transaction, so a caller's
// transaction holds it. Database failures raise ErroBanco with the
// database's message.
class TDaoGrupoIngrediente {
public:
    // Inserts the name and the maximum; the database gives the code (the
    // record's cdCodigo is not written).
    static void SalvarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente);
    // Rewrites the name and the maximum of the group of the record's code.
    static void AlterarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente);
    static void ExcluirGrupoIngrediente(int cdCodigo);
    // Every group in code order.
    static QList<TGrupoIngrediente> GetGrupoIngredientes();
};

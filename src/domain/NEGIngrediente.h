#pragma once
#include "domain/DAOIngrediente.h"

// The facade over TDaoIngrediente: each operation forwards to the one of the
// same name and raises a failure again as an Erro whose text starts with the
// operation's prefix ("Erro ao salvar ingrediente. Motivo: ", ...).
class TNegIngrediente {
public:
    static void SalvarIngrediente(const TIngrediente& ingrediente);
    static void AlterarIngrediente(const TIngrediente& ingrediente);
    // A database that still uses the ingredient refuses, under the prefix.
    static void ExcluirIngrediente(int cdIngrediente);
    static TIngrediente GetIngrediente(int cdIngrediente);
    static QList<TIngrediente> GetIngredientes(int cdGrupoIngrediente);
};

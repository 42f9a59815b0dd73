#pragma once
#include "domain/DAOGrupoIngrediente.h"

// The facade over TDaoGrupoIngrediente: each operation forwards to the one of
// the same name (the insert is SalvarGrupoIngrediente there) and raises a
// failure again as an Erro whose text starts with the operation's prefix.
// Four of the prefixes end in "Motivo" with no separator before the
// database's text.
class TNegGrupoIngrediente {
public:
    static void SalvaGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente);
    static void AlterarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente);
    // A database that still uses the group refuses, under the prefix.
    static void ExcluirGrupoIngrediente(int cdCodigo);
    static QList<TGrupoIngrediente> GetGrupoIngredientes();
};

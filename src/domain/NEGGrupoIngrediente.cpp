/*
 * Runs the ingredient-group operations of TDaoGrupoIngrediente inside repassaComMotivo, handing it
 * a message prefix and the call as a lambda. A failure therefore leaves here naming the operation
 * first and the cause after it.
 */
#include "domain/NEGGrupoIngrediente.h"

#include "domain/RepassaComMotivo.h"

void TNegGrupoIngrediente::SalvaGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente)
{
    repassaComMotivo(QStringLiteral("Erro ao incluir o grupo do ingrediente. Motivo"),
                     [&] { TDaoGrupoIngrediente::SalvarGrupoIngrediente(grupoIngrediente); });
}

void TNegGrupoIngrediente::AlterarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente)
{
    repassaComMotivo(QStringLiteral("Erro ao alterar o grupo do ingrediente. Motivo: "),
                     [&] { TDaoGrupoIngrediente::AlterarGrupoIngrediente(grupoIngrediente); });
}

void TNegGrupoIngrediente::ExcluirGrupoIngrediente(int cdCodigo)
{
    repassaComMotivo(QStringLiteral("Erro ao Excluir o grupo do ingrediente. Motivo"),
                     [&] { TDaoGrupoIngrediente::ExcluirGrupoIngrediente(cdCodigo); });
}

QList<TGrupoIngrediente> TNegGrupoIngrediente::GetGrupoIngredientes()
{
    // The list travels back as the wrapper's own result, so the lambda must keep its inner return.
    return repassaComMotivo(QStringLiteral("Erro obter uma lista de grupo dos ingredientes. Motivo"),
                            [] { return TDaoGrupoIngrediente::GetGrupoIngredientes(); });
}

/*
 * Puts the ingredient reads and writes of TDaoIngrediente behind repassaComMotivo, with one
 * message prefix per operation. The data access does the work; this layer changes only how a
 * failure reads.
 */
#include "domain/NEGIngrediente.h"

#include "domain/RepassaComMotivo.h"

void TNegIngrediente::SalvarIngrediente(const TIngrediente& ingrediente)
{
    repassaComMotivo(QStringLiteral("Erro ao salvar ingrediente. Motivo: "),
                     [&] { TDaoIngrediente::SalvarIngrediente(ingrediente); });
}

void TNegIngrediente::AlterarIngrediente(const TIngrediente& ingrediente)
{
    repassaComMotivo(QStringLiteral("Erro ao alterar ingrediente. Motivo: "),
                     [&] { TDaoIngrediente::AlterarIngrediente(ingrediente); });
}

void TNegIngrediente::ExcluirIngrediente(int cdIngrediente)
{
    repassaComMotivo(QStringLiteral("Erro ao excluir ingrediente. Motivo: "),
                     [&] { TDaoIngrediente::ExcluirIngrediente(cdIngrediente); });
}

TIngrediente TNegIngrediente::GetIngrediente(int cdIngrediente)
{
    // No check is made on the code here: what a code without a row gives is decided by
    // TDaoIngrediente.
    return repassaComMotivo(QStringLiteral("Erro ao buscar ingrediente. Motivo: "),
                            [&] { return TDaoIngrediente::GetIngrediente(cdIngrediente); });
}

QList<TIngrediente> TNegIngrediente::GetIngredientes(int cdGrupoIngrediente)
{
    // The plural in this prefix tells a failed list from a failed single load.
    return repassaComMotivo(QStringLiteral("Erro ao buscar ingredientes. Motivo: "),
                            [&] { return TDaoIngrediente::GetIngredientes(cdGrupoIngrediente); });
}

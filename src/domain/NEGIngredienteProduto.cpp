/*
 * Saves, deletes and lists a product's ingredients through TDaoIngredienteProduto, putting a
 * prefix before the text of a failure.
 */
#include "domain/NEGIngredienteProduto.h"

#include "domain/RepassaComMotivo.h"

void TNegIngredienteProduto::SalvaIngredienteProduto(const TIngredienteProduto& i)
{
    repassaComMotivo(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: "),
                     [&] { TDaoIngredienteProduto::SalvaIngredienteProduto(i); });
}

void TNegIngredienteProduto::ExcluiIngredientesProduto(int cdProduto)
{
    // A caller that follows this with saves needs its own transaction around both, or a failed
    // save leaves the deletion standing.
    repassaComMotivo(QStringLiteral("Erro ao excluir ingredientes do produto. Motivo: "),
                     [&] { TDaoIngredienteProduto::ExcluiIngredientesProduto(cdProduto); });
}

QList<TIngredienteProduto> TNegIngredienteProduto::GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente)
{
    return repassaComMotivo(QStringLiteral("Erro ao buscar ingrediente do produto. Motivo: "), [&] {
        return TDaoIngredienteProduto::GetIngredientesProduto(cdProduto, cdGrupoIngrediente);
    });
}

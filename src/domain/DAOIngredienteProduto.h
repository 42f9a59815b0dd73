#pragma once
#include "domain/IngredienteProduto.h"

#include <QList>

// The ingredients each product may take, in table IngredienteProduto. Each
// operation runs one statement on the main connection and opens no
// transaction: replacing a product's set (delete all, then save each) belongs
// in one transaction of the caller. Database failures raise ErroBanco with
// the database's message.
class TDaoIngredienteProduto {
public:
    // Links the product to the record's ingredient; the database gives the
    // link's code.
    static void SalvaIngredienteProduto(const TIngredienteProduto& i);
    static void ExcluiIngredientesProduto(int cdProduto);
    // The product's links by ingredient name, each with its ingredient read
    // in the same statement: of every group when cdGrupoIngrediente is 0 or
    // below, of that group only otherwise. A link whose ingredient no longer
    // exists is left out.
    static QList<TIngredienteProduto> GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente);
};

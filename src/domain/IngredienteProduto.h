#pragma once
#include "domain/Ingrediente.h"

// One ingredient a product may take (a row of IngredienteProduto).
// idIngrediente is the link's own code, idIngredienteProduto; the link holds
// its ingredient by value.
struct TIngredienteProduto {
    int idIngrediente = 0;
    int cdProduto = 0;
    TIngrediente Ingrediente;
};

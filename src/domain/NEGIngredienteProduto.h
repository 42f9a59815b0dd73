#pragma once
#include "domain/DAOIngredienteProduto.h"

// The facade over TDaoIngredienteProduto: each operation forwards to the one
// of the same name and raises a failure again as an Erro whose text starts
// with the operation's prefix ("Erro ao salvar ingrediente do produto.
// Motivo: ", ...). Like the data access it opens no transaction.
class TNegIngredienteProduto {
public:
    static void SalvaIngredienteProduto(const TIngredienteProduto& i);
    static void ExcluiIngredientesProduto(int cdProduto);
    static QList<TIngredienteProduto> GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente);
};

#pragma once
#include <QSqlDatabase>

// viewMontagemProdutos: one row per component of a composed or manufactured
// product, the composition row (Formula) joined with the component's own
// product row. cdProduto is the product made, cdProdFormula the component;
// codigoBarras is the component's bar code (cdFabricante); vlItemVarejo and
// vlItemAtacado are the component's unit prices. Plain SQL, the same on both
// engines.
namespace ViewMontagemProdutos {

// Creates the view when it is missing and both of its tables exist. The
// caller holds the transaction.
void cria(const QSqlDatabase& db);
// Whether creating it is called for: the tables are there, the view is not.
bool falta(const QSqlDatabase& db);

}  // namespace ViewMontagemProdutos

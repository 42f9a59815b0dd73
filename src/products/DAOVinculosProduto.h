#pragma once
#include "platform/Moeda.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// What ties a product to other registrations: its branch prices
// (iteFilialProduto), its customer types (Produto_TipoCli), the branches it
// was synchronised with, and the reference of its photo. Stateless; each
// takes the connection it runs on; writes join the caller's transaction.
// Database failures raise ErroBanco with the database's message.
namespace TDAOVinculosProduto {

// The branch codes of the product's price rows, in branch order.
QList<int> filiais(const QSqlDatabase& db, int cdProduto);
void insereFilial(const QSqlDatabase& db, int cdFilial, int cdProduto, const Moeda& preco, const Moeda& atacado);
// Removes the product's price row of every person of kind branch.
void removeFiliais(const QSqlDatabase& db, int cdProduto);

// The customer-type codes linked to the product, in code order.
QList<int> tiposCliente(const QSqlDatabase& db, int cdProduto);
// Replaces the product's links by one per code. The product's row is locked
// first, so two workstations replacing the same links run one after the
// other and the later one's list is what stays.
void substituiTiposCliente(const QSqlDatabase& db, int cdProduto, const QList<int>& tipos);

// The names of the branches synchronised with the product, by name.
QStringList filiaisSincronizadas(const QSqlDatabase& db, int cdProduto);

// Produto.dsCaminho; empty when the product has none or does not exist.
QString caminhoFoto(const QSqlDatabase& db, int cdProduto);

}  // namespace TDAOVinculosProduto

#pragma once
#include <QSqlDatabase>

// The stock search the shop's other programs call on a PostgreSQL shop
// database: SP_CON_ESTOQUE_GARVEN(dsativo, atacadovarejo, opcao, cdproduto,
// nmproduto, dsreferencia, nmgrupo, nmproduto2, c_barras, cdcodigodic,
// lancamento, pessoa), every argument optional. Its columns differ between
// the general layout and the one of the installation whose customer
// identifier (Configuracao.campo_19) is "GARVEN", chosen at each call, so it
// answers a cursor named "sp_con_estoque_garven": within one transaction,
//     SELECT SP_CON_ESTOQUE_GARVEN(...); FETCH ALL IN sp_con_estoque_garven;
// Nothing in this program calls it.
namespace ConsultaEstoque {

// Creates or replaces the function. PostgreSQL only, once the product tables
// exist; on SQLite (no stored code) and before those tables it does nothing.
void cria(const QSqlDatabase& db);

}  // namespace ConsultaEstoque

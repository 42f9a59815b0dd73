#pragma once
#include <QSqlDatabase>
#include <QString>

// Manufacture of a product made from its formula (Produto.tipoComposicao 1,
// active), or its reversal, written as a stock document of its own: a Lancto
// (cdTipo 22, status "V") numbered from Sequencial.nrFabRacao, one IteLcto
// row for the product (line 0, -Qtd when made) and one per formula component
// (lines 1, 2, ... by component name, the quantity consumed), every row
// carrying nrPedido in dsServico and the item's stock before its move in
// CONV_QTD. Stocks move by Qtd and by what it consumes, each new figure
// rounded to three decimals (a stock never counted moves from zero); the
// product's purchase cost becomes its formula's cost, reversal or not.
// estornarFabricacao writes the opposite document. The document belongs to
// the logged-in user (gCodigoUsuario) and is dated with the workstation's day
// (RelogioEstacao).
//
// Any other product (missing, inactive, not manufactured) is left alone: no
// number is taken and nothing is written.
//
// It runs inside the caller's transaction and opens none: a call without one
// is a programming error (std::logic_error) and writes nothing, since a
// failure half-way would leave a number taken and stocks half moved. A
// database failure while reading the product reaches the caller unchanged;
// any failure after that raises Erro "Erro ao fabricar produto. Motivo: "
// followed by its text, and the caller's rollback undoes everything.
void FabricaProduto(int cdProduto, double Qtd, bool estornarFabricacao, const QString& nrPedido);

// The same on a connection of the caller's choice, inside that connection's
// transaction; FabricaProduto runs on DModulo->Conexao.
void FabricaProdutoEm(const QSqlDatabase& db, int cdProduto, double Qtd, bool estornarFabricacao,
                      const QString& nrPedido);

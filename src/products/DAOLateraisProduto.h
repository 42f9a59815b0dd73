#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

// The records a product save writes beside the product row: its additional
// codes, its FCI control code, the history of its fiscal description, and
// the sale-by-factor fields of one customer. Stateless; every statement runs
// on the connection given, inside the transaction the window holds there.
// Database failures are raised.
namespace TDAOLateraisProduto {

// Widest additional code the table keeps.
inline constexpr int kLarguraCodigoAdicional = 20;

// A new product's codes: each non-empty cell, its first 20 characters.
void insereCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas);
// An altered product's codes: the stored ones deleted, then each cell that is
// not blank once trimmed, its first 20 characters as typed.
void substituiCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas);

// The product's FCI row takes codigoFCI exactly as given: inserted when the
// product has none, else updated when it differs, the stored code moving to
// cdControleFCIOLD; an equal code writes nothing.
void SalvarFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto);
// Whether the stored code differs from codigoFCI.
bool FCIAlterado(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto);
// Each answers whether a row was written.
bool InserirFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto);
bool AlterarFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto);

// The period of descricaoAnterior ending the day before hoje (the server's
// date): it starts the day after the product's latest period, or on
// 14/07/2011 without one. A period already ending that day (the description
// changed earlier today) takes descricaoAnterior instead.
void GravarHistoricoDescricaoSped(const QSqlDatabase& db, int cdProduto, const QString& descricaoAnterior,
                                  const QDate& hoje);

// Produto.Fator_Compra and the group's vlFator, by the product's code.
struct FatorProduto {
    bool existe = false;
    QString fatorCompra;
    double multiplicador = 0;
};
FatorProduto fatorProduto(const QSqlDatabase& db, int cdProduto);

// The factor save's update: the purchase factor as typed, the sale factor in
// nrPeso, both prices the factor price.
void gravaFatorMultiplicador(const QSqlDatabase& db, int cdProduto, const QString& fatorCompra, double fatorVenda,
                             const Moeda& precoFator);

}  // namespace TDAOLateraisProduto

#pragma once
#include "platform/Tabela.h"

// Shorthands for the kinds of column that recur across the shop's tables, so
// that every table stores the same thing the same way.
namespace ColLoja {

// Names in the descriptors are plain ASCII.
inline QString s(const char* t) { return QString::fromLatin1(t); }

// Quantities and percentages: exact decimals, so that ROUND(x, 3) and the sums
// of the reports behave the same on both engines (PostgreSQL has no ROUND of
// a double with a number of places).
inline Coluna quantidade(const QString& n, bool obrig = false, const QString& padrao = {})
{
    return Col::decimal(n, 18, 6, obrig, padrao);
}
inline Coluna percentual(const QString& n, bool obrig = false, const QString& padrao = {})
{
    return Col::decimal(n, 18, 6, obrig, padrao);
}
// A one-letter flag or status ('S'/'N', 'C'/'D', ...).
inline Coluna letra(const QString& n, bool obrig = false, const QString& padrao = {})
{
    return Col::texto(n, 1, obrig, padrao);
}
// A document number as the sale and cash tables keep it ("000123", "0000123-B").
inline Coluna documento(const QString& n, bool obrig = false) { return Col::texto(n, 20, obrig); }
inline Coluna uf(const QString& n, bool obrig = false) { return Col::texto(n, 2, obrig); }
// Municipality codes are digits kept as text in every table, so that joins and
// the neighbourhood's foreign key to Municipio work on PostgreSQL.
inline Coluna municipio(const QString& n, bool obrig = false) { return Col::texto(n, 10, obrig); }
// A bit that starts as 0 on a new row.
inline Coluna bit0(const QString& n) { return Col::bit(n, false, QStringLiteral("0")); }

inline Indice indice(const QString& nome, const QStringList& colunas) { return Indice{nome, colunas, false}; }
inline Indice unico(const QString& nome, const QStringList& colunas) { return Indice{nome, colunas, true}; }

}  // namespace ColLoja

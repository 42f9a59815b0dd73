#pragma once
#include "platform/Moeda.h"

#include <QString>

// What the product facade's calculation files share (defined in
// NEGProdutoCalculos.cpp).
namespace RegrasPreco {

// The customer identifier, upper-cased; "-1" reads it from the configuration.
QString empresa(const QString& nmEmpresa);
// The tax regime; "-1" reads it from the configuration.
QString regime(const QString& regimeTributario);
// Whether the characters 2 to 4 of a tax situation code are "500" (taxed
// before, by substitution).
bool cst500(const QString& cst);
// A ratio kept to four decimals as a percentage: exactly that percentage
// rounded to two decimals.
double percentualArredondado(Moeda razao);

}  // namespace RegrasPreco

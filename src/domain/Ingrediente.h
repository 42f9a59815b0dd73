#pragma once
#include <QString>

// An ingredient a product may carry and an attendant may choose for an order
// line (a row of Ingrediente). cdCodigo is its ingredient group. A plain
// value: a new one, like a code without a row, is code 0, no name, group 0.
struct TIngrediente {
    QString dsIngrediente;
    int cdIngrediente = 0;
    int cdCodigo = 0;
};

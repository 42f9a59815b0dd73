#pragma once
#include <QList>
#include <QString>

// One component line of a manufactured or composed product's formula. A
// line without a name is a free line: writers stop at the first one.
struct TIngredientes {
    int cdproduto = 0;     // the component product
    QString nmProduto;
    QString dsReferencia;  // the component's maker reference
    double quantidade = 0.0;  // of the component in one unit of the product

    bool livre() const { return nmProduto.isEmpty(); }
};

// The components of a product, in the order they were loaded. It starts
// empty and holds as many lines as the product has components.
class TFormula {
public:
    QList<TIngredientes> listaIngredientes;
};

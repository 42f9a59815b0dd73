#pragma once
#include "domain/Produto.h"

#include <vector>

// A product customers bought together with a given one. The inherited
// cdProduto, descricao, vlPreco and vlAtacado carry its code, name and the
// retail and wholesale prices it sells at today (the promotion price while
// a promotion is on).
class TProdutoVendidoJunto : public TDOMProduto {
public:
    int nrVezes_primario = 0;          // documents holding the given product
    double frequencia = 0.0;           // nrVezes_comprados_juntos / nrVezes_primario
    int nrVezes_comprados_juntos = 0;  // documents holding both
};
using ListaProdutosVendidosJunto = std::vector<TProdutoVendidoJunto>;

#pragma once
#include "platform/Moeda.h"

#include <QString>

// A side item chosen for a line whose product is composed with side items
// (IteAcompanhamento), a plain value.
struct TIteAcompanhamento {
    QString observacao;  // 200 characters are stored
    Moeda vlValor;       // the side item's price
    int cdProdAcomp = 0; // the side item's product
    int cdIteLcto = 0;   // the line it belongs to
    int cdProduto = 0;   // that line's product
    double nrQtd = 0;
    QString nrOrcamento;
};

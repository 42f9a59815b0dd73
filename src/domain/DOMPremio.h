#pragma once
#include "domain/DOMTipoPremio.h"
#include "domain/Produto.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// A loyalty prize (a row of Premio): what a customer takes for nrPontos
// points while the day lies between dtInicial and dtFinal. A plain value
// that owns its type and product; an absent one is empty. A new prize is all
// zero and empty.
struct TPremio {
    int idPremio = 0;
    QString dsPremio;
    int nrPontos = 0;
    Moeda vlValor;                       // the value, or the percentage of a "%" prize
    QDate dtInicial;                     // whole days
    QDate dtFinal;
    std::optional<TTipoPremio> tipo;
    std::optional<TDOMProduto> produto;  // the product given as the prize
};

using ListaPremios = std::vector<TPremio>;

// The description of the points-reset prize: using it starts a new points
// period. The shop database compares it ignoring case.
inline QString dsPremioZerarPontuacao() { return QStringLiteral("ZERAR PONTUAÇÃO"); }

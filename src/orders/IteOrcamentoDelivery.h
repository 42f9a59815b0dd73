#pragma once
#include "domain/Ingrediente.h"
#include "platform/Moeda.h"

#include <QList>
#include <QString>

// One order line (IteOrcamento), a plain value. vlDesconto holds the gross
// unit price as entered, vlPreco the net one after the order's percentage
// discount: vlDesconto is a price, not a discount, whatever its name says.
struct TIteOrcamentoDelivery {
    QString observacao;             // note for the kitchen; 200 characters are stored
    Moeda vlDesconto;               // gross unit price
    int cdTipoEmbalagem = 0;        // packaging type; below 1 none
    Moeda vlPreco;                  // net unit price
    int cdIteLcto = 0;              // the line number within the order
    int cdProduto = 0;
    bool impresso = false;          // gone out on a kitchen or bar ticket
    QString dsSituacao;             // SituacaoItem
    double nrQtd = 0;               // a weight for weighed products
    QString nrOrcamento;
    bool deletouServico = false;    // not stored: the attendant removed the service-fee line
    // Only each ingredient's code is stored.
    QList<TIngrediente> listaIngredientesSelecionados;

    // The line's amounts, quantity times the unit price, kept exact.
    Moeda valorBruto() const { return vlDesconto.vezes(Moeda::deDouble(nrQtd)); }
    Moeda valorLiquido() const { return vlPreco.vezes(Moeda::deDouble(nrQtd)); }
};

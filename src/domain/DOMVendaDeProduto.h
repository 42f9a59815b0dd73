#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <vector>

// One past sale of a product to a customer, as the sales suggestions show it.
struct TVendaDeProduto {
    QString descricaoProduto;
    int codigoProduto = 0;
    Moeda precoVenda;        // unit price of the sale
    QDate dataLancamento;    // issue date of the sale document
    QString lancamento;      // the sale document's number
    double quantidadeVendida = 0.0;
};
using ListaVendasDeProduto = std::vector<TVendaDeProduto>;

#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// One line of an order as the analytic orders report prints it: the order's
// header, customer, courier, table and delivery window repeated on each of
// its lines. The delivery window shows the order to the report of cash/; the
// report looks up each line's side items itself. Texts the database left NULL
// are empty.
struct TLinhaRelatorioPedido {
    // the order
    int nrOrcamento = 0;
    QString dsLancamento_1;     // the sale document; empty while unpaid
    double nrDesconto = 0;      // percent
    Moeda vlValor;
    Moeda vlServico;
    Moeda vlTaxaEntrega;
    QDate dtEmissao;
    QDateTime dtEntregaPrevista;
    int idHoraEntrega = -1;     // the delivery window; -1 when the order has none
    QTime hrInicial;            // its start and end; invalid without one
    QTime hrFinal;
    // the customer
    int cdPessoa = 0;
    QString nmPessoa;
    QString Tels;               // the customer's phones joined by ", "
    // the line
    int cdIteLcto = 0;
    int cdProduto = 0;
    QString nmProduto;
    QString dsTipoEmbalagem;
    double nrQtd = 0;
    Moeda vlPreco;              // the net unit price
    QString observacao;         // "Obs: " and the line's note
    // who and where
    QString nmFuncionario;      // the courier
    QString garcon;             // the employee who took the order
    QString dsMesa;             // empty for an order without a table
    QString nrComanda;          // empty without a comanda
};

#pragma once
#include "platform/Moeda.h"

#include <QString>
#include <QStringList>

struct TPagamentoPedido;
struct TPedidoRecibo;

// The middle of the customer's receipt (ImprimePedidoCliente): its lines,
// how it is paid and its totals. Each call appends its lines to t; m is the
// installation's margin.
namespace ReciboCliente {

using Linhas = QStringList;

// A quantity as the receipts print it, not padded: a whole one without
// decimals, a fractional one with the configured quantity decimals; with
// inteira (QUILMARETO) rounded to a whole number.
QString quantidade(Moeda qtd, bool inteira);

// The lines' heading and the order's lines, the service-fee product's left
// out; answers the items value, the sum of the line totals as printed.
Moeda itens(Linhas& t, const TPedidoRecibo& p, int cdServico, const QString& m);
// The payment block and the totals, each closed by a separator.
void pagamentoETotais(Linhas& t, const TPedidoRecibo& p, const TPagamentoPedido* pagamento, Moeda itens,
                      const QString& m);

}  // namespace ReciboCliente

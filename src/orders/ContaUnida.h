#pragma once
#include <QString>
#include <QStringList>

struct TPagamentoPedido;

// The joined bill of a table's open comandas as text of 41 columns (lines
// joined by CR LF, no margin, no cut command): the store's heading with the
// table, the orders and comandas, the minutes at the table and the opening
// date and time of the earliest of them; each order's lines with their side
// items; how it is paid; the items value, the discount and the total; then
// thirteen empty lines.
//
// orcamentos and comandas are the orders' and the comandas' numbers as the
// caller shows them, in the same order; they are printed joined by commas.
// The heading needs one listed order with a progress row: without any, the
// bill starts at its first line. The minutes at the table run to the
// server's clock. pagamento is the payment of the sale being settled, or
// nullptr. Database failures reach the caller.
QString TextoContaUnida(const QStringList& orcamentos, const QStringList& comandas, const TPagamentoPedido* pagamento);

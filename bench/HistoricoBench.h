#pragma once
#include <QDate>
#include <QSqlDatabase>

// Three years of a busy shop on top of DadosBench's: 100,000 delivery,
// counter and table orders of five lines each, every one settled into its
// sale document, lines, instalment, receipt and cash entries (one per kind
// of payment); each day's counter sales at the fiscal printer, the supply
// and the two withdrawals of each operator with their documents and safe
// movements, and the day's closing of each operator with the safe's carried
// balances. Saturdays are the busiest (about 250 orders and 400 cash
// entries); about 300,000 cash entries in all. Rows are made by the database
// from a counter over a calendar, the same statements on both engines.
namespace HistoricoBench {

// The days of the history, all before `ultimo`'s next day.
inline constexpr int kDias = 1095;

// The operators who take and settle the orders, the courier, the waiter and
// the card company of the card payments.
inline constexpr int kOperadorMaria = 901;
inline constexpr int kOperadorJoao = 902;

// Makes the history ending on `ultimo`, in one transaction, on top of
// DadosBench's shop: customers 1001 on (`clientes` of them), products 1 on
// (`produtos`); its orders are numbered after the shop's delivery orders.
void gera(const QSqlDatabase& db, int clientes, int produtos, const QDate& ultimo);

// Orders primeiro to ultimo, with their lines and their column
// dsLancamento_1 set, settled as the delivery panel settles them: the sale
// document, its lines, the instalment paid at once, the receipt (numbered
// as the order) and one cash entry per kind of payment, each carrying the
// receipt's number; paid by the order number's last digit in cash, by
// card, both, or by a cheque and cash.
void vendas(const QSqlDatabase& db, int primeiro, int ultimo);

}  // namespace HistoricoBench

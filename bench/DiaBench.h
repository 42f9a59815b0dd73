#pragma once
#include <QDate>
#include <QSqlDatabase>

// The current day of the bench's shop, on top of the history that ends the
// day before: a Saturday's 250 orders, 40 tables open with two comandas
// each, and the orders of the evening still open or out for delivery. Made
// once a day and kept between runs: a mark row names the day and the orders
// it made, and a run on another day puts that day's rows away first.
namespace DiaBench {

inline constexpr int kPedidos = 250;
inline constexpr int kMesas = 40;
inline constexpr int kPrimeiraMesa = 101;  // tables 101 to 140, each with its comandas
inline constexpr int kComandasPorMesa = 2;
inline constexpr int kLinhasPorComanda = 4;
inline constexpr int kLinhasPorPedido = 5;  // of the delivery and counter orders

// Of today's orders, in number order: the comandas first (table 101's two,
// then 102's...), then delivery and counter orders, of which the first
// kVendidos are settled and the rest open, every other delivery one out for
// delivery with its courier.
inline constexpr int kPedidosComanda = kMesas * kComandasPorMesa;
inline constexpr int kVendidos = 120;

// Makes today's rows unless the database holds them already. Customers are
// 1001 on (`clientes` of them), products 1 on (`produtos`).
void prepara(const QSqlDatabase& db, const QDate& hoje, int clientes, int produtos);

// The numbers of today's first and last orders, as prepara left them (other
// figures add orders of their own above them).
int primeiroPedido(const QSqlDatabase& db);
int ultimoPedido(const QSqlDatabase& db);

}  // namespace DiaBench

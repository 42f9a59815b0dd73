#pragma once
#include "platform/Conexao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The benchmark's shop: a database of its own on each engine, upgraded as the
// program leaves it, with a Saturday-evening shop's files: tens of thousands
// of customers with addresses and phones, a catalogue with promotions and
// ingredients, a few users, couriers, and the delivery orders of months.
namespace DadosBench {

struct Tamanho {
    int clientes = 100000;
    int produtos = 2000;
    int pedidos = 100000;  // confirmed delivery orders, kPedidosPorDia a day
};

// The delivery orders: kPedidosPorDia on each day from the first of the year
// 2026, so the dispatcher's day kDiaEntregas holds that many among them all.
constexpr int kPedidosPorDia = 400;
inline const QDate kDiaEntregas = QDate(2026, 1, 10);

// Rows are made by the database itself from a counter, one statement per
// table: the same SQL on both engines, and seconds instead of minutes. The
// prefix "WITH RECURSIVE n(i) ..." of a statement reading i from n, 1 to `ate`.
QString contador(int ate);

inline const QString kSenhaADM = QStringLiteral("bench-adm");

// Where the shop is kept between runs: the SQLite file "vesk.db" in
// `pasta`, or the database "vesk_bench" on the server `servidor` names.
DescricaoConexao descricao(Motor motor, const QString& pasta, const DescricaoConexao& servidor);

// An empty database there (a kept one is dropped first).
DescricaoConexao criaBanco(Motor motor, const QString& pasta, const DescricaoConexao& servidor);

// The new shop (ADM with kSenhaADM), the start-up upgrade, then the rows.
void povoa(const QSqlDatabase& db, const Tamanho& t);

// What a complete shop of this size and generator holds; marca() writes it
// last, so a database whose generation stopped half-way is made again.
QString assinatura(const Tamanho& t);
bool guardado(const DescricaoConexao& d, const QString& assinatura);
void marca(const QSqlDatabase& db, const QString& assinatura);

// "ConfSQL.ini" in the program folder, so that the program's own start-up
// finds this database.
void gravaConfSql(const DescricaoConexao& d);

}  // namespace DadosBench

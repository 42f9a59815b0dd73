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

inline const QString kSenhaADM = QStringLiteral("bench-adm");

// An empty database: a SQLite file in `pasta`, or the database "vesk_bench"
// (dropped and created again) on the server `servidor` names.
DescricaoConexao criaBanco(Motor motor, const QString& pasta, const DescricaoConexao& servidor);

// The new shop (ADM with kSenhaADM), the start-up upgrade, then the rows.
void povoa(const QSqlDatabase& db, const Tamanho& t);

// "ConfSQL.ini" in the program folder, so that the program's own start-up
// finds this database.
void gravaConfSql(const DescricaoConexao& d);

}  // namespace DadosBench

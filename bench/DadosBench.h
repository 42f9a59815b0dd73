#pragma once
#include "platform/Conexao.h"

#include <QSqlDatabase>
#include <QString>

// The benchmark's shop: a database of its own on each engine, upgraded as the
// program leaves it, with a Saturday-evening shop's files: tens of thousands
// of customers with addresses and phones, a catalogue with promotions and
// ingredients, a few users.
namespace DadosBench {

struct Tamanho {
    int clientes = 100000;
    int produtos = 2000;
};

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

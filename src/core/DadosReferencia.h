#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// The reference rows that every neighbourhood, customer address and order
// needs and a new shop's database lacks: the country's 27 states, its
// municipalities with their seven-digit IBGE codes, and region 1, which order
// entry writes for a customer registered on the spot. The municipalities come
// from a data file compiled into the program (src/core/dados/municipios.tsv).
namespace DadosReferencia {

struct Municipio {
    QString uf;      // "SE"
    QString codigo;  // "2800308"
    QString nome;    // "Aracaju", with its accents
};

// Every municipality of the data file, in its order (by state, then code).
// A damaged file is a programming error (std::logic_error).
const QVector<Municipio>& municipios();

// Writes the states and municipalities, and region 1 "GERAL" when Regiao is
// empty, inside the caller's transaction on db. Raises ErroBanco when a row
// is refused (one already there, say).
void grava(const QSqlDatabase& db);

// The start-up step of a database made before the shop's reference rows were
// written at its creation: when Estado is empty, grava() in a transaction of
// its own (a second workstation starting at once waits, then finds it done).
// Answers whether it wrote them.
bool completaSeFaltam(const QSqlDatabase& db);

}  // namespace DadosReferencia

#pragma once
#include "platform/Tabela.h"

#include <QVector>
#include <optional>

class Consulta;

// The logical type of each column of a query's result, told the same for the
// same table column on both engines: PostgreSQL names each field's type and a
// numeric's scale; SQLite gives only the type the table declares (the DDL
// Ddl renders), read from the prepared statement. A column of a table comes
// back as its descriptor declared it, but for Identidade (Inteiro), Bit
// (Inteiro: both are SMALLINT) and Texto. A SQLite column that is an
// expression has no declared type: nothing (the caller goes by each value).
namespace TiposConsulta {

// The columns of q, which has been run.
QVector<std::optional<TipoColuna>> colunas(Consulta& q);

}  // namespace TiposConsulta

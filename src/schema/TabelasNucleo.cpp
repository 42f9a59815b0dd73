#include "schema/Tabelas.h"

QVector<Tabela> tabelasNucleo()
{
    return {};
}

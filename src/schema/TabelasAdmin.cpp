#include "schema/Tabelas.h"

QVector<Tabela> tabelasAdmin()
{
    return {};
}

#include "schema/Tabelas.h"

QVector<Tabela> tabelasPedidos()
{
    return {};
}

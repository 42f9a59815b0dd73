#include "schema/Tabelas.h"

QVector<Tabela> tabelasProdutos()
{
    return {};
}

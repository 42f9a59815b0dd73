#include "schema/Tabelas.h"

QVector<Tabela> tabelasDominio()
{
    return {};
}

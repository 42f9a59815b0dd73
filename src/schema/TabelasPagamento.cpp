#include "schema/Tabelas.h"

QVector<Tabela> tabelasPagamento()
{
    return {};
}

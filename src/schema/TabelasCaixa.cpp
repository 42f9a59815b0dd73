#include "schema/Tabelas.h"

QVector<Tabela> tabelasCaixa()
{
    return {};
}

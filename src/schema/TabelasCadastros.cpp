#include "schema/Tabelas.h"

QVector<Tabela> tabelasCadastros()
{
    return {};
}

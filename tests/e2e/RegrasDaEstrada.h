#pragma once
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>

// The rules every state of the order road keeps, whatever ran and died in
// it, read on the connection given: each broken one as "rule: the rows that
// break it". Tables from `primeiraMesa` on are the workstations'; each
// product starts at its figure in `estoqueInicial` (a product left out of it
// breaks the stock rule).
struct RegrasDaEstrada {
    int primeiraMesa = 1;
    QMap<int, double> estoqueInicial;

    QStringList quebradas(const QSqlDatabase& c) const;
};

#pragma once
#include "platform/Tabela.h"

#include <QVector>

// The tables of the shop database, one function per subsystem that lays them
// out. The six tables the start-up upgrade creates are not here.
QVector<Tabela> tabelasNucleo();      // core: audit trail, executables, messages, ...
QVector<Tabela> tabelasDominio();     // price history, product replication, banks, fiscal references, ...
QVector<Tabela> tabelasPedidos();     // orders, sales, cash entries of sales, tables, pizzas
QVector<Tabela> tabelasPagamento();   // cards, cheques, accounts, charge types
QVector<Tabela> tabelasCaixa();       // the safe's movements and the daily closings
QVector<Tabela> tabelasAdmin();       // users, permissions, configuration, accountant
QVector<Tabela> tabelasCadastros();   // persons, customers, suppliers, employees, groups, units, regions
QVector<Tabela> tabelasProdutos();    // products, their side tables and fiscal references

#pragma once
#include "platform/Tabela.h"

#include <QVector>

// The tables of the shop database, one function per subsystem that lays them
// out. The six tables the start-up upgrade creates are not here.
QVector<Tabela> tabelasNucleo();      // core: audit trail, executables, messages, ...
QVector<Tabela> tabelasDominio();     // persons, addresses, products' reference tables, ...
QVector<Tabela> tabelasPedidos();     // orders, sales, cash entries of sales, tables, pizzas
QVector<Tabela> tabelasPagamento();   // payment and settlement
QVector<Tabela> tabelasCaixa();       // cash register and reports
QVector<Tabela> tabelasAdmin();       // users, permissions, configuration
QVector<Tabela> tabelasCadastros();   // registration forms
QVector<Tabela> tabelasProdutos();    // products and fiscal data

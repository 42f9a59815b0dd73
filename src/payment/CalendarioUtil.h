#pragma once
#include <QDate>
#include <QList>

// The national calendar the card and store instalments fall due by. Unlike
// EhFeriadoFixo (core), it knows the holidays that move with Easter.

// The twelve national holidays of a year: the eight fixed ones, then Good
// Friday, Carnival Tuesday, Carnival Monday and Corpus Christi.
QList<QDate> FeriadosDoAno(int ano);
bool EhFeriado(const QDate& data);
// Not a Saturday, not a Sunday, not a national holiday.
bool EhDiaUtil(const QDate& data);

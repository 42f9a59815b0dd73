/*
 * Decides whether a date is a business day by testing its weekday first and then seeking it in the
 * holiday list of its own year, which is rebuilt at each call from fixed dates and offsets from
 * Easter.
 */
#include "payment/CalendarioUtil.h"

namespace {

// The anonymous Gregorian computus (Meeus–Jones–Butcher).
QDate domingoDePascoa(int ano)
{
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

}  // namespace

QList<QDate> FeriadosDoAno(int ano)
{
    // In 2024 Easter falls on 31 March, so the four offsets give 29 March, 13 February, 12
    // February and 30 May.
    const QDate pascoa = domingoDePascoa(ano);
    return {
        QDate(ano, 1, 1),   QDate(ano, 4, 21),  QDate(ano, 5, 1),   QDate(ano, 9, 7),
        QDate(ano, 10, 12), QDate(ano, 11, 2),  QDate(ano, 11, 15), QDate(ano, 12, 25),
        pascoa.addDays(-2), pascoa.addDays(-47), pascoa.addDays(-48), pascoa.addDays(60),
    };
}

bool EhFeriado(const QDate& data)
{
    return data.isValid() && FeriadosDoAno(data.year()).contains(data);
}

bool EhDiaUtil(const QDate& data)
{
    // An invalid date has weekday 0 and is no holiday, so it passes as a business day and ends a
    // search that moves forward day by day.
    const int diaSemana = data.dayOfWeek();  // Monday 1 .. Sunday 7
    return diaSemana != 6 && diaSemana != 7 && !EhFeriado(data);
}

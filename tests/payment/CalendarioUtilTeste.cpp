/*
 * Checks the national holiday list and the working-day test that must refuse those dates.
 * FeriadosDoAno returns twelve dates in a fixed order: eight fixed holidays at indexes 0 to 7,
 * then four that move with Easter at 8 to 11. The tests read the list by index, so reordering it
 * fails them even when the dates are right.
 */
#include "payment/CalendarioUtil.h"

#include <gtest/gtest.h>

TEST(CalendarioUtil, FeriadosMoveisPelaPascoa)
{
    // Easter 2024 falls on 31 March: Good Friday is 2 days before it, Carnival Tuesday 47 before
    // (13 February), Carnival Monday 48 before and Corpus Christi 60 after (30 May).
    const struct {
        int ano;
        QDate sextaSanta, carnavalTerca, carnavalSegunda, corpusChristi;
    } casos[] = {
        {2024, QDate(2024, 3, 29), QDate(2024, 2, 13), QDate(2024, 2, 12), QDate(2024, 5, 30)},
        {2025, QDate(2025, 4, 18), QDate(2025, 3, 4), QDate(2025, 3, 3), QDate(2025, 6, 19)},
        // Easter on 22 March and on 25 April, the computus's two extremes
        {1818, QDate(1818, 3, 20), QDate(1818, 2, 3), QDate(1818, 2, 2), QDate(1818, 5, 21)},
        {2038, QDate(2038, 4, 23), QDate(2038, 3, 9), QDate(2038, 3, 8), QDate(2038, 6, 24)},
    };
    for (const auto& c : casos) {
        const QList<QDate> f = FeriadosDoAno(c.ano);
        // ASSERT ends the test here on a short list, before f[8] to f[11] would index past its
        // end.
        ASSERT_EQ(f.size(), 12) << c.ano;
        EXPECT_EQ(f[8], c.sextaSanta) << c.ano;
        EXPECT_EQ(f[9], c.carnavalTerca) << c.ano;
        EXPECT_EQ(f[10], c.carnavalSegunda) << c.ano;
        EXPECT_EQ(f[11], c.corpusChristi) << c.ano;
        for (const QDate& d : f) EXPECT_TRUE(EhFeriado(d)) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalendarioUtil, FeriadosFixosNaOrdem)
{
    const QList<QDate> f = FeriadosDoAno(2025);
    const QList<QDate> fixos = {QDate(2025, 1, 1),   QDate(2025, 4, 21), QDate(2025, 5, 1),
                                QDate(2025, 9, 7),   QDate(2025, 10, 12), QDate(2025, 11, 2),
                                QDate(2025, 11, 15), QDate(2025, 12, 25)};
    EXPECT_EQ(f.mid(0, 8), fixos);
    EXPECT_FALSE(EhFeriado(QDate(2025, 11, 20)));  // not national
    // A null date must answer false and not match anything in the list.
    EXPECT_FALSE(EhFeriado(QDate()));
}

TEST(CalendarioUtil, DiaUtil)
{
    EXPECT_FALSE(EhDiaUtil(QDate(2024, 12, 25)));  // Wednesday, Christmas
    EXPECT_TRUE(EhDiaUtil(QDate(2024, 12, 26)));
    EXPECT_FALSE(EhDiaUtil(QDate(2025, 3, 1)));   // Saturday
    EXPECT_FALSE(EhDiaUtil(QDate(2025, 3, 2)));   // Sunday
    EXPECT_FALSE(EhDiaUtil(QDate(2025, 3, 3)));   // Carnival Monday
    EXPECT_FALSE(EhDiaUtil(QDate(2025, 3, 4)));   // Carnival Tuesday
    EXPECT_TRUE(EhDiaUtil(QDate(2025, 3, 5)));    // Ash Wednesday works
}

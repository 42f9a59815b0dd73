/*
 * Checks the reading and writing of dates in two separate worlds: what a user types or sees, in
 * day, month, year order, and what the databases return, in year, month, day order. Unreadable
 * input gives an invalid date, not an exception. The last test compares the database reader with
 * Qt's own parser, which serves as the reference.
 */
#include "platform/Datas.h"

#include <gtest/gtest.h>

TEST(Datas, TextoDigitadoEhDiaMesAno)
{
    EXPECT_EQ(Datas::deTexto(QStringLiteral("05/04/2023")), QDate(2023, 4, 5));
    EXPECT_EQ(Datas::deTexto(QStringLiteral("5/4/2023")), QDate(2023, 4, 5));
    // Two-digit years are placed in a century: 99 becomes 1999 while 25 becomes 2025.
    EXPECT_EQ(Datas::deTexto(QStringLiteral("31/12/99")), QDate(1999, 12, 31));
    EXPECT_EQ(Datas::deTexto(QStringLiteral("01/01/25")), QDate(2025, 1, 1));
    EXPECT_FALSE(Datas::deTexto(QStringLiteral("31/02/2023")).isValid());
    // An input mask left blank counts as no date.
    EXPECT_FALSE(Datas::deTexto(QStringLiteral("  /  /    ")).isValid());
    EXPECT_FALSE(Datas::deTexto(QStringLiteral("2023-04-05")).isValid());
}

TEST(Datas, FormatosDeTela)
{
    EXPECT_EQ(Datas::texto(QDate(2023, 4, 5)), QStringLiteral("05/04/2023"));
    EXPECT_EQ(Datas::hora(QTime(7, 3, 9)), QStringLiteral("07:03:09"));
    EXPECT_EQ(Datas::texto(QDate()), QString());
}

TEST(Datas, LeOQueOsBancosDevolvem)
{
    EXPECT_EQ(Datas::dataHoraDoBanco(QStringLiteral("2025-01-31 10:20:30")),
              QDateTime(QDate(2025, 1, 31), QTime(10, 20, 30)));
    EXPECT_EQ(Datas::dataHoraDoBanco(QStringLiteral("2025-01-31T10:20:30.250")),
              QDateTime(QDate(2025, 1, 31), QTime(10, 20, 30, 250)));
    // The fraction is a decimal part and not a count of milliseconds, so .5 is 500 ms.
    EXPECT_EQ(Datas::dataHoraDoBanco(QStringLiteral("2025-01-31 10:20:30.5")),
              QDateTime(QDate(2025, 1, 31), QTime(10, 20, 30, 500)));
    EXPECT_EQ(Datas::dataHoraDoBanco(QStringLiteral("2025-01-31 10:20")), QDateTime(QDate(2025, 1, 31), QTime(10, 20)));
    EXPECT_EQ(Datas::dataDoBanco(QStringLiteral("2025-02-01")), QDate(2025, 2, 1));
    EXPECT_EQ(Datas::horaDoBanco(QStringLiteral("23:59:58")), QTime(23, 59, 58));
    EXPECT_FALSE(Datas::dataDoBanco(QVariant()).isValid());
}

// The forms the engines send are read by hand; whatever the text, the answer
// is the one Qt's reading of the three formats gives.
TEST(Datas, LeituraDosBancosIgualAoFormatoDoQt)
{
    // Tries the formats in turn and returns the first valid reading. Each must match the whole
    // text, so a date followed by a time never passes as a date alone.
    const auto peloQt = [](const QString& s) {
        for (const char* f : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"})
            if (const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f)); dt.isValid()) return dt;
        return QDateTime();
    };
    // Mixes valid forms with near misses: a leap day in 2024 and in 2023, month 13, minute 60,
    // second 61, a letter for a digit, missing zeros and year 0.
    for (const char* texto : {"2024-02-29 23:59:59", "2024-02-29", "2024-12-31 00:00", "2023-02-29 10:00:00",
                              "2025-13-01", "2025-01-31 24:00:00", "2025-01-31 10:60", "2025-01-31 10:20:61",
                              "2025-01-3a", "2025/01/31", "2025-01-31 10:2", "2025-1-31", "0000-01-01"}) {
        const QString s = QString::fromLatin1(texto);
        EXPECT_EQ(Datas::dataHoraDoBanco(s), peloQt(s)) << texto;
        EXPECT_EQ(Datas::dataHoraDoBanco(s).isValid(), peloQt(s).isValid()) << texto;
    }
}

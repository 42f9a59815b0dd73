// The dialect's date parts and number casts, the same on SQLite and PostgreSQL.
#include "fixtures/BancoTeste.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Tabela.h"

#include <gtest/gtest.h>

namespace {

// Runs the SQL fragments that Dialeto builds on the engine under test and compares the results
// with dates and numbers worked out beforehand. The fixture creates the table Momentos, momento()
// adds a row, and de() evaluates one fragment over it, so the row has to be inserted before de()
// is called. The date column and the date-time column are filled from the same QDateTime, which
// lets a test expect the same day from either. Fragments that take a bound parameter are run
// through a Consulta of the test's own instead.
class BdDialetoDatas : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Six decimal places let valor hold 2.346 as given, so any rounding seen in a test comes
        // from the fragment and not from the column.
        const Tabela t{QStringLiteral("Momentos"),
                       {Col::inteiro(QStringLiteral("id"), true), Col::data(QStringLiteral("dia")),
                        Col::dataHora(QStringLiteral("momento")), Col::decimal(QStringLiteral("valor"), 18, 6)},
                       {QStringLiteral("id")}};
        for (const QString& s : Ddl::criar(t, motor())) executa(db(), s);
    }
    void momento(int id, const QDateTime& m, double valor = 0)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Momentos (id, dia, momento, valor) VALUES (:i, :d, :m, :v)"))
            .bind(QStringLiteral(":i"), id)
            .bind(QStringLiteral(":d"), m.date())
            .bind(QStringLiteral(":m"), m)
            .bind(QStringLiteral(":v"), valor)
            .exec();
    }
    // One expression over the row `id`.
    QVariant de(int id, const QString& expr)
    {
        // expr is pasted into the statement as SQL text, and only :i is bound, so a fragment with
        // a placeholder of its own cannot be run through here.
        return Consulta(db())
            .sql(QStringLiteral("SELECT %1 FROM Momentos WHERE id = :i").arg(expr))
            .bind(QStringLiteral(":i"), id)
            .execEscalar();
    }
};

TEST_F(BdDialetoDatas, PartesDeUmaDataOuDataHora)
{
    const Dialeto d(db());
    momento(1, QDateTime(QDate(2023, 4, 3), QTime(23, 59, 30)));  // a Monday
    momento(2, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));        // a Sunday
    EXPECT_EQ(Datas::dataDoBanco(de(1, d.dia(QStringLiteral("momento")))), QDate(2023, 4, 3));
    // The engine itself compares the two: a time of 23:59:30 left in the result would make it
    // differ from the stored date.
    EXPECT_EQ(de(1, d.dia(QStringLiteral("momento")) + QStringLiteral(" = dia")).toInt(), 1);
    // Days count from Sunday as 0, so this Monday gives 1 and row 2, a Sunday, gives 0.
    EXPECT_EQ(de(1, d.diaDaSemana(QStringLiteral("momento"))).toInt(), 1);
    EXPECT_EQ(de(1, d.diaDaSemana(QStringLiteral("dia"))).toInt(), 1);
    EXPECT_EQ(de(2, d.diaDaSemana(QStringLiteral("momento"))).toInt(), 0);
    EXPECT_EQ(de(1, d.mes(QStringLiteral("momento"))).toInt(), 4);
    EXPECT_EQ(de(1, d.ano(QStringLiteral("dia"))).toInt(), 2023);
    // whole numbers, so that month * 10000 + year is one too
    EXPECT_EQ(de(1, QStringLiteral("%1 * 10000 + %2").arg(d.mes(QStringLiteral("dia")), d.ano(QStringLiteral("dia")))).toString(),
              QStringLiteral("42023"));
    // 3 April tells day first from month first, which would read 04/03/2023, and shows that both
    // parts are padded to two digits.
    EXPECT_EQ(de(1, d.textoData(QStringLiteral("dia"))).toString(), QStringLiteral("03/04/2023"));
    EXPECT_EQ(de(2, d.textoData(QStringLiteral("momento"))).toString(), QStringLiteral("01/01/2023"));
}

TEST_F(BdDialetoDatas, SomaDiasPassaMesesEAnos)
{
    const Dialeto d(db());
    momento(1, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    momento(2, QDateTime(QDate(2023, 12, 31), QTime(10, 0)));
    // 2024 is a leap year, so the day before 1 March is 29 February.
    EXPECT_EQ(Datas::dataDoBanco(de(1, d.somaDias(QStringLiteral("dia"), -1))), QDate(2024, 2, 29));
    EXPECT_EQ(Datas::dataDoBanco(de(2, d.somaDias(QStringLiteral("dia"), 1))), QDate(2024, 1, 1));
    // The output of one fragment is the input of another here, so somaDias has to yield something
    // mes can still read as a date.
    EXPECT_EQ(de(1, d.mes(d.somaDias(QStringLiteral("dia"), -1))).toInt(), 2);
}

// A parameter bound as a date or a date-time becomes a date, and then takes
// the other parts.
TEST_F(BdDialetoDatas, ParametroDeDataLidoComoDia)
{
    const Dialeto d(db());
    momento(1, QDateTime(QDate(2023, 3, 10), QTime(8, 0)));
    // Both values name 10 March; the 17:45 of the second has to be dropped for it to equal the
    // date column.
    for (const QVariant& v : {Datas::paraBanco(QDate(2023, 3, 10)), Datas::paraBanco(QDateTime(QDate(2023, 3, 10), QTime(17, 45)))}) {
        Consulta q(db());
        // The subselect turns the parameter into a date once and names it P.DIA, which the other
        // parts then read. With one row stored, the count is 1 only if all four conditions hold.
        q.sql(QStringLiteral("SELECT COUNT(*) FROM Momentos M CROSS JOIN (SELECT %1 AS DIA) P WHERE M.dia = P.DIA "
                             "AND %2 = 3 AND %3 = 2023 AND %4 = '09/03/2023'")
                  .arg(d.dia(QStringLiteral(":p")), d.mes(QStringLiteral("P.DIA")), d.ano(QStringLiteral("P.DIA")),
                       d.textoData(d.somaDias(QStringLiteral("P.DIA"), -1))))
            .bind(QStringLiteral(":p"), v);
        EXPECT_EQ(q.execEscalar().toInt(), 1) << v.toString().toStdString();
    }
}

TEST_F(BdDialetoDatas, DecimaisArredondamEInteiroCorta)
{
    const Dialeto d(db());
    momento(1, QDateTime(QDate(2023, 1, 2), QTime(0, 0)), 2.346);
    momento(2, QDateTime(QDate(2023, 1, 2), QTime(0, 0)), -2.7);
    // Cutting instead of rounding would give 2.34 here, and -2 for row 2 below.
    EXPECT_DOUBLE_EQ(de(1, d.decimais(QStringLiteral("valor"), 2)).toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(de(2, d.decimais(QStringLiteral("valor"), 0)).toDouble(), -3);
    // SQL Server's cast to an integer drops the fraction
    EXPECT_EQ(de(1, d.inteiro(QStringLiteral("valor"))).toInt(), 2);
    // The cut goes towards zero: rounding down would give -3.
    EXPECT_EQ(de(2, d.inteiro(QStringLiteral("valor"))).toInt(), -2);
    // a division of whole numbers stays exact once multiplied by 1.0
    EXPECT_DOUBLE_EQ(de(1, d.decimais(QStringLiteral("55 * 30 * 1.0 / 60"), 2)).toDouble(), 27.5);
}

// SQL Server's minute count: boundaries crossed, not minutes elapsed; whole
// numbers, so that " min" can follow them as text.
TEST_F(BdDialetoDatas, MinutosEntreContaAsViradasDeMinuto)
{
    const Dialeto d(db());
    struct Caso {
        QDateTime de, ate;
        int minutos;
    };
    const QDate dia(2023, 12, 31);
    // From 18:45:30 to 20:00:10 only 74 minutes and 40 seconds pass, yet 75 boundaries are
    // crossed. The pair across 29 February 2024 spans two days, 2880 minutes, and an end before
    // its start counts negative.
    const Caso casos[] = {
        {QDateTime(dia, QTime(10, 0, 59)), QDateTime(dia, QTime(10, 1, 0)), 1},
        {QDateTime(dia, QTime(10, 0, 0)), QDateTime(dia, QTime(10, 0, 59, 999)), 0},
        {QDateTime(dia, QTime(18, 45, 30)), QDateTime(dia, QTime(20, 0, 10)), 75},
        {QDateTime(dia, QTime(23, 59, 30)), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 10)), 1},
        {QDateTime(QDate(2024, 2, 28), QTime(12, 0)), QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 2 * 1440},
        {QDateTime(dia, QTime(10, 5, 0)), QDateTime(dia, QTime(10, 0, 59)), -5},
    };
    int id = 0;
    for (const Caso& c : casos) {
        // Each case gets a row of its own, and row 1 stays for the two checks after the loop.
        momento(++id, c.de);
        Consulta q(db());
        // The fragment is used twice, so :ate stands more than once in the statement though it is
        // bound once.
        q.sql(QStringLiteral("SELECT %1, %1 || ' min' FROM Momentos WHERE id = :i")
                  .arg(d.minutosEntre(QStringLiteral("momento"), QStringLiteral(":ate"))))
            .bind(QStringLiteral(":i"), id)
            .bind(QStringLiteral(":ate"), Datas::paraBanco(c.ate))
            .exec();
        // Leaves the test at once if no row came, since the values read below need one.
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.valor(0).toInt(), c.minutos) << id;
        EXPECT_EQ(q.valor(1).toString(), QString::number(c.minutos) + QStringLiteral(" min")) << id;
    }
    EXPECT_EQ(de(1, d.minutosEntre(d.agora(), d.agora())).toInt(), 0);
    // Checked with isNull because toInt would turn a null into 0, the same as a true count of no
    // minutes.
    EXPECT_TRUE(de(1, d.minutosEntre(QStringLiteral("momento"), QStringLiteral("NULL"))).isNull());
}

}  // namespace

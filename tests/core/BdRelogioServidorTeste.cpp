// The server clock: the time asked at each call, the business date kept from
// the start-up.
#include "fixtures/BancoLoja.h"
#include "core/RelogioServidor.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class BdRelogioServidor : public BancoLoja {
protected:
    QDateTime servidor()
    {
        return Datas::dataHoraDoBanco(escalar(QStringLiteral("SELECT %1").arg(Dialeto(db()).agora())));
    }
};

// What the calls read lies between the server's clock before them and after
// them, however long they took.
TEST_F(BdRelogioServidor, HoraEDataVemDoBanco)
{
    const QDateTime antes = servidor();
    const QString hora = pegaHoraBanco();
    const QString data = DataServidor();
    const QDateTime depois = servidor();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(hora).hasMatch()) << hora.toStdString();
    const QDateTime lido(Datas::deTexto(data), QTime::fromString(hora, QStringLiteral("hh:mm:ss")));
    ASSERT_TRUE(lido.isValid()) << data.toStdString();
    // whole seconds: the second `antes` fell in
    EXPECT_GE(lido, antes.addMSecs(-antes.time().msec())) << lido.toString(Qt::ISODate).toStdString();
    EXPECT_LE(lido, depois) << lido.toString(Qt::ISODate).toStdString();
}

// Every call goes to the server: a clock that moves between two calls gives
// two different times, whatever the workstation's clock says.
TEST_F(BdRelogioServidor, HoraPerguntadaACadaChamada)
{
    QList<QDateTime> momentos = {QDateTime(QDate(2031, 7, 1), QTime(10, 0, 0)),
                                 QDateTime(QDate(2031, 7, 1), QTime(10, 0, 1))};
    int perguntas = 0;
    RelogioServidor::defineFonte([&] { return momentos.at(perguntas++); });
    EXPECT_EQ(pegaHoraBanco(), QStringLiteral("10:00:00"));
    EXPECT_EQ(pegaHoraBanco(), QStringLiteral("10:00:01"));
    EXPECT_EQ(perguntas, 2);
}

TEST_F(BdRelogioServidor, DataDoInicioNaoPassaDaMeiaNoite)
{
    relogioEm(QDateTime(QDate(2024, 3, 10), QTime(23, 59, 58)));
    EXPECT_EQ(RelogioServidor::leDataSistema(), QDate(2024, 3, 10));

    relogioEm(QDateTime(QDate(2024, 3, 11), QTime(0, 0, 5)));
    EXPECT_EQ(PegaDatabanco(), QDate(2024, 3, 10));
    // the clock services that ask the server do see the new day
    EXPECT_EQ(DataServidor(), QStringLiteral("11/03/2024"));
    EXPECT_EQ(pegaHoraBanco(), QStringLiteral("00:00:05"));
}

// Should the start-up not have read the date, the first use reads it once and
// keeps it, instead of handing out an empty date.
TEST_F(BdRelogioServidor, DataLidaUmaVezSeOInicioNaoLeu)
{
    ASSERT_FALSE(RelogioServidor::dataSistema().isValid());
    relogioEm(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(PegaDatabanco(), QDate(2024, 12, 31));
    relogioEm(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    EXPECT_EQ(PegaDatabanco(), QDate(2024, 12, 31));
}

}  // namespace

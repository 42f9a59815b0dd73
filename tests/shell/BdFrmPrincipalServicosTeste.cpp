// The clock and audit-trail services that the frame window offers every window.
#include "core/RelogioServidor.h"
#include "shell/FrmPrincipal.h"
#include "fixtures/BancoLoja.h"
#include "platform/Consulta.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"

#include <gtest/gtest.h>

namespace {

class BdFrmPrincipalServicos : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override
    {
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
        BancoLoja::TearDown();
    }
};

// A window's audit row as the order windows write it: the business date of
// the start-up and the server's time of the moment.
TEST_F(BdFrmPrincipalServicos, EventoComDataDoInicioEHoraDoServidor)
{
    RelogioServidor::defineFonte([] { return QDateTime(QDate(2024, 3, 10), QTime(23, 50, 0)); });
    RelogioServidor::leDataSistema();
    RelogioServidor::defineFonte([] { return QDateTime(QDate(2024, 3, 11), QTime(0, 10, 30)); });

    const int id = TFormPrincipal::SalvaLogEventos(
        QStringLiteral("Inclusão de pedido delivery"), TFormPrincipal::PegaDatabanco(), TFormPrincipal::pegaHoraBanco(),
        QStringLiteral("4711"), QStringLiteral("Vesk Vizeruvo"), 57.5, 3, QStringLiteral("16"));

    Consulta q(db());
    q.sql(QStringLiteral("SELECT dtEvento, hrEvento, dsDocumento FROM LogEventos WHERE idLogEventos = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.data(QStringLiteral("dtEvento")), QDate(2024, 3, 10));
    EXPECT_EQ(q.texto(QStringLiteral("hrEvento")), QStringLiteral("00:10:30"));
    EXPECT_EQ(q.texto(QStringLiteral("dsDocumento")), QStringLiteral("Vesk Vizeruv"));
}

}  // namespace

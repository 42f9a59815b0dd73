/*
 * Checks that the prize search opens its dialog only for a customer whose points reach a prize,
 * and that the confirmed prize comes back to the caller. SetUp stores two customers, one sale for
 * each and one prize, then installs an answer that confirms as soon as the grid has rows. The
 * tests differ only in the customer they load.
 */
#include "domain/FidelidadeBanco.h"

#include "domain/FrmConsultaPremios.h"
#include "shell/BuscaObjetos.h"

#include <QTableWidget>

namespace {

// Ana has 50 points on 31/03/2025 and a prize of 10 within reach; Beto has 5.
class BdBuscaPremios : public FidelidadeBanco {
protected:
    void SetUp() override
    {
        // The clock is set before the base SetUp runs. The sales of 20/03 and the prize's
        // validity, from 01/01 to 31/12, fit around this date.
        agora = QDateTime(QDate(2025, 3, 31), QTime(14, 0));
        FidelidadeBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tipoPremio(1, "R$");
        fator(1, "1.0000", 60);
        cliente(30, "ANA", "12345678909", 1, QDate(2025, 3, 1));
        // At a factor of 1.0000 a sale of 50.00 gives 50 points and one of 5.00 gives 5, on either
        // side of the 10 the prize costs.
        vendaSimples("000701", 30, QDate(2025, 3, 20), "50.00");
        cliente(31, "BETO", "11144477735", 1, QDate(2025, 3, 1));
        vendaSimples("000702", 31, QDate(2025, 3, 20), "5.00");
        premio(1, 1, "PIZZA GRANDE", 10, {}, "9.00", QDate(2025, 1, 1), QDate(2025, 12, 31));
        Dialogos::instalaRespondedor([this](QDialog* d) {
            abertos << d->windowTitle();
            auto* janela = qobject_cast<TFormConsultaPremios*>(d);
            // An empty grid is left unconfirmed, so the dialog's own result is returned.
            if (janela && janela->SgDados->rowCount() > 0) janela->BtnConfirmarClick();
            return d->result();
        });
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        FidelidadeBanco::TearDown();
    }
    QStringList abertos;
};

TEST_F(BdBuscaPremios, SemPremioAoAlcanceNaoAbreDialogo)
{
    EXPECT_EQ(TBuscaObjeto::BuscaPremios(*carrega(31)), nullptr);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(BdBuscaPremios, ComPremioAbreODialogoEDevolveAEscolha)
{
    const auto premio = TBuscaObjeto::BuscaPremios(*carrega(30));
    ASSERT_NE(premio, nullptr);
    EXPECT_EQ(premio->idPremio, 1);
    EXPECT_EQ(premio->dsPremio, "PIZZA GRANDE");
    EXPECT_EQ(abertos, QStringList({"Consulta de prêmios para escolha do cliente"}));
}

}  // namespace

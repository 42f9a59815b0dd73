/*
 * Checks how cheques are sorted into due today and due later, and how they are removed from a
 * payment. Both sums are static and work on the payment held by PagamentoAtual, while "today" is
 * the working date held by RelogioServidor. The fixture sets up and clears this shared state
 * around each test.
 */
#include "ValoresPagamento.h"
#include "core/RelogioServidor.h"
#include "payment/PagamentoAtual.h"

#include <gtest/gtest.h>

namespace {

const QDate diaDeTrabalho(2025, 4, 5);

TCheque chequeDe(const char* numero, const char* valor, QDate data)
{
    return TCheque{.numeroCheque = QString::fromLatin1(numero), .valor = R(valor), .data = data};
}

}  // namespace

// The working date is read from the server clock once, at start; the clock
// then moves on without moving it.
class Cheques : public ::testing::Test {
protected:
    // The date is read at 23:59 on 5 April, then the source is switched to 00:05 on the 6th. A
    // cheque dated the 6th must still count as later, which fails if the code asks the clock
    // again.
    void SetUp() override
    {
        RelogioServidor::defineFonte([] { return QDateTime(diaDeTrabalho, QTime(23, 59, 0)); });
        RelogioServidor::leDataSistema();
        RelogioServidor::defineFonte([] { return QDateTime(diaDeTrabalho.addDays(1), QTime(0, 5, 0)); });
    }
    // The current payment, the clock source and the remembered date outlive a test, so all three
    // are reset to keep the next one independent.
    void TearDown() override
    {
        PagamentoAtual::descarta();
        RelogioServidor::defineFonte({});
        RelogioServidor::esqueceDataSistema();
    }
};

// Due at sight means dated exactly on the working date; the day before, the day after and a null
// date are all refused.
TEST_F(Cheques, AVistaSoNoDiaDeTrabalho)
{
    EXPECT_TRUE(chequeDe("1", "10,00", diaDeTrabalho).isAVista());
    EXPECT_FALSE(chequeDe("2", "10,00", diaDeTrabalho.addDays(1)).isAVista());
    EXPECT_FALSE(chequeDe("3", "10,00", diaDeTrabalho.addDays(-1)).isAVista());
    EXPECT_FALSE(chequeDe("4", "10,00", QDate()).isAVista());
}

TEST_F(Cheques, SomasAVistaEAPrazoDeixamForaOChequeVencido)
{
    EXPECT_EQ(TCheque::getValorChequeAVista(), Moeda()) << "no payment under way";
    EXPECT_EQ(TCheque::getValorChequeAPrazo(), Moeda());

    // The static sums find this payment through PagamentoAtual; before it exists they return zero.
    TPagamentoComposto& p = PagamentoAtual::criaSeVazio(QSqlDatabase());
    p.cheque.cheques = {chequeDe("1", "10,00", diaDeTrabalho), chequeDe("2", "2,50", diaDeTrabalho),
                        chequeDe("3", "30,00", diaDeTrabalho.addDays(1)),
                        chequeDe("4", "100,00", diaDeTrabalho.addDays(60)),
                        chequeDe("5", "700,00", diaDeTrabalho.addDays(-1))};
    // 10,00 and 2,50 are due today, 30,00 and 100,00 later. The 700,00 dated yesterday enters
    // neither sum, so the two together may be less than all the cheques.
    EXPECT_EQ(TCheque::getValorChequeAVista(), R("12,50"));
    EXPECT_EQ(TCheque::getValorChequeAPrazo(), R("130,00"));
}

// Removal takes out every cheque with the number, here two of three, and leaves valor at 40,00:
// the part's amount is not recomputed from the cheques left.
TEST_F(Cheques, RemoverChequeTiraTodosDaqueleNumeroEMantemOValorDaParte)
{
    TPagamentoComposto p{QSqlDatabase()};
    p.addPagamentoEmCheque(R("40,00"));
    p.cheque.cheques = {chequeDe("000123", "10,00", diaDeTrabalho), chequeDe("000124", "20,00", diaDeTrabalho),
                        chequeDe("000123", "10,00", diaDeTrabalho)};
    p.cheque.removerCheque(QStringLiteral("000123"));
    ASSERT_EQ(p.cheque.cheques.size(), 1);
    EXPECT_EQ(p.cheque.cheques.at(0).numeroCheque, QStringLiteral("000124"));
    EXPECT_EQ(p.cheque.valor, R("40,00"));

    p.cheque.removerCheque(QStringLiteral("123"));
    EXPECT_EQ(p.cheque.cheques.size(), 1) << "the number is compared whole";
}

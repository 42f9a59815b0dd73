// The totals of the cash query, rule by rule: which box each entry lands in.
#include "cash/TotaisCaixa.h"

#include <gtest/gtest.h>

namespace {

// One entry and the box it must land in. The box is a pointer to a member of TotaisCaixa, so the
// test can compare it with each box in kTodas and read the amount through the same pointer.
struct Caso {
    const char* tipo;
    const char* forma;
    const char* categoria;
    Moeda TotaisCaixa::*caixa;  // nullptr: no box
};

// For credits the form picks the box, and several forms can share one, as Credito and Ticket do.
// For debits in cash or cheque the category matters too: Sangria and Sangria Retaguarda go to the
// withdrawal boxes, Pagamento de Contas to the payment boxes. A debit in Ch a Vista or Cheque
// lands in the same payment box, although as a credit Cheque has none.
const Caso kCasos[] = {
    {"C", "Dinheiro", "Venda de Produtos", &TotaisCaixa::dinheiro},
    {"C", "Ch a Vista", "Venda de Produtos", &TotaisCaixa::chequeVista},
    {"C", "Ch a Prazo", "Venda de Produtos", &TotaisCaixa::chequePrazo},
    {"C", "Cartão", "Venda de Produtos", &TotaisCaixa::cartao},
    {"C", "Vend Prazo", "Venda de Produtos", &TotaisCaixa::vendaPrazo},
    {"C", "Depóst Bancário", "Venda de Produtos", &TotaisCaixa::deposito},
    {"C", "Depóst Cartão", "Venda de Produtos", &TotaisCaixa::deposito},
    {"C", "Dupl Banco", "Recebimento de Contas", &TotaisCaixa::duplicataBanco},
    {"C", "Credito", "Venda de Produtos", &TotaisCaixa::ticket},
    {"C", "Ticket", "Venda de Produtos", &TotaisCaixa::ticket},
    // credits of other forms count nowhere, nor do the cheques the sales never write
    {"C", "Cheque", "Venda de Produtos", nullptr},
    {"C", "Compra Prazo", "Entrada", nullptr},
    {"C", "Retiradas", "Sangria", nullptr},
    // exact and with case
    {"C", "dinheiro", "Venda de Produtos", nullptr},
    {"C", "Dinheiro ", "Venda de Produtos", nullptr},
    {"D", "Dinheiro", "Pagamento de Contas", &TotaisCaixa::pagamentoDinheiro},
    {"D", "Dinheiro", "Sangria", &TotaisCaixa::sangriaDinheiro},
    {"D", "Dinheiro", "Sangria Retaguarda", &TotaisCaixa::sangriaDinheiro},
    {"D", "Ch a Vista", "Pagamento de Contas", &TotaisCaixa::pagamentoCheque},
    {"D", "Cheque", "Pagamento de Contas", &TotaisCaixa::pagamentoCheque},
    {"D", "Cheque", "Sangria", &TotaisCaixa::sangriaCheque},
    {"D", "Ch a Prazo", "Sangria Retaguarda", &TotaisCaixa::sangriaCheque},
    {"D", "Compra Prazo", "Entrada", &TotaisCaixa::compraPrazo},
    {"D", "Depóst Bancário", "Pagamento de Contas", &TotaisCaixa::depositoDebito},
    {"D", "Dupl Banco", "Pagamento de Contas", &TotaisCaixa::duplicataDebito},
    {"D", "Cartão", "Pagamento de Contas", &TotaisCaixa::cartaoDebito},
    {"D", "Credito", "Pagamento de Contas", &TotaisCaixa::pagamentoCredito},
    {"D", "Ticket", "Pagamento de Contas", nullptr},
    // "san" is not "San"
    {"D", "Dinheiro", "sangria", &TotaisCaixa::pagamentoDinheiro},
    // an entry of neither type
    {"X", "Dinheiro", "Venda de Produtos", nullptr},
    {"", "Dinheiro", "Venda de Produtos", nullptr},
};

// The boxes read after each entry, including every one named in kCasos. A new box has to be added
// here as well, or an amount that lands in it by mistake escapes the box by box check.
Moeda TotaisCaixa::* const kTodas[] = {
    &TotaisCaixa::dinheiro,          &TotaisCaixa::chequeVista,     &TotaisCaixa::chequePrazo,
    &TotaisCaixa::cartao,            &TotaisCaixa::vendaPrazo,      &TotaisCaixa::deposito,
    &TotaisCaixa::duplicataBanco,    &TotaisCaixa::ticket,          &TotaisCaixa::pagamentoDinheiro,
    &TotaisCaixa::sangriaDinheiro,   &TotaisCaixa::pagamentoCheque, &TotaisCaixa::sangriaCheque,
    &TotaisCaixa::compraPrazo,       &TotaisCaixa::depositoDebito,  &TotaisCaixa::duplicataDebito,
    &TotaisCaixa::cartaoDebito,      &TotaisCaixa::pagamentoCredito};

}  // namespace

// Sums one entry per case and then reads all the listed boxes, so an entry counted twice or in the
// wrong box fails as surely as one not counted.
TEST(TotaisCaixa, CadaLancamentoEntraNumaCaixaSoOuEmNenhuma)
{
    // The amount must differ from Moeda(), the value expected in the other boxes, or a hit and a
    // miss would look alike.
    const Moeda valor = Moeda::deTexto(QStringLiteral("12,34"));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + c.forma + " / " + c.categoria);
        // New totals for each case, so an amount from an earlier case cannot show up in this one.
        TotaisCaixa t;
        t.soma(QString::fromUtf8(c.tipo), QString::fromUtf8(c.forma), QString::fromUtf8(c.categoria), valor);
        // The expected box must hold the amount and the others nothing; with nullptr no pointer
        // matches, so every box must stay at zero.
        for (Moeda TotaisCaixa::*caixa : kTodas) EXPECT_EQ(t.*caixa, caixa == c.caixa ? valor : Moeda());
        // An entry without a box must not reach the sums either: a credit in Compra Prazo leaves
        // creditos() at zero, and type X leaves both sums there.
        const bool credito = c.caixa && QString::fromUtf8(c.tipo) == u"C";
        const bool debito = c.caixa && QString::fromUtf8(c.tipo) == u"D";
        EXPECT_EQ(t.creditos(), credito ? valor : Moeda());
        EXPECT_EQ(t.debitos(), debito ? valor : Moeda());
    }
}

// Several entries go into the same totals here, to check how the balances are made from the boxes.
TEST(TotaisCaixa, SaldosDeDinheiroEChequeDescontamPagamentosESangrias)
{
    TotaisCaixa t;
    t.soma(QStringLiteral("C"), QStringLiteral("Dinheiro"), QStringLiteral("Venda de Produtos"), Moeda::inteiro(100));
    t.soma(QStringLiteral("D"), QStringLiteral("Dinheiro"), QStringLiteral("Pagamento de Contas"), Moeda::inteiro(10));
    // The withdrawal is larger than the cash taken in, so the balance has to go below zero and not
    // stop there.
    t.soma(QStringLiteral("D"), QStringLiteral("Dinheiro"), QStringLiteral("Sangria"), Moeda::inteiro(130));
    t.soma(QStringLiteral("C"), QStringLiteral("Ch a Vista"), QStringLiteral("Venda de Produtos"), Moeda::inteiro(50));
    t.soma(QStringLiteral("C"), QStringLiteral("Ch a Prazo"), QStringLiteral("Venda de Produtos"), Moeda::inteiro(5));
    t.soma(QStringLiteral("D"), QStringLiteral("Cheque"), QStringLiteral("Sangria"), Moeda::inteiro(40));
    // a cheque paid out does not lower the cheque balance
    t.soma(QStringLiteral("D"), QStringLiteral("Ch a Vista"), QStringLiteral("Pagamento de Contas"), Moeda::inteiro(3));
    // Cash is 100 - 10 - 130 = -40. Cheques are 50 + 5 - 40 = 15, with the 3 paid out by cheque
    // left aside. The credits are 100 + 50 + 5 = 155, and the debits 10 + 130 + 40 + 3 = 183,
    // where those 3 do count.
    EXPECT_EQ(t.saldoDinheiro(), Moeda::inteiro(-40));
    EXPECT_EQ(t.saldoCheque(), Moeda::inteiro(15));
    EXPECT_EQ(t.creditos(), Moeda::inteiro(155));
    EXPECT_EQ(t.debitos(), Moeda::inteiro(183));
}

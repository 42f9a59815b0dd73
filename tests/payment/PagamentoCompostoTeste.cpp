/*
 * Tests the sums, limits and resets of a payment made of six parts: cash, store instalments,
 * credit, cheque, card and transfer. pagaTodasAsPartes gives each part a different amount, and the
 * tests then read the totals or change one part and check what the others kept. The fixture builds
 * a new payment for each test on an invalid connection, so no state passes between tests.
 */
#include "payment/PagamentoComposto.h"
#include "ValoresPagamento.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

TCartao cartaoDe(const char* valor, const char* identificacao = "")
{
    TCartao c;
    c.valor = R(valor);
    c.identificacao = QString::fromLatin1(identificacao);
    return c;
}

// Every part paid with an amount of its own, so a part left out of a sum, or
// counted twice, shows in it. The lists the resets must keep are filled too.
void pagaTodasAsPartes(TPagamentoComposto& p)
{
    // The six amounts are 10, 30, 5, 7, 20 and 8, which add up to 80,00; the cash also carries
    // 40,00 of change.
    p.addPagamentoEmDinheiro(R("10,00"), R("50,00"));
    // The fields are set directly because addPagamentoEmCrediario throws for an amount above zero.
    // The count of 3 differs from the two instalments listed, so a check on one cannot pass by
    // reading the other.
    p.crediario.valor = R("30,00");
    p.crediario.numeroParcelas = 3;
    p.crediario.codigoTipoCobranca = 4;
    p.crediario.descricaoTipoCobranca = QStringLiteral("CARNÊ");
    p.crediario.parcelas = {TParcelaPgto{R("10,00"), Moeda(), QDate(2025, 5, 10), QStringLiteral("1ª")},
                            TParcelaPgto{R("20,00"), Moeda(), QDate(2025, 6, 10), QString()}};
    p.addPagamentoEmCredito(R("5,00"));
    // The entry repeats the 5,00 set just above; montante must count it once, and the same goes
    // for the cheque below.
    p.credito.listaDeCredito.append(TCredito{{R("5,00")}, QStringLiteral("L-77"), QDate(2025, 5, 1), QString(), true});
    p.addPagamentoEmCheque(R("7,00"));
    p.cheque.cheques.append(TCheque{.numeroCheque = QStringLiteral("000123"), .valor = R("7,00")});
    p.cartao.adicionarCartao(cartaoDe("20,00"));
    p.addPagamentoEmTransferencia(QStringLiteral("1234-5"), QStringLiteral("17"), QStringLiteral("3"), R("8,00"));
}

}  // namespace

class PagamentoComposto : public ::testing::Test {
protected:
    TPagamentoComposto p{QSqlDatabase()};
};

TEST_F(PagamentoComposto, NovoComecaSemNadaPagoEComAsSeisPartesVazias)
{
    EXPECT_EQ(p.valor, Moeda());
    EXPECT_EQ(p.valorDesconto, Moeda());
    EXPECT_EQ(p.montante(), Moeda());
    EXPECT_EQ(p.valorPagoAvista(), Moeda());
    EXPECT_EQ(p.getTrocoEmDinheiro(), Moeda());
    EXPECT_FALSE(p.confirmado);
    EXPECT_TRUE(p.cnpj_Emitente.isEmpty());
    EXPECT_TRUE(p.getNumeroNotaFiscal().isEmpty());
    EXPECT_TRUE(p.crediario.parcelas.isEmpty());
    EXPECT_EQ(p.crediario.numeroParcelas, 0);
    EXPECT_TRUE(p.credito.listaDeCredito.isEmpty());
    EXPECT_TRUE(p.cheque.cheques.isEmpty());
    EXPECT_TRUE(p.cartao.cartoes().isEmpty());
    EXPECT_TRUE(p.transferencia.listaTransferencias().isEmpty());
}

TEST_F(PagamentoComposto, TrocoEOQueFoiRecebidoMenosODinheiro)
{
    p.addPagamentoEmDinheiro(R("50,00"), R("100,00"));
    EXPECT_EQ(p.getTrocoEmDinheiro(), R("50,00"));
    // A second call replaces both cash amounts, so the earlier 50,00 of change does not linger.
    p.addPagamentoEmDinheiro(Moeda(), Moeda());
    EXPECT_EQ(p.getTrocoEmDinheiro(), Moeda());
}

TEST_F(PagamentoComposto, MontanteSomaAsSeisPartesEAVistaDeixaCartaoECrediarioFora)
{
    pagaTodasAsPartes(p);
    EXPECT_EQ(p.montante(), R("80,00"));
    // 80,00 less 30,00 of store instalments and 20,00 of card leaves 10 + 5 + 7 + 8 = 30,00.
    EXPECT_EQ(p.valorPagoAvista(), R("30,00"));
}

TEST_F(PagamentoComposto, RestaAPagarEOLimiteDeCadaParte)
{
    pagaTodasAsPartes(p);
    p.valor = R("100,00");
    p.valorDesconto = R("5,00");
    // 100,00 less the 5,00 discount less the 80,00 already paid.
    EXPECT_EQ(p.valorRestante(), R("15,00"));

    using P = TPagamentoComposto::Parte;
    // The limit of a part is what remains plus what that part already holds, since its amount is
    // about to be replaced: cash gives 15 + 10 = 25,00 and store instalments 15 + 30 = 45,00.
    const struct {
        P parte;
        const char* limite;
    } casos[] = {
        {P::dinheiro, "25,00"}, {P::crediario, "45,00"}, {P::credito, "20,00"},
        {P::cheque, "22,00"},   {P::cartao, "35,00"},    {P::transferencia, "23,00"},
    };
    for (const auto& c : casos) EXPECT_EQ(p.valorRestanteSem(c.parte), R(c.limite)) << int(c.parte);
}

TEST_F(PagamentoComposto, RestaAPagarFicaNegativoQuandoSePagaAlemDoTotal)
{
    p.valor = R("10,00");
    p.addPagamentoEmDinheiro(R("12,50"), R("12,50"));
    // The remainder is not clamped at zero: 10,00 less 12,50 stays at -2,50.
    EXPECT_EQ(p.valorRestante(), R("-2,50"));
}

TEST_F(PagamentoComposto, DescontoPorcentagemComQuatroDecimais)
{
    // The accessories come off the total before the division: 10,00 over 200,00 is 5%, but with
    // 100,00 of accessories it is 10,00 over 100,00, or 10%. In the third case, rounding the ratio
    // 0,00333 to four decimals first would give 0,33 instead of 0,3333.
    const struct {
        const char* valor;
        const char* desconto;
        const char* acessorios;
        const char* esperado;
    } casos[] = {
        {"200,00", "10,00", "0", "5,0000"},
        {"200,00", "10,00", "100,00", "10,0000"},
        {"300,00", "1,00", "0", "0,3333"},  // the percentage is rounded, not the ratio
        {"30,00", "20,00", "0", "66,6667"},
    };
    for (const auto& c : casos) {
        p.valor = R(c.valor);
        p.valorDesconto = R(c.desconto);
        EXPECT_EQ(p.getDescontoPorcentagem(R(c.acessorios)), R(c.esperado)) << c.valor << " " << c.desconto;
    }
    // Accessories equal to the total leave a base of zero to divide by, which is refused with
    // Erro.
    p.valor = R("10,00");
    EXPECT_THROW(p.getDescontoPorcentagem(R("10,00")), Erro);
}

TEST_F(PagamentoComposto, DinheiroChequeECreditoSubstituemOValorSemSomar)
{
    pagaTodasAsPartes(p);
    p.addPagamentoEmDinheiro(R("4,00"), R("4,50"));
    p.addPagamentoEmCheque(R("3,00"));
    p.addPagamentoEmCredito(R("2,00"));
    EXPECT_EQ(p.dinheiro.valor, R("4,00"));
    EXPECT_EQ(p.dinheiro.recebido, R("4,50"));
    EXPECT_EQ(p.cheque.valor, R("3,00"));
    EXPECT_EQ(p.credito.valor, R("2,00"));
    // the lists the dialogs filled stay as they were
    EXPECT_EQ(p.cheque.cheques.size(), 1);
    EXPECT_EQ(p.credito.listaDeCredito.size(), 1);
}

TEST_F(PagamentoComposto, CrediarioComZeroOuMenosEsvaziaAParte)
{
    // The array has twelve places; those after the third are zero.
    const std::array<int, 12> dias{30, 60, 90};
    for (const char* valor : {"0", "-1,00"}) {
        // Runs both overloads, the one taking a single int and the one taking the array.
        for (bool porParcela : {false, true}) {
            // Refilled each round because the call under test empties the instalments. Cards,
            // transfers and list entries pile up over the rounds, but cash is replaced, so it is
            // still 10,00 at the check below.
            pagaTodasAsPartes(p);
            if (porParcela)
                p.addPagamentoEmCrediario(15, 3, QStringLiteral("CARNÊ"), 4, dias, R(valor));
            else
                p.addPagamentoEmCrediario(15, 3, QStringLiteral("CARNÊ"), 4, 30, R(valor));
            EXPECT_EQ(p.crediario.valor, Moeda()) << valor;
            EXPECT_EQ(p.crediario.numeroParcelas, 0) << valor;
            EXPECT_EQ(p.crediario.codigoTipoCobranca, 0) << valor;
            EXPECT_TRUE(p.crediario.descricaoTipoCobranca.isEmpty()) << valor;
            EXPECT_TRUE(p.crediario.parcelas.isEmpty()) << valor;
            EXPECT_EQ(p.dinheiro.valor, R("10,00")) << "only the store instalments change";
        }
    }
}

TEST_F(PagamentoComposto, CrediarioComValorRecusaEnquantoNaoHaParcelamentoENadaMuda)
{
    pagaTodasAsPartes(p);
    EXPECT_THROW(p.addPagamentoEmCrediario(15, 2, QStringLiteral("BOLETO"), 5, 30, R("40,00")), Erro);
    // 0,01 is the smallest amount in cents above zero, where the call stops emptying the part and
    // starts to refuse.
    EXPECT_THROW(p.addPagamentoEmCrediario(15, 2, QStringLiteral("BOLETO"), 5, std::array<int, 12>{}, R("0,01")),
                 Erro);
    // The refusal comes before any change: the old amount, count and list remain, with nothing
    // taken from the arguments.
    EXPECT_EQ(p.crediario.valor, R("30,00"));
    EXPECT_EQ(p.crediario.numeroParcelas, 3);
    EXPECT_EQ(p.crediario.parcelas.size(), 2);
}

TEST_F(PagamentoComposto, ExcluirFormasDePagamentoMantemCartoesSalvoSePedido)
{
    for (bool excluirCartao : {false, true}) {
        // A new payment for each round, since filling one twice would leave two cards and two list
        // entries.
        TPagamentoComposto q{QSqlDatabase()};
        pagaTodasAsPartes(q);
        q.valor = R("100,00");
        q.valorDesconto = R("5,00");
        q.excluirFormasDePagamento(excluirCartao);

        // The sale total survives the reset, but the discount does not.
        EXPECT_EQ(q.valor, R("100,00"));
        EXPECT_EQ(q.valorDesconto, Moeda());
        EXPECT_EQ(q.getTrocoEmDinheiro(), Moeda());
        EXPECT_EQ(q.crediario.valor, Moeda());
        EXPECT_TRUE(q.crediario.parcelas.isEmpty());
        EXPECT_TRUE(q.transferencia.listaTransferencias().isEmpty());
        EXPECT_EQ(q.valorPagoAvista(), Moeda());
        // The cheque and credit amounts are cleared, as the zero above shows, yet their lists are
        // kept.
        EXPECT_EQ(q.cheque.cheques.size(), 1);
        EXPECT_EQ(q.credito.listaDeCredito.size(), 1);
        EXPECT_EQ(q.cartao.cartoes().size(), excluirCartao ? 0 : 1);
        EXPECT_EQ(q.montante(), excluirCartao ? Moeda() : R("20,00"));
    }
}

TEST_F(PagamentoComposto, CartaoValeSempreASomaDosCartoes)
{
    p.cartao.adicionarCartao(cartaoDe("20,00", "1"));
    p.cartao.adicionarCartao(cartaoDe("12,50", "2"));
    p.cartao.adicionarCartao(cartaoDe("7,25", "3"));
    EXPECT_EQ(p.cartao.valor(), R("39,75"));
    EXPECT_EQ(p.montante(), R("39,75"));

    // Positions count from 0, so this takes out the 12,50 card and leaves 20,00 + 7,25 = 27,25.
    p.cartao.cancelarCartao(1);
    ASSERT_EQ(p.cartao.cartoes().size(), 2);
    EXPECT_EQ(p.cartao.cartoes().at(0).identificacao, QStringLiteral("1"));
    EXPECT_EQ(p.cartao.cartoes().at(1).identificacao, QStringLiteral("3"));
    EXPECT_EQ(p.cartao.valor(), R("27,25"));

    // With two cards left, the valid positions are 0 and 1; others are ignored without an error.
    for (int foraDaLista : {-1, 2}) p.cartao.cancelarCartao(foraDaLista);
    EXPECT_EQ(p.cartao.cartoes().size(), 2);
    EXPECT_EQ(p.cartao.valor(), R("27,25"));
}

/*
 * Exercises the payment the way the order window uses it, through PagamentoVenda::abre, atual and
 * descarta instead of building the payment window directly. A handler set by naJanela plays the
 * user while abre has the window open and remembers which window it was. The tests then check
 * whether that window and its payment were kept, replaced or dropped. The last test fills a
 * payment by hand and compares the copy given to the order part by part.
 */
#include "JanelaPagamento.h"
#include "core/RelogioServidor.h"
#include "payment/FrmPagamento.h"
#include "payment/RegistroPagamento.h"
#include "shell/BuscaObjetos.h"

#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The order window's road to the payment: through the shell's entry points
// with this folder registered, as the program starts.
class BdPagamentoVenda : public JanelaPagamento {
protected:
    void SetUp() override
    {
        JanelaPagamento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Comes after the base SetUp has succeeded; PagamentoVenda reaches this folder through
        // what is registered here.
        RegistraPagamento();
    }
    void TearDown() override
    {
        // Takes the entries out of the registry again so that they do not remain for later tests.
        for (const char* n : {"AbrePagamento", "PagamentoAtual", "DescartaPagamento"})
            RegistroBuscas::remove(QString::fromLatin1(n));
        JanelaPagamento::TearDown();
    }
    // Answers the payment window with `acao`, keeping the window it was.
    void naJanela(std::function<void(TfrmPagamento&)> acao)
    {
        // The action is captured by value because the handler runs after naJanela has returned. An
        // empty action is allowed and just records the window.
        dialogos.quando<TfrmPagamento>([this, acao](TfrmPagamento& w) {
            janela = &w;
            if (acao) acao(w);
        });
    }

    // A QPointer turns null when its window is destroyed, so the tests can ask whether the window
    // still exists.
    QPointer<TfrmPagamento> janela;
};

}  // namespace

TEST_F(BdPagamentoVenda, JanelaGuardadaEntreAberturasDoMesmoPagamento)
{
    // cash 100,00 and Confirm
    naJanela([this](TfrmPagamento& w) {
        // Registered from inside the window's handler, in time for the click that opens the cash
        // dialog.
        dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("100,00", "100,00"));
        w.btnDinheiro->click();
        w.btnConfirmar->click();
    });
    EXPECT_TRUE(PagamentoVenda::abre(nullptr, R("100,00"), QStringLiteral("15")));
    QPointer<TfrmPagamento> primeira = janela;
    ASSERT_TRUE(primeira);
    EXPECT_EQ(pagamento().codigoDestinatario, "15");
    // Kept to compare identity and not to be dereferenced, since the payment may be gone by then.
    const TPagamentoComposto* pago = gPagamentoComposto();

    struct Caso {
        const char* valor;
        bool mesmaJanela;
        bool confirmado;
    };
    // the same amount: the same window and payment, still confirmed;
    // another amount: a new window over a new payment
    for (const Caso& c : {Caso{"100,00", true, true}, Caso{"90,00", false, false}}) {
        SCOPED_TRACE(c.valor);
        naJanela({});
        // The handler does nothing this time, so true can only come from the confirmation made in
        // the first opening.
        EXPECT_EQ(PagamentoVenda::abre(nullptr, R(c.valor), QStringLiteral("15")), c.confirmado);
        EXPECT_EQ(janela == primeira, c.mesmaJanela);
        // The first window is destroyed, not just hidden, once another amount calls for a new one.
        EXPECT_EQ(bool(primeira), c.mesmaJanela);
        EXPECT_EQ(gPagamentoComposto() == pago, c.mesmaJanela);
        EXPECT_EQ(pagamento().valor, R(c.valor));
        EXPECT_EQ(pagamento().dinheiro.valor, c.mesmaJanela ? R("100,00") : Moeda());
    }

    QPointer<TfrmPagamento> segunda = janela;
    PagamentoVenda::descarta();
    EXPECT_FALSE(PagamentoVenda::atual().has_value());
    EXPECT_FALSE(segunda) << "the kept window goes with the payment";

    naJanela({});
    // Nothing is left to resume after descarta, so the payment starts empty and belongs to
    // customer 16.
    EXPECT_FALSE(PagamentoVenda::abre(nullptr, R("90,00"), QStringLiteral("16")));
    EXPECT_TRUE(janela);
    EXPECT_EQ(pagamento().codigoDestinatario, "16");
    EXPECT_TRUE(pagamento().montante().zero());
}

TEST_F(BdPagamentoVenda, CancelarLargaOPagamentoEAJanela)
{
    naJanela([this](TfrmPagamento& w) {
        dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("40,00", "50,00"));
        w.btnDinheiro->click();
        w.btnCancelar->click();
    });
    // Cancel makes abre return false and takes both the payment and the kept window with it.
    EXPECT_FALSE(PagamentoVenda::abre(nullptr, R("100,00"), QStringLiteral("15")));
    EXPECT_EQ(gPagamentoComposto(), nullptr);
    EXPECT_FALSE(PagamentoVenda::atual().has_value());
    EXPECT_FALSE(janela);
}

// With a card authorised the window cannot be left by Cancel; a window made
// for the same payment after the order window let it go resumes it.
TEST_F(BdPagamentoVenda, CartaoAutorizadoFicaNoPagamento)
{
    naJanela([](TfrmPagamento& w) {
        TCartao c;
        c.nomeCartaoSistema = QStringLiteral("VISA");
        c.valor = R("30,00");
        gPagamentoComposto()->cartao.adicionarCartao(c);
        w.btnCancelar->click();
    });
    // Cancel was refused, yet abre still returns false because nothing was confirmed. The payment
    // stays, with its 30,00 card.
    EXPECT_FALSE(PagamentoVenda::abre(nullptr, R("100,00"), QStringLiteral("15")));
    EXPECT_EQ(mensagens.ultimoTexto(), "Opção não permitida por que existe uma valor autorizado em cartão. Cancele o "
                                       "recebimento do cartão para sair.");
    ASSERT_TRUE(PagamentoVenda::atual().has_value());
    EXPECT_EQ(PagamentoVenda::atual()->cartao, R("30,00"));

    naJanela({});
    // The amount changed from 100,00 to 120,00, but the card keeps the payment alive: it takes the
    // new value and the grid shows the card again.
    PagamentoVenda::abre(nullptr, R("120,00"), QStringLiteral("15"));
    EXPECT_EQ(janela->sgCartao->item(0, 0)->text(), "VISA");
    EXPECT_EQ(pagamento().valor, R("120,00"));
    EXPECT_EQ(pagamento().cartao.valor(), R("30,00"));
}

TEST_F(BdPagamentoVenda, AtualCopiaCadaParteDoPagamento)
{
    const QDate hoje(2026, 5, 8);
    // Fixes the clock before the system date is read from it, so that a cheque dated hoje counts
    // as paid at sight whatever day the test runs.
    RelogioServidor::defineFonte([hoje] { return QDateTime(hoje, QTime(12, 0)); });
    RelogioServidor::leDataSistema();

    TPagamentoComposto& p = PagamentoAtual::criaSeVazio(db());
    p.valor = R("300,00");
    p.addPagamentoEmDinheiro(R("10,00"), R("20,00"));
    p.addPagamentoEmCheque(R("50,00"));
    // The call above records the amount of the cheque part; the cheque itself is appended
    // separately with the same 50,00.
    p.cheque.cheques.append(TCheque{.numeroCheque = QStringLiteral("000123"), .valor = R("50,00"), .data = hoje});
    p.addPagamentoEmTransferencia(QStringLiteral("1234-5"), QStringLiteral("17"), QStringLiteral("8"), R("40,00"));
    TCartao c;
    c.codigo = 31;
    c.valor = R("90,00");
    c.tipoTransacao = QStringLiteral("12");
    c.numeroParcelas = 3;
    // Three instalments of 30,00 make up the card's 90,00 and fall due one, two and three months
    // after hoje.
    for (int i = 1; i <= 3; ++i)
        c.parcelas.append(TParcelaPgto{.valor = R("30,00"), .desconto = R("0,90"), .dataVencimento = hoje.addMonths(i)});
    p.cartao.adicionarCartao(c);

    // The parts add up to 190,00 of 300,00, so a copy can be taken before the payment is complete.
    const std::optional<TPagamentoPedido> copia = PagamentoVenda::atual();
    ASSERT_TRUE(copia.has_value());
    EXPECT_EQ(copia->valor, R("300,00"));
    EXPECT_EQ(copia->dinheiro, R("10,00"));
    EXPECT_EQ(copia->recebido, R("20,00"));
    EXPECT_EQ(copia->troco, R("10,00"));
    EXPECT_EQ(copia->cheque, R("50,00"));
    EXPECT_EQ(copia->transferencia, R("40,00"));
    EXPECT_EQ(copia->cartao, R("90,00"));
    EXPECT_EQ(copia->crediario, Moeda());
    EXPECT_EQ(copia->credito, Moeda());
    // Cash 10,00 + cheque 50,00 + transfer 40,00. The card is left out, and cash counts by its
    // part, not by the 20,00 received.
    EXPECT_EQ(copia->valorPagoAvista(), R("100,00"));
    ASSERT_EQ(copia->cheques.size(), 1);
    EXPECT_TRUE(copia->cheques[0].aVista);
    EXPECT_EQ(copia->cheques[0].data, hoje);
    ASSERT_EQ(copia->transferencias.size(), 1);
    EXPECT_EQ(copia->transferencias[0].conta, "1234-5");
    EXPECT_EQ(copia->transferencias[0].valor, R("40,00"));
    ASSERT_EQ(copia->cartoes.size(), 1);
    const TPagamentoPedido::Cartao& k = copia->cartoes[0];
    EXPECT_EQ(k.codigo, 31);
    EXPECT_EQ(k.tipoTransacao, "12");
    // The card above was not given this code; type "12" comes out as 4 in the copy.
    EXPECT_EQ(k.codigoTipoCartao, 4);
    EXPECT_EQ(k.numeroParcelas, 3);
    ASSERT_EQ(k.parcelas.size(), 3);
    EXPECT_EQ(k.parcelas[2].valor, R("30,00"));
    EXPECT_EQ(k.parcelas[2].desconto, R("0,90"));
    EXPECT_EQ(k.parcelas[2].dataVencimento, hoje.addMonths(3));
    // The card's instalments stay under the card and are not repeated in the payment's own list.
    EXPECT_TRUE(copia->parcelas.isEmpty());
}

// A sale paid in the payment window with cash and a typed-in card, then
// settled by the order side: the card the window built reaches the sale
// document, its cash entries and its receivable instalments.
#include "orders/BaixaBanco.h"
#include "orders/TextoNoTeste.h"
#include "payment/FrmPagamento.h"
#include "payment/FrmPagamentoCartao.h"
#include "payment/JanelaPagamento.h"
#include "payment/RegistroPagamento.h"
#include "shell/BuscaObjetos.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Order 123 of table 5 worth 100,00 (the pizza at 80,00, two sodas at
// 10,00); the administrator 50 with its card VISA (60): 2,50 % on store
// instalments, 30 days to settle. The business date is 30/01/2025.
class BdCartaoNaBaixa : public BaixaBanco {
protected:
    static constexpr int kVisa = 60;

    void SetUp() override
    {
        BaixaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        relogioEm(QDateTime(QDate(2025, 1, 30), QTime(8, 0)));
        RelogioServidor::esqueceDataSistema();
        sql("UPDATE IteOrcamento SET vlPreco = 80, vlDesconto = 80 WHERE nrOrcamento = 123 AND cdIteLcto = 1");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (50, 'ADM CARTOES', 'S'), (60, 'VISA', 'S')");
        sql("INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (50, 1)");
        sql("INSERT INTO Cartao (cdPessoa, idADM, nrTaxa, nrTaxa11, nrPrazo) VALUES (60, 50, 3.5, 2.5, 30)");
        RegistraPagamento();
    }
    void TearDown() override
    {
        PagamentoVenda::descarta();
        for (const char* n : {"AbrePagamento", "PagamentoAtual", "DescartaPagamento"})
            RegistroBuscas::remove(QString::fromLatin1(n));
        BaixaBanco::TearDown();
    }

    // The payment window as the order window opens it, answered with 10,00
    // in cash, a POS card of VISA paid in 3 store instalments for the rest,
    // and Confirm.
    bool pagaNaJanela()
    {
        dialogos.quando<TfrmPagamento>([this](TfrmPagamento& w) {
            dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("10,00", "10,00"));
            w.btnDinheiro->click();
            dialogos.quando<TfrmPagamentoCartao>([](TfrmPagamentoCartao& d) {
                d.cbxCartao->setCurrentIndex(d.cbxCartao->findText(QStringLiteral("VISA | 60")));
                const int loja = d.cbxTipoPagamento->findText(QStringLiteral("Parc. Loja"));
                d.cbxTipoPagamento->setCurrentIndex(loja);
                Q_EMIT d.cbxTipoPagamento->activated(loja);
                d.cbxNumParcelas->setCurrentIndex(d.cbxNumParcelas->findText(QStringLiteral("3")));
                EXPECT_EQ(d.edtValor->text(), QStringLiteral("90,00"));
                d.btnPOSClick();
            });
            w.btnCartao->click();
            w.btnConfirmar->click();
        });
        return PagamentoVenda::abre(nullptr, m("100"), QStringLiteral("7"));
    }

    RespostasMensagem mensagens;
    RespostasDialogo dialogos;
};

}  // namespace

// The card keeps its company, type, kind, count and instalments on the way;
// the sale document names the card company; the cash part is the paid
// first instalment with its receipt; the card's three instalments are open
// receivables of 30,00 less the 2,50 % fee, due 30 days on, each moved to a
// business day (1 March 2025 a Saturday, 3 and 4 March Carnival), and no
// card document of its own is written.
TEST_F(BdCartaoNaBaixa, DinheiroECartaoParceladoPelaLoja)
{
    ASSERT_TRUE(pagaNaJanela());
    const std::optional<TPagamentoPedido> pago = PagamentoVenda::atual();
    ASSERT_TRUE(pago.has_value());
    ASSERT_EQ(pago->cartoes.size(), 1);
    const TPagamentoPedido::Cartao& cartao = pago->cartoes.first();
    EXPECT_EQ(cartao.codigo, kVisa);
    EXPECT_EQ(cartao.valor, m("90"));
    EXPECT_EQ(cartao.tipoTransacao, QStringLiteral("11"));
    EXPECT_EQ(cartao.codigoTipoCartao, 3);
    EXPECT_EQ(cartao.numeroParcelas, 3);
    ASSERT_EQ(cartao.parcelas.size(), 3);
    EXPECT_EQ(pago->dinheiro, m("10"));
    EXPECT_EQ(pago->cartao, m("90"));

    TDadosBaixa d = dados();
    d.valor = m("100");
    d.linhas[0].vlUnitario = m("80");
    d.pagamento = *pago;
    const TResultadoBaixa r = baixa(d);
    PagamentoVenda::descarta();

    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus, dtEmissao, vlValor, vlDesconto, cdConvenio, CDTIPOCARTAO "
                     "FROM Lancto"),
              Lista{"000123|F|2025-01-30|100|0|60|11"});
    EXPECT_EQ(linhas("SELECT dsDocumento, vlValor, vlAmortizado, dtPagamento, vlDesconto, dtVencimento FROM Parcela "
                     "ORDER BY dsDocumento"),
              (Lista{"000123-1/3|10|10|2025-01-30|0|2025-01-30", "000123-2/3|30|0|NULL|0.75|2025-03-05",
                     "000123-3/3|30|0|NULL|0.75|2025-03-31", "000123-4/3|30|0|NULL|0.75|2025-04-30"}));
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor, nrRecibo FROM Caixa ORDER BY dsExtenso DESC"),
              (Lista{"Dinheiro|10|" + r.numeroRecibo, "Cartão|90|NULL"}));
    EXPECT_EQ(r.numeroRecibo, QStringLiteral("3"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'B'"), 0);
}

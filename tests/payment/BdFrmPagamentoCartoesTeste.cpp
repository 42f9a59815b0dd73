/*
 * Checks how the payment window takes in cards: the card dialog it opens is answered by a script,
 * and the grid, the totals and the confirm button are then compared with the payment. The script
 * has to be registered before btnCartao is clicked, and answers to questions are queued before the
 * action that asks them. The payment is reached through pagamento() and outlives the window, so a
 * test that opens a second window discards it first.
 */
#include "JanelaPagamento.h"
#include "payment/FrmAlteraVencCartao.h"
#include "payment/FrmPagamento.h"
#include "payment/FrmPagamentoCartao.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The payment window with one administrator (20) and its card VISA (10).
class BdFrmPagamentoCartoes : public JanelaPagamento {
protected:
    void SetUp() override
    {
        JanelaPagamento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* sql : {"INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (20, 'ADM', 'S'), "
                                "(10, 'VISA', 'S')",
                                "INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (20, 1)",
                                "INSERT INTO Cartao (cdPessoa, idADM, nrTaxa, nrTaxa11, nrPrazo) "
                                "VALUES (10, 20, 3.5, 2.5, 30)"})
            Consulta(db()).sql(QString::fromUtf8(sql)).exec();
    }
    std::unique_ptr<TfrmPagamento> janela(const char* total = "100,00")
    {
        return std::make_unique<TfrmPagamento>(nullptr, R(total), Moeda(), true, QStringLiteral("15"));
    }
    // The card dialog answered with a POS card of VISA.
    void pagaCartao(const char* valor, const char* tipo = "Crédito Vencimento", const char* parcelas = nullptr)
    {
        // The arguments are captured by value because the script runs after this function has
        // returned. The offered amount is noted before the script types over it.
        dialogos.quando<TfrmPagamentoCartao>([=, this](TfrmPagamentoCartao& d) {
            valorOferecido = d.edtValor->text();
            d.cbxCartao->setCurrentIndex(d.cbxCartao->findText(QStringLiteral("VISA | 10")));
            const int t = d.cbxTipoPagamento->findText(QString::fromUtf8(tipo));
            d.cbxTipoPagamento->setCurrentIndex(t);
            // Changing the index from code does not emit activated, and the dialog needs the
            // signal to react to the kind, such as opening the instalment list.
            Q_EMIT d.cbxTipoPagamento->activated(t);
            if (parcelas) d.cbxNumParcelas->setCurrentIndex(d.cbxNumParcelas->findText(QString::fromLatin1(parcelas)));
            d.edtValor->setText(QString::fromUtf8(valor));
            d.btnPOSClick();
        });
    }
    // A cell without an item reads as an empty string, so a whole row can be compared in one go.
    static QStringList linha(const QTableWidget* grade, int l)
    {
        QStringList celulas;
        for (int c = 0; c < grade->columnCount(); ++c)
            celulas << (grade->item(l, c) ? grade->item(l, c)->text() : QString());
        return celulas;
    }

    QString valorOferecido;
};

}  // namespace

TEST_F(BdFrmPagamentoCartoes, CartaoDepoisDoDinheiro)
{
    auto w = janela();
    dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("40,00", "40,00"));
    w->btnDinheiro->click();
    pagaCartao("60,00");
    w->btnCartao->click();
    // The dialog is offered what the cash left open: 100,00 less 40,00.
    EXPECT_EQ(valorOferecido, QStringLiteral("60,00"));
    ASSERT_EQ(w->sgCartao->rowCount(), 1);
    EXPECT_EQ(linha(w->sgCartao, 0), (QStringList{"VISA", "Cartão de Crédito à Vista", "1", "60,00", ""}));
    EXPECT_EQ(w->lblCartao->text(), QStringLiteral("60,00"));
    EXPECT_EQ(w->lblRecebido->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w->pg->currentWidget(), w->tabCartao);
    // The two payments cover the sale, yet it is not confirmed by itself; the button is only
    // enabled.
    EXPECT_TRUE(w->btnConfirmar->isEnabled());
    EXPECT_FALSE(pagamento().confirmado);

    // removing it asks first, No the default
    mensagens.respostas.enqueue(QMessageBox::Yes);
    w->sgCartaoDblClick(0);
    ASSERT_FALSE(mensagens.exibidas.isEmpty());
    EXPECT_EQ(mensagens.exibidas.last().titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(mensagens.exibidas.last().texto,
              QStringLiteral("Deseja realmente cancelar o cartão: \nVISA \nR$ 60,00"));
    EXPECT_TRUE(pagamento().cartao.cartoes().isEmpty());
    // Without the card only 40,00 of 100,00 is covered, so the button must be disabled again.
    EXPECT_EQ(w->lblCartao->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(w->btnConfirmar->isEnabled());
}

TEST_F(BdFrmPagamentoCartoes, CartaoQueCobreAVendaConfirmaSalvoLumbreto)
{
    for (const char* flag : {"", "lumbreto"}) {
        SCOPED_TRACE(flag);
        // Drops the payment of the previous turn; its 100,00 would otherwise still cover the sale
        // of the new window.
        PagamentoVendaPedido::descarta();
        gFlagEmpresa = QString::fromLatin1(flag);
        auto w = janela();
        pagaCartao("100,00");
        w->btnCartao->click();
        const bool lumbreto = *flag != 0;
        // One card for the full amount confirms and closes the window at once, except under the
        // "lumbreto" flag, where the sale waits for the confirm button.
        EXPECT_EQ(pagamento().confirmado, !lumbreto);
        EXPECT_EQ(w->result(), lumbreto ? int(QDialog::Rejected) : int(QDialog::Accepted));
        // The button matters only in the "lumbreto" turn; in the other the window has already been
        // accepted.
        EXPECT_TRUE(w->btnConfirmar->isEnabled() || !lumbreto);
    }
}

TEST_F(BdFrmPagamentoCartoes, DuploCliqueRemoveOCartaoDaLinha)
{
    auto w = janela();
    pagaCartao("30,00");
    w->btnCartao->click();
    pagaCartao("20,00", "Débito");
    w->btnCartao->click();
    ASSERT_EQ(w->sgCartao->rowCount(), 2);
    // Answering No must leave both cards in place. The same double click with Yes then removes the
    // second card, 20,00, because the grid row is the position of the card in the payment.
    mensagens.respostas.enqueue(QMessageBox::No);
    w->sgCartaoDblClick(1);
    EXPECT_EQ(pagamento().cartao.cartoes().size(), 2);
    mensagens.respostas.enqueue(QMessageBox::Yes);
    w->sgCartaoDblClick(1);
    ASSERT_EQ(pagamento().cartao.cartoes().size(), 1);
    EXPECT_EQ(pagamento().cartao.cartoes()[0].valor, R("30,00"));
    ASSERT_EQ(w->sgCartao->rowCount(), 1);
    // The grid is filled again after the removal, so row 0 and the total both show the 30,00 that
    // is left.
    EXPECT_EQ(linha(w->sgCartao, 0)[3], QStringLiteral("30,00"));
    EXPECT_EQ(w->lblCartao->text(), QStringLiteral("30,00"));
}

TEST_F(BdFrmPagamentoCartoes, ConsultaParcelasDoCartaoDaLinha)
{
    auto w = janela();
    pagaCartao("90,00", "Parc. Loja", "3");
    w->btnCartao->click();
    // Starts at -1 so that a dialog that never opened cannot look like an empty one.
    int linhas = -1;
    dialogos.quando<TFrmAlteraVencCartao>([&linhas](TFrmAlteraVencCartao& d) { linhas = d.sgCartao->rowCount(); });
    QAction* consulta = w->findChild<QAction*>(QStringLiteral("miConsultarParcelas"));
    ASSERT_NE(consulta, nullptr);
    consulta->trigger();  // no row chosen: nothing opens
    EXPECT_FALSE(dialogos.abertos.contains(QStringLiteral("FrmAlteraVencCartao")));
    // The menu item works on the current row, so one is chosen before the second trigger; the card
    // in 3 instalments then gives 3 rows.
    w->sgCartao->setCurrentCell(0, 0);
    consulta->trigger();
    EXPECT_EQ(linhas, 3);
}

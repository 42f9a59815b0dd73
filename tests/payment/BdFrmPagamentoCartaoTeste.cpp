/*
 * Drives the card payment dialog over a TPagamentoComposto that the fixture owns and the dialog
 * changes. A test picks the combos and fills the fields, then confirms with btnPOSClick, which
 * either shows one message and moves the focus to the field at fault or adds a TCartao to the
 * payment. The global gDsUf decides whether an authorisation number is required, so tests that
 * depend on it set it before confirming. Other tests cover the lists on opening, the filtering of
 * keys, Enter and the function keys.
 */
#include "core/ConfiguracaoSnapshot.h"
#include "core/RelogioServidor.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/Bipes.h"
#include "fixtures/Respostas.h"
#include "payment/ControlesPagamento.h"
#include "payment/FrmPagamentoCartao.h"
#include "payment/PagamentoComposto.h"
#include "platform/FiltroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Administrators 20 (no priority), 21 "ALFA" and 22 "BETA" (priority 1), 23
// inactive; under 20 the cards 10 "Visa" (active), 5 "Elo" (inactive but a
// low code) and 11 "Master" (inactive).
class BdFrmPagamentoCartao : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Cleared here and again in TearDown, so that no test works from configuration left by
        // another.
        LimpaConfiguracaoSnapshot();
        comando("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo) VALUES (20, 'Adm Um', 'S'), (21, 'ALFA', 'S'), "
                "(22, 'BETA', 'S'), (23, 'ZETA', 'N'), (10, 'Visa', 'S'), (5, 'Elo', 'N'), (11, 'Master', 'N')");
        comando("INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (20, NULL), (21, 1), (22, 1), (23, 0)");
        comando("INSERT INTO Cartao (cdPessoa, idADM, nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20, nrPrazo) VALUES "
                "(10, 20, 3.5, 2.5, 4.4, 1.5, 30), (5, 20, 1, 1, 1, 1, 30), (11, 20, 1, 1, 1, 1, 30)");
        // The window works on this object by reference, so the payment has to exist first and
        // outlive it.
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->valor = Moeda::inteiro(50);
        janela = std::make_unique<TfrmPagamentoCartao>(nullptr, *pagamento);
        // The fixture puts the remaining amount in the field itself; with nothing paid yet this is
        // the full 50,00.
        janela->edtValor->setText(ControlesPagamento::textoValor(pagamento->valorRestante()));
    }
    // The window goes before the payment it refers to, and both go before the base closes down the
    // database the payment was built on.
    void TearDown() override
    {
        janela.reset();
        pagamento.reset();
        LimpaConfiguracaoSnapshot();
        BancoLoja::TearDown();
    }
    void comando(const char* texto) { Consulta(db()).sql(QString::fromUtf8(texto)).exec(); }
    // Chooses an item as a user would. Setting the index from code does not emit activated, so the
    // signal is sent by hand for the dialog's handlers to run. A missing text ends only this
    // helper, and the test goes on.
    void escolhe(QComboBox* combo, const char* texto)
    {
        const int i = combo->findText(QString::fromUtf8(texto));
        ASSERT_GE(i, 0) << texto;
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
    }
    QStringList itens(QComboBox* combo) const
    {
        QStringList l;
        for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
        return l;
    }
    // Gives null when the menu has no such text, so the caller asserts the pointers before using
    // them.
    QAction* item(const char* texto) const
    {
        for (QAction* a : janela->ppmCartao->actions())
            if (a->text() == QString::fromUtf8(texto)) return a;
        return nullptr;
    }

    // A member, so it already captures messages while SetUp builds the window.
    RespostasMensagem mensagens;
    std::unique_ptr<TPagamentoComposto> pagamento;
    std::unique_ptr<TfrmPagamentoCartao> janela;
};

}  // namespace

TEST_F(BdFrmPagamentoCartao, AbreComAdministradorasECartoes)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Pagamento com Cartão"));
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("50,00"));
    // The administrator without a priority comes first; of the two with priority 1, 22 comes
    // before 21. The inactive 23 is left out.
    EXPECT_EQ(itens(janela->cbxAdm), (QStringList{"ADM UM | 20", "BETA | 22", "ALFA | 21"}));
    EXPECT_EQ(janela->cbxAdm->currentIndex(), 0);
    EXPECT_EQ(itens(janela->cbxCartao), (QStringList{"ELO | 5", "VISA | 10"}));
    // Card and kind open with nothing chosen, so confirming cannot go through on a default the
    // cashier never looked at.
    EXPECT_EQ(janela->cbxCartao->currentIndex(), -1);
    EXPECT_EQ(janela->cbxTipoPagamento->currentIndex(), -1);
    EXPECT_EQ(janela->cbxNumParcelas->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(janela->cbxNumParcelas->isEnabled());
    EXPECT_TRUE(janela->btnPOS->isEnabled());
    EXPECT_FALSE(janela->btnTEF->isEnabled());
    EXPECT_FALSE(janela->btnTefBanese->isEnabled());
    ASSERT_TRUE(item("Confirmar com TEF") && item("Confirmar com TEF Banese") && item("Confirmar com POS"));
    EXPECT_FALSE(item("Confirmar com TEF")->isEnabled());
    EXPECT_FALSE(item("Confirmar com TEF Banese")->isEnabled());
    EXPECT_TRUE(item("Confirmar com POS")->isEnabled());
    EXPECT_TRUE(janela->lblMensagem->text().isEmpty());

    // Choosing an administrator reloads the cards, and 22 has none, so the previous list must not
    // remain.
    escolhe(janela->cbxAdm, "BETA | 22");
    EXPECT_TRUE(itens(janela->cbxCartao).isEmpty());
}

TEST_F(BdFrmPagamentoCartao, RecusasDoPosNaOrdem)
{
    // With BA the authorisation is the first thing asked for, ahead of the card.
    gDsUf = QStringLiteral("BA");
    // One refused confirmation: a single message, no card added and the focus on the field at
    // fault. The window's own focusWidget works without the window being shown.
    const auto recusaCom = [this](const char* texto, QWidget* foco) {
        mensagens.exibidas.clear();
        janela->btnPOSClick();
        ASSERT_EQ(mensagens.exibidas.size(), 1) << texto;
        EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(mensagens.exibidas[0].texto, QString::fromUtf8(texto));
        EXPECT_TRUE(pagamento->cartao.cartoes().isEmpty());
        EXPECT_EQ(janela->focusWidget(), foco) << texto;
    };
    recusaCom("Informe o número da autorização", janela->EdtAutorizacao);
    janela->EdtAutorizacao->setText(QStringLiteral("123456"));
    recusaCom("Informe o cartão", janela->cbxCartao);
    escolhe(janela->cbxCartao, "VISA | 10");
    recusaCom("Informe o tipo de pagamento", janela->cbxTipoPagamento);
    // This kind opens the instalment list, and confirming stays refused until a number is picked
    // there.
    escolhe(janela->cbxTipoPagamento, "Parc. Loja");
    EXPECT_TRUE(janela->cbxNumParcelas->isEnabled());
    recusaCom("Informe o número de parcelas", janela->cbxNumParcelas);
    escolhe(janela->cbxNumParcelas, "3");
    // Two commas make no number, which is a different refusal from an amount out of range.
    janela->edtValor->setText(QStringLiteral("1,2,3"));
    recusaCom("Valor inválido!", janela->edtValor);
    janela->edtValor->setText(QStringLiteral("60"));
    recusaCom("O valor é maior que o que resta a pagar!", janela->edtValor);
    // An amount above the remainder is replaced by the remainder, written without trailing zeros:
    // 60 becomes 50, not 50,00.
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("50"));
    janela->edtValor->setText(QStringLiteral("-5"));
    recusaCom("O valor deve ser maior ou igual a zero", janela->edtValor);
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("50"));
    // The total is lowered behind the open window to show that the remainder is worked out at each
    // confirmation: 13 passes under the old 50 but not under 12,50, which is written back as
    // "12,5".
    pagamento->valor = Moeda::deTexto(QStringLiteral("12,50"));
    janela->edtValor->setText(QStringLiteral("13"));
    recusaCom("O valor é maior que o que resta a pagar!", janela->edtValor);
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("12,5"));
}

TEST_F(BdFrmPagamentoCartao, ValorZeroFechaSemCartao)
{
    escolhe(janela->cbxCartao, "VISA | 10");
    escolhe(janela->cbxTipoPagamento, "Débito");
    // Zero is neither an error nor a payment: no message is shown and no card is added.
    janela->edtValor->setText(QStringLiteral("0"));
    janela->btnPOSClick();
    EXPECT_EQ(janela->result(), int(QDialog::Rejected));
    EXPECT_TRUE(pagamento->cartao.cartoes().isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

TEST_F(BdFrmPagamentoCartao, ParcAdmNaBahiaEmSergipe)
{
    const struct {
        const char* uf;
        const char* cAut;
    } casos[] = {{"BA", "987654"}, {"SE", ""}};
    for (const auto& c : casos) {
        // The same window serves both turns, so the card of the first is removed; otherwise it
        // would count in the size and in the total paid.
        pagamento->cartao.limpar();
        gDsUf = QString::fromLatin1(c.uf);
        escolhe(janela->cbxCartao, "VISA | 10");
        escolhe(janela->cbxTipoPagamento, "Parc. ADM");
        // "Parc. ADM" fixes the list at 1 and locks it.
        EXPECT_EQ(janela->cbxNumParcelas->currentText(), QStringLiteral("1"));
        EXPECT_FALSE(janela->cbxNumParcelas->isEnabled());
        janela->EdtAutorizacao->setText(QStringLiteral("987654"));
        janela->edtValor->setText(QStringLiteral("12,50"));
        janela->btnPOSClick();
        ASSERT_EQ(pagamento->cartao.cartoes().size(), 1) << c.uf;
        const TCartao& cartao = pagamento->cartao.cartoes()[0];
        EXPECT_EQ(cartao.tipoTransacao, QStringLiteral("12"));
        EXPECT_EQ(cartao.TipoPagamentoSistema, QStringLiteral("Parc. ADM"));
        EXPECT_EQ(cartao.codigo, 10);
        EXPECT_EQ(cartao.nomeCartaoSistema, QStringLiteral("VISA"));
        EXPECT_EQ(cartao.numeroParcelas, 1);
        EXPECT_EQ(cartao.parcelas.size(), 1);
        // The 4,4 comes from nrTaxa12, the column for this kind; nrTaxa would have given 3,5.
        EXPECT_EQ(cartao.taxaAdiministracao, Moeda::deTexto(QStringLiteral("4,4")));
        EXPECT_EQ(cartao.tpIntegra, 2);
        EXPECT_EQ(cartao.valor, Moeda::deTexto(QStringLiteral("12,50")));
        EXPECT_EQ(cartao.dataTransacao.date(), PegaDatabanco());
        // The same number is typed in both turns, but only BA keeps it on the card.
        EXPECT_EQ(cartao.cAut, QString::fromLatin1(c.cAut)) << c.uf;
        EXPECT_TRUE(cartao.CNPJ.isEmpty() && cartao.tBand.isEmpty());
        EXPECT_EQ(pagamento->cartao.valor(), cartao.valor);
    }
}

// The authorisation takes the money keys, a letter refused with a beep; the
// amount takes digits, comma and point alone, the rest dropped silently.
TEST_F(BdFrmPagamentoCartao, TeclasDaAutorizacaoEDoValor)
{
    janela->show();
    {
        // Limited to this block so that its count covers the authorisation alone: the "a" beeps
        // once and the point is turned into a comma.
        ContaBipes bipes;
        janela->EdtAutorizacao->setFocus();
        QTest::keyClicks(janela->EdtAutorizacao, QStringLiteral("12a.5"));
        EXPECT_EQ(janela->EdtAutorizacao->text(), QStringLiteral("12,5"));
        EXPECT_EQ(bipes.bipes, 1);
    }
    ContaBipes bipes;
    janela->edtValor->setFocus();
    janela->edtValor->clear();
    // The minus, the "x" and the asterisk vanish without a beep. The filter judges single
    // characters, so "12.5,3" can stand in the field; whether it is a number is decided on
    // confirmation.
    QTest::keyClicks(janela->edtValor, QStringLiteral("-1x2.5*,3"));
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("12.5,3"));
    EXPECT_EQ(bipes.bipes, 0);
}

// Enter moves on as a Tab and clicks no button, even the one it reaches.
TEST_F(BdFrmPagamentoCartao, EnterAvancaSemClicar)
{
    // SE asks for no authorisation, and card, kind and amount are all filled in, so a click on the
    // POS button would add a card. That makes the empty list at the end meaningful.
    gDsUf = QStringLiteral("SE");
    FiltroMensagens::instala();
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    escolhe(janela->cbxCartao, "VISA | 10");
    escolhe(janela->cbxTipoPagamento, "Débito");
    janela->edtValor->setFocus();
    QTest::keyClick(janela->edtValor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->cbxAdm);
    janela->EdtAutorizacao->setFocus();
    // The keypad Enter, a different key code from Return, must move on in the same way.
    QTest::keyClick(janela->EdtAutorizacao, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), janela->btnPOS);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
    EXPECT_TRUE(pagamento->cartao.cartoes().isEmpty());
}

TEST_F(BdFrmPagamentoCartao, TeclasDosBotoesDesligadosNadaFazem)
{
    gDsUf = QStringLiteral("SE");
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // Neither key may show a message or close the window, since the buttons they stand for are
    // disabled.
    for (Qt::Key tecla : {Qt::Key_F3, Qt::Key_F7}) QTest::keyClick(janela.get(), tecla);
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
    EXPECT_TRUE(janela->isVisible());
    // F2 does reach the POS confirmation, and with SE the first thing missing is the card, not the
    // authorisation.
    QTest::keyClick(janela.get(), Qt::Key_F2);
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Informe o cartão"));
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(pagamento->cartao.cartoes().isEmpty());
}

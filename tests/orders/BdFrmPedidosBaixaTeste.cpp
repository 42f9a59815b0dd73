// Settling a table's single order in the order window's panel: what the
// panel shows, the payment button, the amount fields, the payer search, the
// line cancellation, the confirmation with its rows and clock, a second
// workstation that settled first, and leaving the panel.
#include "FechaMesaBanco.h"
#include "domain/FrmBuscaCliente.h"
#include "orders/BaixaPedido.h"
#include "platform/Transacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <gtest/gtest.h>

namespace {

// Settles the order of table 5 through the payment panel of the order window, then checks the
// widgets and the rows written. A test opens the panel with painelDaMesa5(), puts the payment to
// be made in pagamento.proximo, clicks BtnAprazo to bring it into the panel's fields, and clicks
// btnConfirma to write the settlement. Answers to message boxes are queued in RespostasMensagem
// before the click that raises them. vendas() and emUso(5) then tell a refusal, with no sale and
// the table still in use, from a completed settlement.
class BdFrmPedidosBaixa : public FechaMesaBanco {
protected:
    // Flattens the grid to one string per row, seven columns joined by a bar, so that a whole grid
    // compares in one expectation. The blank row at the end reads as six bars.
    QStringList gradeDaBaixa(TFrmPedidos* j)
    {
        QStringList r;
        for (int l = 0; l < j->SgDadosPedido->rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < 7; ++k) {
                // A cell that was never filled has no item, and item() returns null for it; it
                // counts as empty text.
                const QTableWidgetItem* i = j->SgDadosPedido->item(l, k);
                c << (i ? i->text() : QString());
            }
            r << c.join(u'|');
        }
        return r;
    }
    int vendas() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'F'")).toInt(); }

    // Acts as the payment window: proximo is the payment it hands back, aberturas counts its
    // openings, and valorAberto and destinatarioAberto keep what it was opened with.
    PagamentoNaMesa pagamento;
};

TEST_F(BdFrmPedidosBaixa, NaoAbrePainelComOPedidoSuasLinhasAtivasEOClienteDaMesa)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(j->GBBaixa->isVisible());
    EXPECT_EQ(j->GBBaixa->title(), QStringLiteral("Valores Para Baixa do Pedido"));
    EXPECT_EQ(j->LblNrOrcamento->text(), QStringLiteral("000123"));
    EXPECT_EQ(j->LblNrMesa->text(), QStringLiteral("5"));
    // Two at 10,00 and one at 11,00 give the 31,00 expected below. The order's third line is
    // cancelled in the database, so it is left out and a blank row follows.
    EXPECT_EQ(gradeDaBaixa(j), (QStringList{"10|PIZZA CALABRESA|2,000|10,00|20,00|1|",
                                            "11|REFRIGERANTE|1,000|11,00|11,00|2|", "||||||"}));
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("31,00"));
    EXPECT_EQ(j->edtTotMesa->text(), QStringLiteral("31,00"));
    EXPECT_EQ(j->EdtCdPessoaBaixa->text(), QStringLiteral("20"));
    EXPECT_EQ(j->CbxPessoaBaixa->currentText(), QStringLiteral("ANA MESA"));
    // The casts give the list one element type; a braced list of different widget pointers would
    // not compile in a range for. These fields stay disabled because the payment window fills
    // them.
    for (QWidget* w : {static_cast<QWidget*>(j->EdtDinheiro), static_cast<QWidget*>(j->EdtCartao),
                       static_cast<QWidget*>(j->EdtChequeV), static_cast<QWidget*>(j->EdtPrazo),
                       static_cast<QWidget*>(j->EdtTransferencia), static_cast<QWidget*>(j->EdtCredito),
                       static_cast<QWidget*>(j->DtVencimento)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(j->BtnAprazo->isEnabled());
    // nothing written by opening it
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(vendas(), 0);
}

TEST_F(BdFrmPedidosBaixa, PagamentoSemValorNaoAbreAJanela)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    // Only the text of the total is changed, while the order still has its lines: the button goes
    // by the field, refuses, and never opens the payment window.
    j->EdtTot->setText(QStringLiteral("0,00"));
    j->BtnAprazo->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione um lançamento."));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(pagamento.aberturas, 0);
}

TEST_F(BdFrmPedidosBaixa, PagamentoEscritoNosCamposDoPainel)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    TPagamentoPedido p;
    // A split payment: 11 in cash and 20 by transfer make the 31 due. The customer handed over 31,
    // so the change is 31 - 11 = 20, and EdtDinheiro must show the 11,00 applied, not the 31,00
    // received.
    p.valor = Moeda::inteiro(31);
    p.dinheiro = Moeda::inteiro(11);
    p.recebido = Moeda::inteiro(31);
    p.troco = Moeda::inteiro(20);
    p.transferencia = Moeda::inteiro(20);
    p.transferencias = {{Moeda::inteiro(20), QString()}};
    pagamento.proximo = p;
    j->BtnAprazo->click();
    EXPECT_EQ(pagamento.aberturas, 1);
    EXPECT_EQ(pagamento.valorAberto, Moeda::inteiro(31));
    EXPECT_EQ(pagamento.destinatarioAberto, QStringLiteral("20"));
    EXPECT_EQ(j->EdtDinheiro->text(), QStringLiteral("11,00"));
    EXPECT_EQ(j->EdtTransferencia->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->EdtTroco->text(), QStringLiteral("20,00"));
    for (QLineEdit* e : {j->EdtCartao, j->EdtChequeV, j->EdtPrazo, j->EdtCredito})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
    EXPECT_EQ(j->tipoPagamento, QStringLiteral("3"));
    // Once a payment is made the choice of orders is locked, so the total it was made for cannot
    // change through the list.
    EXPECT_FALSE(j->CLBPedidos->isEnabled());
    EXPECT_FALSE(j->CbxTodos->isEnabled());

    // a window closed without paying leaves the fields at zero
    pagamento.proximo.reset();
    // The current payment is dropped along with the next one; otherwise the second opening would
    // still have the first payment to show.
    pagamento.atual.reset();
    j->BtnAprazo->click();
    for (QLineEdit* e : {j->EdtDinheiro, j->EdtTransferencia, j->EdtTroco})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
}

TEST_F(BdFrmPedidosBaixa, CamposDeValorEPagador)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    // The panel opens with these fields disabled, and a disabled widget takes neither focus nor
    // typed keys.
    for (QLineEdit* e : {j->EdtTransferencia, j->EdtCredito, j->EdtDinheiro}) e->setEnabled(true);
    j->EdtTransferencia->setText(QStringLiteral("5"));
    // Emptying the field puts 0,00 back at once, without waiting for the focus to leave.
    j->EdtTransferencia->clear();
    EXPECT_EQ(j->EdtTransferencia->text(), QStringLiteral("0,00"));
    entraEm(j->EdtCredito);
    // setText() goes around the key filter, so this reaches the check made on leaving the field:
    // text that is no amount becomes 0,00, and 12,5 below is completed to 12,50.
    j->EdtCredito->setText(QStringLiteral("abc"));
    entraEm(j->EdtDinheiro);
    EXPECT_EQ(j->EdtCredito->text(), QStringLiteral("0,00"));
    j->EdtDinheiro->setText(QStringLiteral("12,5"));
    entraEm(j->EdtTransferencia);
    EXPECT_EQ(j->EdtDinheiro->text(), QStringLiteral("12,50"));
    // money keys only
    j->EdtTransferencia->clear();
    j->EdtTransferencia->setText(QString());
    // The cleared field already holds 0,00 again; selecting it lets the typed 7 replace that text
    // instead of joining it. The x is refused.
    j->EdtTransferencia->selectAll();
    QTest::keyClicks(j->EdtTransferencia, QStringLiteral("7x"));
    EXPECT_EQ(j->EdtTransferencia->text(), QStringLiteral("7"));

    // "*" in the payer's code: both fields emptied, the customer picked
    int buscas = 0;
    // The responder runs while the search is open, which is the moment to see that both payer
    // fields were emptied before a customer is chosen. Any other dialog is rejected, and the casts
    // to int give the lambda a single return type.
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = dynamic_cast<TFormBuscaCliente*>(dlg);
        if (!d) return int(QDialog::Rejected);
        ++buscas;
        EXPECT_TRUE(j->EdtCdPessoaBaixa->text().isEmpty());
        EXPECT_TRUE(j->CbxPessoaBaixa->currentText().isEmpty());
        d->show();
        QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
        return d->result();
    });
    entraEm(j->EdtCdPessoaBaixa);
    QTest::keyClick(j->EdtCdPessoaBaixa, Qt::Key_Asterisk);
    EXPECT_EQ(buscas, 1);
    ASSERT_TRUE(j->clienteBaixa);
    // The fields are compared with clienteBaixa and not with a fixed code, so the test does not
    // depend on which customer the search lists first.
    EXPECT_EQ(j->EdtCdPessoaBaixa->text(), QString::number(j->clienteBaixa->codigo));
    EXPECT_EQ(j->CbxPessoaBaixa->currentText(), j->clienteBaixa->nome);
    // a search left empty-handed leaves both empty
    Dialogos::instalaRespondedor([&](QDialog*) {
        ++buscas;
        return int(QDialog::Rejected);
    });
    // The payer found by the first search is still in the fields here, so finding them empty
    // afterwards shows that a rejected search does not restore the old payer.
    QTest::keyClick(j->EdtCdPessoaBaixa, Qt::Key_Asterisk);
    EXPECT_EQ(buscas, 2);
    EXPECT_TRUE(j->EdtCdPessoaBaixa->text().isEmpty());
    EXPECT_TRUE(j->CbxPessoaBaixa->currentText().isEmpty());
    // other keys: digits only
    QTest::keyClicks(j->EdtCdPessoaBaixa, QStringLiteral("2b0"));
    EXPECT_EQ(j->EdtCdPessoaBaixa->text(), QStringLiteral("20"));
}

TEST_F(BdFrmPedidosBaixa, ConfirmaGravaABaixaELiberaAMesa)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    pagamento.proximo = PagamentoNaMesa::dinheiro("31");
    j->BtnAprazo->click();
    // Drops the messages shown while the panel was being opened, leaving only those of the
    // confirmation to compare.
    respostas.exibidas.clear();
    // Answers are taken in the order queued: Ok for the success message, then Yes for the receipt
    // question.
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::Yes);  // the receipt printed
    j->btnConfirma->click();

    EXPECT_EQ(textos(respostas), (QStringList{QStringLiteral("Mesa finalizada com sucesso!"),
                                              QStringLiteral("Deseja imprimir o comprovante de pagamento?")}));
    // The sale carries the order number padded to six digits, and the payer's code 20 from the
    // panel.
    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus, cdPessoa FROM Lancto"), QStringList{"000123|F|20"});
    EXPECT_EQ(linhas("SELECT dsImpresso, dsLancamento_1, vlValor, cdCliente FROM Orcamento WHERE nrOrcamento = 123"),
              QStringList{"S|000123|31|20"});
    // hrChegada and the time in dtFinalizacao must be the same instant, 19:07:30, with the date
    // only in the second.
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada, dtFinalizacao FROM AndamentoPedido WHERE nrOrcamento = 123"),
              QStringList{"F|19:07:30|2025-04-05 19:07:30"});
    EXPECT_FALSE(emUso(5));
    // the lines sold are the active ones
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtd FROM IteLcto WHERE dsLancamento = '000123' ORDER BY cdProduto"),
              (QStringList{"10|2", "11|1"}));
    // A single print, the receipt accepted with Yes.
    EXPECT_EQ(impressos(1).size(), 1);
    // The payment has to be released after the settlement, or it would still be pending for the
    // next order.
    EXPECT_FALSE(PagamentoVenda::atual());
    EXPECT_TRUE(j->GBBaixa->isHidden());
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    for (QLineEdit* e : {j->EdtDinheiro, j->EdtTot, j->EdtServico})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
}

// Walks through the three refusals in one panel: no payment, a payment that does not add up, and
// no payer. The sale count and the table are checked at the end, after all of them.
TEST_F(BdFrmPedidosBaixa, RecusasAntesDeGravar)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Para confirmar é necessário selecionar a forma de pagamento."));

    // One cent over the 31,00 due is enough to be refused; there is no tolerance.
    pagamento.proximo = PagamentoNaMesa::dinheiro("31,01");
    j->BtnAprazo->click();
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("A soma dos valores diverge com o valor total do pedido. Verifique!"));

    // Kept to prove, at the end, that the field did hold a payer before it was cleared. The 31,01
    // still diverges at this point, yet the message is the payer's, so that check comes before the
    // comparison of the sums.
    const QString pagador = j->EdtCdPessoaBaixa->text();
    j->EdtCdPessoaBaixa->clear();
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Selecione o cliente novamente!"));
    EXPECT_EQ(vendas(), 0);
    EXPECT_TRUE(emUso(5));
    EXPECT_TRUE(j->GBBaixa->isVisible());
    EXPECT_FALSE(pagador.isEmpty());
}

TEST_F(BdFrmPedidosBaixa, LinhaCanceladaNoPainelBaixaOTotal)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    pagamento.proximo = PagamentoNaMesa::dinheiro("31");
    j->BtnAprazo->click();

    j->SgDadosPedido->setCurrentCell(1, 1);
    j->SgDadosPedidoDblClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cancelar este item?"));
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("20,00"));
    EXPECT_EQ(j->SgDadosPedido->currentRow(), 2);
    // the payment made for the old total no longer matches
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("A soma dos valores diverge com o valor total do pedido. Verifique!"));
    EXPECT_EQ(vendas(), 0);

    // A new payment of 20 replaces the 31 and matches the reduced total, so this time the
    // confirmation goes through.
    pagamento.proximo = PagamentoNaMesa::dinheiro("20");
    j->BtnAprazo->click();
    respostas.respostas.enqueue(QMessageBox::Ok);
    respostas.respostas.enqueue(QMessageBox::No);
    j->btnConfirma->click();
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtd FROM IteLcto WHERE dsLancamento = '000123'"), QStringList{"10|2"});
    EXPECT_EQ(linhas("SELECT cdIteLcto, dsSituacao FROM IteOrcamento WHERE nrOrcamento = 123 ORDER BY cdIteLcto"),
              (QStringList{"1|", "2|C", "3|C"}));
}

TEST_F(BdFrmPedidosBaixa, PedidoDeUmItemSoNaoCancelaLinha)
{
    sql("DELETE FROM IteOrcamento WHERE nrOrcamento = 123 AND cdIteLcto = 2");
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    j->SgDadosPedido->setCurrentCell(0, 1);
    j->SgDadosPedidoDblClick();
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este pedido só tem um item. Cancele o pedido!"));
    EXPECT_TRUE(j->SgDadosPedido->item(0, 6)->text().isEmpty());
}

// Another workstation settled the order first: this one writes nothing,
// keeps its payment and its panel, and says why.
TEST_F(BdFrmPedidosBaixa, OutraEstacaoBaixouAntes)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    pagamento.proximo = PagamentoNaMesa::dinheiro("31");
    j->BtnAprazo->click();

    // A second connection plays the other workstation, with a transaction of its own.
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        TDadosBaixa d;
        d.nrOrcamento = QStringLiteral("000123");
        d.cdMesa = QStringLiteral("5");
        d.modoMesa = true;
        d.nrLancamento = d.nrOrcamento;
        d.cdPagador = d.cdCliente = QStringLiteral("20");
        d.valor = Moeda::inteiro(31);
        // The same two lines the panel shows, 2 x 10 + 1 x 11 = 31, so the other settlement agrees
        // with its payment and is accepted.
        d.linhas = {{10, 2, Moeda::inteiro(10), 1, false}, {11, 1, Moeda::inteiro(11), 2, false}};
        d.pagamento = PagamentoNaMesa::dinheiro("31");
        Transacao t(outra);
        TBaixaPedido::confirma(outra, d);
        // The commit comes before the click below: the window must find a finished settlement, not
        // the uncommitted rows of another connection.
        t.commit();
    }
    respostas.exibidas.clear();
    j->btnConfirma->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Erro ao baixar este Pedido!\nMotivo: Esse lançamento já foi consumado no caixa."));
    // The one sale and the one Caixa row are the other workstation's; a second of either would
    // mean the order was charged twice.
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Caixa")).toInt(), 1);
    EXPECT_TRUE(PagamentoVenda::atual());
    EXPECT_TRUE(j->GBBaixa->isVisible());
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("31,00"));
}

TEST_F(BdFrmPedidosBaixa, CancelarLiberaOPagamentoEEscondeOPainel)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaMesa5(respostas);
    ASSERT_TRUE(j);
    TPagamentoPedido p;
    p.valor = p.cartao = Moeda::inteiro(31);
    pagamento.proximo = p;
    j->BtnAprazo->click();
    EXPECT_EQ(j->EdtCartao->text(), QStringLiteral("31,00"));
    j->BtnCancel->click();
    EXPECT_FALSE(PagamentoVenda::atual());
    // Leaving the panel discards the payment exactly once, and the field it filled returns to
    // 0,00. Nothing is written, and the table stays in use.
    EXPECT_EQ(pagamento.descartes, 1);
    EXPECT_TRUE(j->GBBaixa->isHidden());
    EXPECT_EQ(j->EdtCartao->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j->BtnAprazo->isEnabled());
    EXPECT_EQ(vendas(), 0);
    EXPECT_TRUE(emUso(5));
}

}  // namespace

// The dispatch window's settlement panel on a real database: its opening
// from the delivery confirmation, dropping lines, the checks before the
// settlement and the rows the settlement writes.
#include "BaixaEntregaBanco.h"

#include "domain/FrmBuscaBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Each test opens the panel with abrePainel, types the amounts with paga, presses the confirm
// button through confirma, and then compares boxes, grid and tables with literal text. linhas
// gives one string per database row, its columns joined by bars and a null written as NULL.
// linhaGrade does the same for a grid row of seven columns, where the sixth is the order line's
// number and the seventh turns to C when the line is dropped.
class BdEntregasBaixa : public BaixaEntregaBanco {
protected:
    // Confirm, Yes to the question; the boxes shown.
    QStringList confirma(TFrmEntregas& w)
    {
        // The record is emptied first, so a test that confirms several times on one window gets
        // the boxes of this press alone. With no answer queued the question is taken as Yes; a
        // test that wants No enqueues it before the call.
        respostas.exibidas.clear();
        w.btnConfirma->click();
        QStringList textos;
        // Title and text go into one string, so a single list comparison checks the wording, the
        // number and the order of the boxes.
        for (const Mensagem::Exibida& m : std::as_const(respostas.exibidas)) textos << m.titulo + u':' + m.texto;
        return textos;
    }
    static void sai(QLineEdit* e)
    {
        // sendEvent delivers at once, whichever widget holds the focus, so the text can be checked
        // on the line after the call. It takes no ownership, which is why the event can live on
        // the stack.
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &saida);
    }
};

const QString kPergunta = QStringLiteral("Confirmação:Deseja confirmar este pagamento?");
const QString kSucesso = QStringLiteral("Informação:Baixa de Pedido efetuada com sucesso!");

TEST_F(BdEntregasBaixa, ConfirmarEntregaAbreOPainelComAsLinhasAtivasEOsValoresDoPedido)
{
    // Left in, this line would add a row and 10,00 to the total. The grid must show two lines and
    // the total must stay 28,00, not 38,00.
    linha(kPedido, 3, kPizza, 1, "10", "C");  // dropped in an earlier settlement that was undone
    auto w = abrePainel();
    EXPECT_FALSE(w->PnlGeral->isVisible());
    EXPECT_EQ(w->LblNrOrcamento->text(), QStringLiteral("57"));
    EXPECT_EQ(w->LblNmCliente->text(), QStringLiteral("José da Silva"));
    QStringList titulos;
    for (int c = 0; c < 5; ++c) titulos << w->SgDados->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (Lista{"Código", "Descrição do Item", "Qtd", "VL Unit", "Total"}));
    // The hidden column carries the line's cdIteLcto, which ties a grid row to its database row.
    EXPECT_TRUE(w->SgDados->isColumnHidden(5));
    ASSERT_EQ(w->SgDados->rowCount(), 3);
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("10|PIZZA|2|10,00|20,00|1|"));
    EXPECT_EQ(linhaGrade(*w, 1), QStringLiteral("11|REFRIGERANTE|1|5,00|5,00|2|"));
    // One blank row always follows the lines, so two lines make a row count of 3.
    EXPECT_EQ(linhaGrade(*w, 2), QStringLiteral("||||||"));
    EXPECT_EQ(w->EdtVlEntrega->text(), QStringLiteral("3,00"));
    // 2 x 10,00 + 1 x 5,00 + 3,00 for the delivery = 28,00.
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("28,00"));
    EXPECT_TRUE(w->EdtVlEntrega->isReadOnly());
    EXPECT_TRUE(w->EdtTotal->isReadOnly());
    EXPECT_EQ(w->focusWidget(), w->EdtDinheiro);
    EXPECT_EQ(w->EdtDinheiro->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->EdtPrazo->maxLength(), 7);
    QStringList cartoes;
    for (int i = 0; i < w->CbxCartao->count(); ++i) cartoes << w->CbxCartao->itemText(i);
    // The number after the bar is the code the settlement writes to cdConvenio: 41 for VISA, 43
    // for AMEX.
    EXPECT_EQ(cartoes, (Lista{"AMEX | 43", "VISA | 41"}));
    // Nothing is preselected, so a card amount typed without choosing a company can be refused.
    EXPECT_EQ(w->CbxCartao->currentIndex(), -1);
    EXPECT_EQ(w->cbxTpCartao->count(), 4);
    EXPECT_EQ(w->cbxTpCartao->itemText(1), QStringLiteral("Débito"));
    // Thirty days after 2026-12-17, the day the settlement writes as dtEmissao.
    EXPECT_EQ(w->DtVencimento->date(), QDate(2027, 1, 16));
    // Opening the panel leaves the progress alone; it moves to F when the settlement is written.
    EXPECT_EQ(andamento(kPedido, "dsStatus").toString(), QStringLiteral("E"));

    // Cancel goes back to the list and empties the grid; the amounts stay,
    // and opening again does not clear them
    w->EdtDinheiro->setText(QStringLiteral("5,00"));
    w->BtnCancelar->click();
    EXPECT_TRUE(w->PnlGeral->isVisible());
    EXPECT_EQ(w->SgDados->rowCount(), 1);
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("||||||"));
    w->btnConfirmaEntrega->click();
    EXPECT_TRUE(w->PnlBaixaPedido->isVisible());
    EXPECT_EQ(w->EdtDinheiro->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w->SgDados->rowCount(), 3);
}

// A MIRTALE shop's counter order goes from open to the settlement.
TEST_F(BdEntregasBaixa, PedidoDeBalcaoAbreOPainelAindaAberto)
{
    gFlagEmpresa = "MIRTALE";
    grava({.nr = 58, .cliente = kMaria, .residencia = QStringLiteral("N"), .valor = "12,50"});
    linha(58, 1, kRefrigerante, 2.5, "5");
    auto w = abre();
    w->RbTodos->click();
    // Button 1 is the counter list. An order with residencia N appears there and not among the
    // deliveries, so the list has to be switched before the row can be selected.
    w->RgEntrega->botao(1)->click();
    seleciona(*w, 58);
    w->btnConfirmaEntrega->click();
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Confirma a entrega deste Pedido?\nNº 58, Cliente: MARIA SOUZA"));
    ASSERT_TRUE(w->PnlBaixaPedido->isVisible());
    EXPECT_EQ(w->LblNrOrcamento->text(), QStringLiteral("58"));
    // The quantity keeps its fraction: 2,5 x 5,00 = 12,50, which is also the whole total, as
    // nothing is added for delivery.
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("11|REFRIGERANTE|2,5|5,00|12,50|1|"));
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("12,50"));
    EXPECT_EQ(andamento(58, "dsStatus").toString(), QStringLiteral("A"));
}

// Follows one settlement, 20,00 in cash and 8,00 on a VISA debit card, through the tables it
// touches.
TEST_F(BdEntregasBaixa, ConfirmarGravaAVendaComSuasLinhasParcelaReciboECaixa)
{
    auto w = abrePainel();
    paga(*w, "20,00", "8,00");
    w->CbxCartao->setCurrentIndex(1);  // VISA
    w->cbxTpCartao->setCurrentIndex(1);  // Débito
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));

    // The sale takes the order's number as dsLancamento. Its vlValor of 28 already includes the 3
    // of vlFrete, and the card's company and type arrive as 41 and 2.
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, cdTipo, dsUF, dtEmissao, Dt_Efefiva_E_S, nrParcelas, "
                     "vlValor, vlDesconto, dsflag, vlFrete, cdConvenio, CDTIPOCARTAO, cdComissao FROM Lancto"),
              Lista{"57|21|F|6|SE|2026-12-17|2026-12-17|1|28|0|1|3|41|2|NULL"});
    // The sale's lines add up to 25; the delivery fee stays on the sale itself and gets no line.
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, dsLancamento, cdPessoa, dsStatus, vlUnitario, nrQtd, nrNumeroItem, "
                     "nrValorDesconto, vlUnitario_Bruto FROM IteLcto ORDER BY nrNumeroItem"),
              (Lista{"1|10|57|21|F|10|2|1|0|10", "2|11|57|21|F|5|1|2|0|5"}));
    // Both products start at 10, so selling 2 and 1 leaves 8 and 9.
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (Lista{"10|8", "11|9"}));
    // With nothing on account the instalment is born paid: vlAmortizado equals vlValor and
    // dtPagamento is the day itself. The same dsDocumento is repeated in IteRecibo, which links
    // the receipt to this instalment.
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                     "vlAmortizado, dtPagamento, vlAcrescimo, vlDesconto, dsObservacao FROM Parcela"),
              Lista{"57|21|F|1|571/1|28|2026-12-17|28|2026-12-17|0|0|NULL"});
    EXPECT_EQ(linhas("SELECT idRecibo, cdPessoa, dtEmissao, cdPessoa_1, vlValor FROM Recibo"),
              Lista{"1|21|2026-12-17|3|28"});
    EXPECT_EQ(linhas("SELECT nrRecibo, dsLancamento, dsDocumento, vlpagamento, dtEmissao_Doc, dtVencimento_Doc, "
                     "vlValorParcela, vlAcrescimo, vlDesconto FROM IteRecibo"),
              Lista{"1|57|571/1|28|NULL|NULL|NULL|NULL|NULL"});
    // One row for each means of payment that has an amount, 20 + 8 = 28, both pointing at receipt
    // 1. The cheque and the on-account amount are zero and leave no row.
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor, nrRecibo, dsLancamento, cdPessoa, dtEfetiva, dsStatus, cdPessoa_1, "
                     "dtData, dsDeb_Cred, dsCaixa, dsFlag, cdTurno, cd_Caixa FROM Caixa ORDER BY cdCaixa"),
              (Lista{"Dinheiro|20|1|57|21|2026-12-17 00:00:00|F|3|2026-12-17|C|Venda de Produtos|F|NULL|NULL",
                     "Cartão|8|1|57|21|2026-12-17 00:00:00|F|3|2026-12-17|C|Venda de Produtos|F|NULL|NULL"}));
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 57"), Lista{"F|19:00:00"});
    EXPECT_EQ(linhas("SELECT dsImpresso, vlValor, dtEntrega, dsLancamento_1, cdCliente, vlServico FROM Orcamento"),
              Lista{"S|28|2026-12-17|57|21|NULL"});

    EXPECT_TRUE(w->PnlGeral->isVisible());
    // A settlement puts the amounts back to 0,00, whereas Cancel leaves them as typed.
    for (QLineEdit* e : {w->EdtVlEntrega, w->EdtTotal, w->EdtDinheiro, w->EdtCartao, w->EdtChequeV, w->EdtPrazo})
        EXPECT_EQ(e->text(), QStringLiteral("0,00")) << e->objectName().toStdString();
    // The list has been read again without pressing the refresh button.
    EXPECT_EQ(celula(*w, kPedido, "dsStatus").toString(), QStringLiteral("F"));
    EXPECT_EQ(celula(*w, kPedido, "StatusCaixa").toString(), QStringLiteral("Pago"));
}

// Another workstation settled the order while the panel was open: this one
// reports success too, and the order stays sold once.
TEST_F(BdEntregasBaixa, PedidoBaixadoEmOutraEstacaoNaoEVendidoDeNovo)
{
    // The panel has to be open before the other settlement commits, so that it still holds the
    // order as unsettled when it confirms.
    auto w = abrePainel();
    {
        // A connection of its own makes this a separate transaction, committed before this window
        // writes.
        const QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
        Transacao t(outra);
        ASSERT_TRUE(GravaBaixaEntrega(outra, dados()));
        t.commit();
    }
    // This panel pays 28,00 in cash, while the other settlement took 20 in cash and 8 on a card.
    // The cash rows below therefore tell which of the two was kept: the first.
    paga(*w, "28,00");
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));
    EXPECT_EQ(linhas("SELECT dsLancamento, vlValor FROM Lancto"), Lista{"57|28"});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 1);
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor FROM Caixa ORDER BY cdCaixa"), (Lista{"Dinheiro|20", "Cartão|8"}));
    // A second sale would have brought the stock down to 6 and 8.
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (Lista{"10|8", "11|9"}));
}

// On account, the open instalment alone; a card company without a card
// amount, or without a type, leaves its columns empty.
TEST_F(BdEntregasBaixa, AprazoDeixaAParcelaAbertaECartaoSemValorNaoGrava)
{
    auto w = abrePainel();
    // paga takes cash, card, cheque and on-account amounts in that order: 18,00 + 10,00 = 28,00,
    // with a zero on the card although a company and a type are chosen next.
    paga(*w, "18,00", "0,00", "0,00", "10,00");
    w->CbxCartao->setCurrentIndex(1);
    w->cbxTpCartao->setCurrentIndex(1);
    w->DtVencimento->setDate(QDate(2027, 1, 20));
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));
    EXPECT_EQ(linhas("SELECT vlValor, cdConvenio, CDTIPOCARTAO FROM Lancto"), Lista{"28|NULL|NULL"});
    // The instalment holds the 10 still owed and takes its due date from the panel. The 18 paid in
    // cash leaves no instalment row.
    EXPECT_EQ(linhas("SELECT dsDocumento, vlValor, dtVencimento, vlAmortizado, dtPagamento, dsObservacao FROM Parcela"),
              Lista{"571/1|10|2027-01-20|0|NULL|NULL"});
    // The receipt is still for the full 28, not for the 18 received.
    EXPECT_EQ(linhas("SELECT vlValor FROM Recibo"), Lista{"28"});
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor, nrRecibo FROM Caixa ORDER BY cdCaixa"),
              (Lista{"Dinheiro|18|1", "Vend Prazo|10|1"}));
}

// The card company is required once there is a card amount, but its type is optional. Here 20,00
// on the card and 8,00 by cheque make up the 28,00.
TEST_F(BdEntregasBaixa, CartaoSemTipoGravaOConvenioSemOTipo)
{
    auto w = abrePainel();
    paga(*w, "0,00", "20,00", "8,00");
    w->CbxCartao->setCurrentIndex(0);  // AMEX
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));
    EXPECT_EQ(linhas("SELECT cdConvenio, CDTIPOCARTAO FROM Lancto"), Lista{"43|NULL"});
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor FROM Caixa ORDER BY cdCaixa"), (Lista{"Ch a Vista|8", "Cartão|20"}));
}

// Each refusal writes nothing and leaves the panel open with what was typed.
TEST_F(BdEntregasBaixa, RecusasAntesDeGravar)
{
    auto w = abrePainel();
    // The amounts add up to 28,00, so the missing card company is the one reason to refuse.
    paga(*w, "20,00", "8,00");
    EXPECT_EQ(confirma(*w),
              Lista{QStringLiteral("Atenção:Para confirmar você deverá selecionar um cartão de crédito!")});
    EXPECT_EQ(w->focusWidget(), w->CbxCartao);

    // One cent short is already refused. paga also puts the amounts not given back to zero;
    // otherwise the 8,00 left on the card would bring up the card message again.
    paga(*w, "27,99");
    EXPECT_EQ(confirma(*w),
              Lista{QStringLiteral("Atenção:A soma dos valores diverge com o valor total do pedido. Verifique!")});
    EXPECT_EQ(w->focusWidget(), w->EdtDinheiro);

    paga(*w, "28,00");
    // The queued answer serves one question, so the settlement stops after the box and no success
    // message follows.
    respostas.respostas.enqueue(QMessageBox::No);
    EXPECT_EQ(confirma(*w), Lista{kPergunta});

    // Two commas cannot be read as a number, and the refusal comes before the question is asked.
    paga(*w, "1,2,3");
    EXPECT_EQ(confirma(*w), Lista{QStringLiteral("Erro:Valor inválido!")});

    EXPECT_TRUE(w->PnlBaixaPedido->isVisible());
    EXPECT_EQ(w->EdtDinheiro->text(), QStringLiteral("1,2,3"));
    nadaGravado();
}

TEST_F(BdEntregasBaixa, PedidoSemLinhasNaoTemoQueBaixar)
{
    // No linha call follows, so the order exists with progress E but has nothing to sell.
    grava({.nr = 59, .status = QStringLiteral("E"), .valor = "0,00"});
    auto w = abrePainel(59);
    EXPECT_EQ(w->SgDados->rowCount(), 1);
    paga(*w, "0,00");
    EXPECT_EQ(confirma(*w), Lista{QStringLiteral("Atenção:Nenhum item na Lista do Pedido.\n"
                                                 "Cancele e efetue a confirmação novamente!")});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
}

// Leaving an amount writes it with two decimals, empty as 0,00, and refuses
// a text the key filter never saw.
TEST_F(BdEntregasBaixa, SairDoValorFormataOuRecusa)
{
    auto w = abrePainel();
    // An empty field counts as zero and is no error, so these three cases must raise no box.
    const std::pair<const char*, const char*> casos[] = {{"10", "10,00"}, {"", "0,00"}, {"7,5", "7,50"}};
    for (const auto& [digitado, mostrado] : casos) {
        w->EdtCartao->setText(QString::fromUtf8(digitado));
        sai(w->EdtCartao);
        EXPECT_EQ(w->EdtCartao->text(), QString::fromUtf8(mostrado)) << digitado;
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    w->EdtDinheiro->setText(QStringLiteral("1,2,3"));
    sai(w->EdtDinheiro);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    // The refused text is not replaced, so the user can correct it.
    EXPECT_EQ(w->EdtDinheiro->text(), QStringLiteral("1,2,3"));
}

TEST_F(BdEntregasBaixa, LinhaDescartadaNaoEVendidaEFicaCancelada)
{
    auto w = abrePainel();
    // the empty row after the lines: only the total is computed again
    w->SgDados->setCurrentCell(2, 0);
    // The signal is emitted directly, without a mouse; the current cell was set beforehand so that
    // it agrees with the row sent.
    Q_EMIT w->SgDados->cellDoubleClicked(2, 0);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("28,00"));

    w->SgDados->setCurrentCell(0, 0);
    respostas.respostas.enqueue(QMessageBox::No);
    Q_EMIT w->SgDados->cellDoubleClicked(0, 0);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cancelar este item?"));
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("10|PIZZA|2|10,00|20,00|1|"));

    Q_EMIT w->SgDados->cellDoubleClicked(0, 0);
    // The dropped line stays visible with its amounts and is marked by the C in the last column.
    // The total leaves it out: 28,00 - 20,00 = 8,00.
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("10|PIZZA|2|10,00|20,00|1|C"));
    EXPECT_EQ(w->SgDados->currentRow(), 2);
    EXPECT_EQ(w->EdtTotal->text(), QStringLiteral("8,00"));

    // The amounts are checked against the reduced total, so 8,00 is now the right sum.
    paga(*w, "8,00");
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));
    EXPECT_EQ(linhas("SELECT cdIteLcto, dsSituacao FROM IteOrcamento WHERE nrOrcamento = 57 ORDER BY cdIteLcto"),
              (Lista{"1|C", "2|NULL"}));
    // The remaining line keeps its number 2; the sale does not renumber its lines.
    EXPECT_EQ(linhas("SELECT cdIteLcto, nrNumeroItem FROM IteLcto"), Lista{"2|2"});
    // The dropped pizza is not taken from stock and stays at 10.
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (Lista{"10|10", "11|9"}));
    EXPECT_EQ(linhas("SELECT vlValor FROM Lancto"), Lista{"8"});
    EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 57"), Lista{"8"});
}

TEST_F(BdEntregasBaixa, PedidoDeUmaLinhaNaoDescartaSuaLinha)
{
    // Leaves the order with its first line alone.
    sql("DELETE FROM IteOrcamento WHERE cdIteLcto = 2");
    auto w = abrePainel();
    w->SgDados->setCurrentCell(0, 0);
    Q_EMIT w->SgDados->cellDoubleClicked(0, 0);
    // The notice takes the place of the question, so there is nothing to answer and the line stays
    // unmarked.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este pedido só tem um item. Cancele o pedido!"));
    EXPECT_EQ(linhaGrade(*w, 0), QStringLiteral("10|PIZZA|2|10,00|20,00|1|"));
}

// A write refused inside the settlement takes everything back, the progress
// included, and the panel stays open with its amounts.
TEST_F(BdEntregasBaixa, FalhaNoBancoDesfazTudoEMantemOPainel)
{
    // The settlement sets dsImpresso to S on the order, so refusing that update makes the write
    // fail inside the transaction.
    recusaAtualizacao("Orcamento", "dsImpresso", "S");
    auto w = abrePainel();
    paga(*w, "28,00");
    const QStringList mostradas = confirma(*w);
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_TRUE(mostradas[1].startsWith(QStringLiteral("Erro:Erro ao baixar este Pedido!\nMotivo: ")))
        << mostradas[1].toStdString();
    // The database's own message is passed on after the Motivo label.
    EXPECT_TRUE(mostradas[1].contains(QStringLiteral("recusado")));
    EXPECT_TRUE(w->PnlBaixaPedido->isVisible());
    EXPECT_EQ(w->EdtDinheiro->text(), QStringLiteral("28,00"));
    EXPECT_EQ(w->SgDados->rowCount(), 3);
    nadaGravado();

    aceitaAtualizacao("Orcamento");
    // The same panel is confirmed again without retyping, and the single sale counted next shows
    // that the failed attempt left none behind.
    EXPECT_EQ(confirma(*w), (Lista{kPergunta, kSucesso}));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 1);
}

}  // namespace

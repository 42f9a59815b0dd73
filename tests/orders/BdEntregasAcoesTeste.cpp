// What the dispatch window does to the order of the current row, on a real
// database: departure with a courier, delivery, undoing both, the payment
// mark, and a write refused inside its transaction.
#include "EntregasBanco.h"
#include "core/ArquivosEstacao.h"
#include "domain/FrmBuscaBase.h"

#include <QFile>
#include <QRadioButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test seeds orders with grava, opens the window, puts the current row on an order with
// seleciona and works the real buttons or menu actions. Results are checked in the boxes recorded
// in respostas.exibidas, in the database through status and andamento, and in the window's own
// list through celula.
class BdEntregasAcoes : public EntregasBanco {
protected:
    // Exactly one box was shown since the last call, with that caption and text.
    void umaMensagem(const char* titulo, const QString& texto)
    {
        // An ASSERT leaves only this helper, not the test that called it, and then the boxes are
        // not cleared. The last text is printed to show which box came instead.
        ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(respostas.exibidas.first().titulo, QString::fromUtf8(titulo));
        EXPECT_EQ(respostas.exibidas.first().texto, texto);
        // Clearing makes the next call count from zero. A test that expects a question followed by
        // a result box counts two itself instead of calling this.
        respostas.exibidas.clear();
    }
    static QString pergunta(const char* texto, int nr, const char* cliente)
    {
        // The order number goes in before the name, so a name containing a percent mark could not
        // disturb the first placeholder.
        return QString::fromUtf8(texto)
               + QStringLiteral("\nNº %1, Cliente: %2").arg(nr).arg(QString::fromUtf8(cliente));
    }
    // Read from the database, so it tells what was written even where the window's list has not
    // been refreshed.
    QString status(int nr) { return andamento(nr, "dsStatus").toString(); }
    // The error log beside the program, as text.
    static QString log()
    {
        // A log that does not exist reads as empty text, so a search in it fails the expectation
        // instead of stopping the test. Latin-1 turns each byte into one character, which is
        // enough for the plain ASCII words looked for.
        QFile f(ArquivosEstacao::arquivoLog());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Departure up to the courier panel (Yes to the question).
    void abrePainelMotoboy(TFrmEntregas& w, int nr)
    {
        // No answer is queued, so the question gets the default Yes. Its box is dropped unchecked,
        // leaving the caller to count only what comes after the panel opens.
        seleciona(w, nr);
        w.btnConfirmaSaida->click();
        respostas.exibidas.clear();
        ASSERT_TRUE(w.PnlMotoBoy->isVisible());
    }
};

// Departure is tried on a finished order, on one already out and on an open one. Only the open one
// gets as far as the question and the courier panel, and its row stays untouched until a courier
// is confirmed.
TEST_F(BdEntregasAcoes, SaidaRecusaFinalizadoEEmEntregaEPedeOMotoboyAntesDeGravar)
{
    grava({.nr = 1});
    grava({.nr = 2, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    grava({.nr = 3, .status = QStringLiteral("F")});
    auto w = abre();
    w->RbTodos->click();

    // The refusals are tried once by the button and once by the menu action. One box each means
    // the order is refused before any question is asked.
    seleciona(*w, 3);
    w->btnConfirmaSaida->click();
    umaMensagem("Atenção", QStringLiteral("Este pedido já foi finalizado!"));
    seleciona(*w, 2);
    w->ConfirmarSadaparaEntrega1->trigger();
    umaMensagem("Atenção", QStringLiteral("Este pedido já saiu para entrega!"));
    EXPECT_TRUE(w->PnlGeral->isVisible());

    // No to the question: nothing happens
    seleciona(*w, 1);
    // A queued answer serves one question only. The second click below finds the queue empty and
    // is answered Yes.
    respostas.respostas.enqueue(QMessageBox::No);
    w->btnConfirmaSaida->click();
    umaMensagem("Confirmação", pergunta("Confirma saída para entrega deste Pedido?", 1, "José da Silva"));
    EXPECT_TRUE(w->PnlGeral->isVisible());

    // Yes: the courier panel, with every courier, the inactive one too, and no waiter
    w->btnConfirmaSaida->click();
    respostas.exibidas.clear();
    ASSERT_TRUE(w->PnlMotoBoy->isVisible());
    EXPECT_FALSE(w->PnlGeral->isVisible());
    QStringList motoboys;
    for (int i = 0; i < w->CbxMotoboy->count(); ++i) motoboys << w->CbxMotoboy->itemText(i);
    // The names come in alphabetical order, which the tests rely on when choosing by index: 0 is
    // BETO, 1 is CAIO and 2 is RUI.
    EXPECT_EQ(motoboys, (QStringList{QStringLiteral("BETO"), QStringLiteral("CAIO"), QStringLiteral("RUI")}));
    EXPECT_EQ(w->CbxMotoboy->currentIndex(), -1);
    EXPECT_TRUE(w->EdtcdMotoboy->text().isEmpty());

    // Confirm without a courier: told so, and the panel stays
    w->BtnConfirmaMotoboy->click();
    // The icon has to be read before umaMensagem, which clears the boxes.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.exibidas.first().icone, Mensagem::Icone::Informacao);
    umaMensagem("Atenção", QStringLiteral("Selecione o funcionário que realizará a entrega."));
    EXPECT_TRUE(w->PnlMotoBoy->isVisible());
    EXPECT_EQ(status(1), QStringLiteral("A"));

    // Changing the index is enough to fill the code field; no click or key press is needed.
    w->CbxMotoboy->setCurrentIndex(0);  // BETO, who is inactive
    EXPECT_EQ(w->EdtcdMotoboy->text(), QStringLiteral("32"));
    w->BtnConfirmaMotoboy->click();
    umaMensagem("Informação", QStringLiteral("Saída efetuada com sucesso!"));
    EXPECT_TRUE(w->PnlGeral->isVisible());
    EXPECT_EQ(status(1), QStringLiteral("E"));
    EXPECT_EQ(andamento(1, "hrSaida").toString(), QStringLiteral("19:00:00"));  // the workstation's clock
    EXPECT_EQ(andamento(1, "cdMotoboy").toInt(), kBeto);
    // the list was read again
    EXPECT_EQ(celula(*w, 1, "nmFuncionario").toString(), QStringLiteral("BETO"));
    EXPECT_EQ(celula(*w, 1, "dsStatus").toString(), QStringLiteral("E"));
}

// A courier is chosen and then abandoned. The row must keep status A with no courier, and the next
// opening must not offer the earlier choice again.
TEST_F(BdEntregasAcoes, CancelarNoPainelDoMotoboyVoltaSemGravarEOPainelRecomecaVazio)
{
    grava({.nr = 1});
    auto w = abre();
    abrePainelMotoboy(*w, 1);
    // Picks RUI, so that the -1 expected after reopening proves a reset and not a box that was
    // never touched.
    w->CbxMotoboy->setCurrentIndex(2);
    w->btnCancelaMotoBoy->click();
    EXPECT_TRUE(w->PnlGeral->isVisible());
    EXPECT_EQ(status(1), QStringLiteral("A"));
    EXPECT_TRUE(andamento(1, "cdMotoboy").isNull());
    abrePainelMotoboy(*w, 1);
    EXPECT_EQ(w->CbxMotoboy->currentIndex(), -1);
    EXPECT_TRUE(w->EdtcdMotoboy->text().isEmpty());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// At MIRTALE an order the customer fetches has no departure, and is
// confirmed delivered while still open.
TEST_F(BdEntregasAcoes, PedidoQueOClienteBuscaNaoSaiEEEntregueDireto)
{
    // Both settings are in place before the window opens, and the order's residencia of N is what
    // marks it as fetched by the customer.
    gFlagEmpresa = "MIRTALE";
    gAgendaEntregaDelivery = true;
    grava({.nr = 5, .residencia = QStringLiteral("N")});
    auto w = abre();
    w->RgEntrega->botao(1)->click();
    seleciona(*w, 5);
    w->btnConfirmaSaida->click();
    umaMensagem("Atenção", QStringLiteral("O cliente virá buscar esse pedido, portanto não será preciso realizar a "
                                          "saída para entrega!"));
    w->btnConfirmaEntrega->click();
    // The question and the success box. The order goes from A straight to F, where the next test
    // has an open order refused until its departure is confirmed.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Baixa de Pedido efetuada com sucesso!"));
    EXPECT_EQ(status(5), QStringLiteral("F"));
}

// With scheduled delivery on, confirming goes through only for the order that is out: the finished
// one and the open one are each refused with their own text.
TEST_F(BdEntregasAcoes, EntregaAgendadaMarcaEntregueComAHoraDaEstacaoESemVenda)
{
    gAgendaEntregaDelivery = true;
    grava({.nr = 1});
    grava({.nr = 2, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    grava({.nr = 3, .status = QStringLiteral("F")});
    auto w = abre();
    w->RbTodos->click();
    ASSERT_TRUE(w->btnConfirmaEntrega->isEnabled());
    ASSERT_TRUE(w->ConfirmarEntrega1->isEnabled());

    seleciona(*w, 3);
    w->btnConfirmaEntrega->click();
    umaMensagem("Atenção", QStringLiteral("Este pedido já foi entregue!"));
    seleciona(*w, 1);
    w->ConfirmarEntrega1->trigger();
    umaMensagem("Atenção", QStringLiteral("Confirme a saída antes de confirmar a entrega!"));

    seleciona(*w, 2);
    respostas.respostas.enqueue(QMessageBox::No);
    w->btnConfirmaEntrega->click();
    umaMensagem("Confirmação", pergunta("Confirma a entrega deste Pedido?", 2, "José da Silva"));
    // After a No, neither the status nor the arrival time may have changed, as the two are written
    // together on a Yes.
    EXPECT_EQ(status(2), QStringLiteral("E"));
    EXPECT_TRUE(andamento(2, "hrChegada").isNull());

    w->btnConfirmaEntrega->click();
    // The question comes first and the result last, so the title is checked on the last box.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas.last().titulo, QStringLiteral("Informação"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Baixa de Pedido efetuada com sucesso!"));
    EXPECT_EQ(status(2), QStringLiteral("F"));
    EXPECT_EQ(andamento(2, "hrChegada").toString(), QStringLiteral("19:00:00"));
    // Delivery adds the arrival time and keeps the courier recorded at departure. No Lancto row
    // appears, so in this mode confirming does not settle the sale.
    EXPECT_EQ(andamento(2, "cdMotoboy").toInt(), kRui);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto"), 0);
    EXPECT_EQ(celula(*w, 2, "dsStatus").toString(), QStringLiteral("F"));
}

// Outside scheduled delivery, confirming opens the settlement panel on the
// order after the question, with nothing written yet.
TEST_F(BdEntregasAcoes, ForaDoModoAgendadoEntregaAbreABaixa)
{
    grava({.nr = 2, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    auto w = abre();
    w->RbTodos->click();
    EXPECT_TRUE(w->btnConfirmaEntrega->isEnabled());
    EXPECT_TRUE(w->ConfirmarEntrega1->isEnabled());
    seleciona(*w, 2);
    w->ConfirmarEntrega1->trigger();
    // The question is the only box: no success is announced, because the order is still at E until
    // the settlement is done.
    umaMensagem("Confirmação", pergunta("Confirma a entrega deste Pedido?", 2, "José da Silva"));
    EXPECT_TRUE(w->PnlBaixaPedido->isVisible());
    EXPECT_EQ(status(2), QStringLiteral("E"));
    EXPECT_TRUE(andamento(2, "hrChegada").isNull());
}

// Cancelling a departure passes three gates in turn: the user's right, the order's status and the
// question. Each is made to stop it once before it goes through.
TEST_F(BdEntregasAcoes, CancelarSaidaPedeOItem23RecusaFinalizadoEVoltaAAberto)
{
    grava({.nr = 1, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    grava({.nr = 2, .status = QStringLiteral("F")});
    auto w = abre();
    w->RbTodos->click();

    // The right is still missing here, and the single box shows that the refusal comes before the
    // question.
    seleciona(*w, 1);
    w->CancelarSadaparaEntrega1->trigger();
    umaMensagem("Informação", QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(status(1), QStringLiteral("E"));

    // The right is granted with the window already open, and the next attempt sees it without
    // reopening.
    concedeCancelamento();
    seleciona(*w, 2);
    w->CancelarSadaparaEntrega1->trigger();
    umaMensagem("Atenção", QStringLiteral("Este pedido já foi Finalizado!"));
    EXPECT_EQ(status(2), QStringLiteral("F"));

    seleciona(*w, 1);
    respostas.respostas.enqueue(QMessageBox::No);
    w->CancelarSadaparaEntrega1->trigger();
    umaMensagem("Confirmação", QStringLiteral("Deseja cancelar a saída deste pedido?"));
    EXPECT_EQ(status(1), QStringLiteral("E"));

    w->CancelarSadaparaEntrega1->trigger();
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Cancelamento de Saída efetuado com sucesso!"));
    EXPECT_EQ(status(1), QStringLiteral("A"));
    // Departure time and courier are emptied along with the status, so the order is again like one
    // that never left.
    EXPECT_TRUE(andamento(1, "hrSaida").isNull());
    EXPECT_TRUE(andamento(1, "cdMotoboy").isNull());
    EXPECT_EQ(celula(*w, 1, "dsStatus").toString(), QStringLiteral("A"));
}

// Undoing a delivery asks for no right and leaves the arrival time and the
// sale where they are.
TEST_F(BdEntregasAcoes, CancelarEntregaVoltaAAbertoMantendoChegadaEVenda)
{
    grava({.nr = 2,
           .status = QStringLiteral("F"),
           .lancamento = QStringLiteral("000100"),
           .motoboy = kRui,
           .hrSaida = QStringLiteral("18:00:00")});
    // The arrival is set to 18:40, different from the 19:00 of the workstation's clock, so a
    // rewritten time would show.
    sql("UPDATE AndamentoPedido SET hrChegada = '18:40:00' WHERE nrOrcamento = 2");
    // The sale carries the same code, 000100, as the order's lancamento, which ties the two
    // together.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('000100', 21, 'F', 30)");
    auto w = abre();
    w->RbTodos->click();
    seleciona(*w, 2);
    w->CancelarEntregadoPedido1->trigger();
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas.first().texto, QStringLiteral("Deseja cancelar a entrega deste pedido?"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Cancelamento de Entrega efetuado com sucesso!"));
    EXPECT_EQ(status(2), QStringLiteral("A"));
    // Only what belongs to the departure is emptied. The order keeps its sale code, and so the
    // list goes on showing it as Pago although it is open again.
    EXPECT_TRUE(andamento(2, "hrSaida").isNull());
    EXPECT_TRUE(andamento(2, "cdMotoboy").isNull());
    EXPECT_EQ(andamento(2, "hrChegada").toString(), QStringLiteral("18:40:00"));
    EXPECT_EQ(valor("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 2").toString(), QStringLiteral("000100"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto"), 1);
    EXPECT_EQ(celula(*w, 2, "StatusCaixa").toString(), QStringLiteral("Pago"));
}

// The mark is held in dsLancamento_1: null reads as Falta Pagar, and a value reads as Pago.
// Inverting writes "1" into an empty one and empties a filled one, including the 000100 of order
// 2.
TEST_F(BdEntregasAcoes, InverterStatusDoPagamentoSoAgeEmMirtale)
{
    grava({.nr = 1});
    grava({.nr = 2, .lancamento = QStringLiteral("000100")});
    gFlagEmpresa = "MIRTALE";
    {
        auto w = abre();
        seleciona(*w, 1);
        w->InverterStatusdopagamento1->trigger();
        EXPECT_EQ(celula(*w, 1, "StatusCaixa").toString(), QStringLiteral("Pago"));
        EXPECT_EQ(valor("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 1").toString(), QStringLiteral("1"));
        seleciona(*w, 1);
        w->InverterStatusdopagamento1->trigger();
        EXPECT_EQ(celula(*w, 1, "StatusCaixa").toString(), QStringLiteral("Falta Pagar"));
        EXPECT_TRUE(valor("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 1").isNull());
        seleciona(*w, 2);
        w->InverterStatusdopagamento1->trigger();
        EXPECT_EQ(celula(*w, 2, "StatusCaixa").toString(), QStringLiteral("Falta Pagar"));
    }
    // The company changes between two windows, the first one's scope having ended. Order 1 comes
    // here unpaid again after two inversions.
    gFlagEmpresa = "VELMORIS";
    auto w = abre();
    // The menu entry stays visible for other companies; triggering it changes nothing and shows
    // nothing.
    EXPECT_TRUE(w->InverterStatusdopagamento1->isVisible());
    seleciona(*w, 1);
    w->InverterStatusdopagamento1->trigger();
    EXPECT_EQ(celula(*w, 1, "StatusCaixa").toString(), QStringLiteral("Falta Pagar"));
    EXPECT_TRUE(valor("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 1").isNull());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// A write the database refuses inside its transaction is undone whole, the
// message of its action is shown and the database's own goes to the error
// log; the window goes on working on the same connection (PostgreSQL leaves
// a failed transaction unusable until it is rolled back).
TEST_F(BdEntregasAcoes, FalhaDentroDaTransacaoDesfazMostraAMensagemERegistraNoLog)
{
    grava({.nr = 1});
    grava({.nr = 2, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("18:00:00")});
    grava({.nr = 3, .status = QStringLiteral("F")});
    concedeCancelamento();
    auto w = abre();
    w->RbTodos->click();

    // Refuses only updates that bring dsStatus to E, so the departure fails at its write, after
    // the question and the choice of courier have passed.
    recusaAtualizacao("AndamentoPedido", "dsStatus", "E");
    abrePainelMotoboy(*w, 1);
    w->CbxMotoboy->setCurrentIndex(2);
    w->BtnConfirmaMotoboy->click();
    umaMensagem("Erro", QStringLiteral("Erro ao confirmar saída este Pedido!"));
    // The panel stays open with RUI still chosen, which is why the second confirmation below needs
    // no new selection.
    EXPECT_TRUE(w->PnlMotoBoy->isVisible());
    EXPECT_EQ(status(1), QStringLiteral("A"));
    // The log names the action and carries the database's refusal, while the box shows only the
    // action's own message.
    EXPECT_TRUE(log().contains(QStringLiteral("TFrmEntregas.BtnConfirmaMotoboyClick"))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("recusado"))) << log().toStdString();
    aceitaAtualizacao("AndamentoPedido");
    w->BtnConfirmaMotoboy->click();
    umaMensagem("Informação", QStringLiteral("Saída efetuada com sucesso!"));
    EXPECT_EQ(status(1), QStringLiteral("E"));

    struct Caso {
        const char* nome;
        int nr;
        // A pointer to member lets one loop trigger a different menu action for each case on the
        // same window.
        QAction* TFrmEntregas::*entrada;
        const char* erro;
    } casos[] = {
        {"cancelar saida", 2, &TFrmEntregas::CancelarSadaparaEntrega1, "Erro ao cancelar saída este Pedido!"},
        {"cancelar entrega", 3, &TFrmEntregas::CancelarEntregadoPedido1, "Erro ao cancelar entrega deste Pedido!"},
    };
    // Both cancellations bring the status back to A, so this one refusal covers the two cases.
    recusaAtualizacao("AndamentoPedido", "dsStatus", "A");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = status(c.nr);
        seleciona(*w, c.nr);
        ((*w).*c.entrada)->trigger();
        // The question, then the error. umaMensagem accepts a single box, so the count and the
        // clearing are done by hand here.
        ASSERT_EQ(respostas.exibidas.size(), 2);
        EXPECT_EQ(respostas.exibidas.last().titulo, QStringLiteral("Erro"));
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.erro));
        respostas.exibidas.clear();
        // Order 2 must still be at E and order 3 at F. The scheduled delivery further down depends
        // on order 2 being out.
        EXPECT_EQ(status(c.nr), antes);
    }
    aceitaAtualizacao("AndamentoPedido");

    // the writes without a transaction show the database's message, and no success
    gAgendaEntregaDelivery = true;
    // A new window is opened once the setting is on; the first was opened without it.
    auto agendada = abre();
    agendada->RbTodos->click();
    recusaAtualizacao("AndamentoPedido", "dsStatus", "F");
    seleciona(*agendada, 2);
    agendada->btnConfirmaEntrega->click();
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas.last().titulo, QStringLiteral("Erro"));
    // Here the box itself carries the database's text, unlike the cases above, where that text was
    // looked for in the log.
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("recusado"))) << respostas.ultimoTexto().toStdString();
    respostas.exibidas.clear();
    EXPECT_EQ(status(2), QStringLiteral("E"));
    EXPECT_TRUE(andamento(2, "hrChegada").isNull());
    // the list still reads
    agendada->BtnAtualizar->click();
    // The refusal is still in force but touches only updates. A full list without any box shows
    // that the connection still answers reads after the failure.
    EXPECT_EQ(listados(*agendada), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

}  // namespace

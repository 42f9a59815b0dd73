/*
 * Drives the payment window TfrmPagamento through its buttons, shortcuts and grids, and checks
 * what reaches the payment, the labels and the messages. Dialogs are answered ahead of time: a
 * test registers a handler with dialogos.quando before the click that opens the dialog, and the
 * texts shown to the user gather in mensagens. The payment is shared state reached through
 * pagamento() and gPagamentoComposto(), and it can outlive the window that filled it. A new window
 * resumes that payment when it holds a card and otherwise starts another. Tests that send
 * shortcuts show and activate the window first, because the keys go through its actions.
 */
#include "JanelaPagamento.h"
#include "core/Senhas.h"
#include "payment/FrmCancelamentoVenda.h"
#include "payment/FrmPagamento.h"
#include "platform/FiltroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds helpers to the shared payment fixture, which supplies the database, the dialog answers, the
// recorded messages and the access to the current payment.
class BdFrmPagamento : public JanelaPagamento {
protected:
    // A window of its own over a new payment of `total` for customer 15.
    std::unique_ptr<TfrmPagamento> janela(const char* total = "100,00")
    {
        // The third argument is the discount, zero here, and the last is the customer's code.
        // Building the window also creates the payment when there is none to resume, so
        // pagamento() can be used once this returns.
        return std::make_unique<TfrmPagamento>(nullptr, R(total), Moeda(), true, QStringLiteral("15"));
    }
    // A failed ASSERT leaves just this helper, not the test that called it. It is also the reason
    // the helper returns void, as gtest requires.
    static void mostra(QWidget* w)
    {
        w->show();
        // Focus and shortcuts depend on the window being active, so activation is requested and
        // then waited for.
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Reads one grid row as text. A cell without an item becomes an empty string, so a row
    // compares the same whether a blank cell was set or left alone, as in {"1", "10,00", ""}.
    static QStringList linha(const QTableWidget* grade, int linha)
    {
        QStringList celulas;
        for (int c = 0; c < grade->columnCount(); ++c)
            celulas << (grade->item(linha, c) ? grade->item(linha, c)->text() : QString());
        return celulas;
    }
    // Builds a card paid in one instalment. Type "10" is what the grid shows as "Cartão de Crédito
    // à Vista"; a test that wants debit changes it to "20" afterwards. The identification ends up
    // in the grid's ID column and may be empty.
    static TCartao cartao(const char* nome, const char* valor, const char* identificacao)
    {
        TCartao c;
        c.nomeCartaoSistema = QString::fromUtf8(nome);
        c.valor = R(valor);
        c.identificacao = QString::fromUtf8(identificacao);
        c.tipoTransacao = QStringLiteral("10");
        c.numeroParcelas = 1;
        return c;
    }
};

}  // namespace

TEST_F(BdFrmPagamento, ConfirmaSoQuandoOPagoFechaOTotal)
{
    struct Caso {
        const char* transferencia;
        bool habilita;
        const char* recebido;
    };
    // Both sides of the limit with 60,00 already in cash: 60,00 + 40,00 = 100,00 enables Confirm,
    // while 60,00 + 39,99 = 99,99 is one cent short and must not.
    for (const Caso& c : {Caso{"40,00", true, "100,00"}, Caso{"39,99", false, "99,99"}}) {
        SCOPED_TRACE(c.transferencia);
        // The second round gets a payment of its own although the first was not discarded: it
        // holds no card, so the new window replaces it. The check that Confirm starts disabled
        // depends on that.
        auto w = janela();
        EXPECT_FALSE(w->btnConfirmar->isEnabled());
        // Registered before the click, since the dialog opens and is answered inside click().
        dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("60,00", "60,00"));
        w->btnDinheiro->click();
        EXPECT_FALSE(w->btnConfirmar->isEnabled());
        dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia(c.transferencia));
        w->btnDeposito->click();

        EXPECT_EQ(w->btnConfirmar->isEnabled(), c.habilita);
        EXPECT_EQ(w->lblDinheiro->text(), "60,00");
        EXPECT_EQ(w->lblTransf->text(), QString::fromUtf8(c.transferencia));
        EXPECT_EQ(w->lblRecebido->text(), QString::fromUtf8(c.recebido));
        EXPECT_EQ(w->pg->currentWidget(), w->TabTransferencia);
        // Reaching the total enables the button but does not confirm the payment; that takes the
        // click below.
        EXPECT_FALSE(pagamento().confirmado);
        if (c.habilita) {
            w->btnConfirmar->click();
            EXPECT_TRUE(pagamento().confirmado);
            EXPECT_EQ(w->result(), QDialog::Accepted);
        }
    }
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Enter in an amount field moves on and clicks nothing; a focused button
// acts on it, and after the cash covers the sale Confirm is that button.
TEST_F(BdFrmPagamento, EnterAvancaNosCamposEConfirmaNoBotaoComFoco)
{
    FiltroMensagens::instala();
    auto w = janela();
    mostra(w.get());
    // The checks on the dialog live in a handler, which would be skipped silently if the dialog
    // did not open. The flag is set on its last line and asserted after the click.
    bool conferido = false;
    // Capturing by reference works because the handler runs during the click below, while this
    // test's locals are still alive.
    dialogos.quando<TfrmPagamentoDinheiro>([&](TfrmPagamentoDinheiro& d) {
        mostra(&d);
        EXPECT_EQ(d.edtValor->text(), "100,00") << "what is left to pay";
        d.edtValor->setFocus();
        // Selecting the text makes the typed digits replace the proposed "100,00" instead of being
        // inserted into it.
        d.edtValor->selectAll();
        QTest::keyClicks(d.edtValor, "100");
        QTest::keyClick(d.edtValor, Qt::Key_Return);
        // Lets pending events run before focus is read, so a focus change that was posted rather
        // than made at once is seen too.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.edtRecebido);
        // The received amount follows the amount to pay: typing 100 in the first field leaves
        // "100,00" here with nothing typed.
        EXPECT_EQ(d.edtRecebido->text(), "100,00");
        // Key_Enter is the keypad key and Key_Return the main one. The two fields are left with
        // different keys so that both are covered.
        QTest::keyClick(d.edtRecebido, Qt::Key_Enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.btnConfirmar);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(pagamento().montante().zero()) << "no button was clicked";

        QTest::keyClick(d.btnConfirmar, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        conferido = true;
    });
    w->btnDinheiro->click();
    ASSERT_TRUE(conferido);
    // The dialog had taken activation, so the window must be active again before its focus is
    // examined.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QCoreApplication::processEvents();
    // Asks the window for its own focus child, which the cash dialog's return should have moved to
    // Confirm because 100,00 covers the sale.
    EXPECT_EQ(w->focusWidget(), w->btnConfirmar);

    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(pagamento().confirmado);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(pagamento().dinheiro.valor, R("100,00"));
}

TEST_F(BdFrmPagamento, CrediarioChequeECreditoFicamDesligados)
{
    auto w = janela();
    mostra(w.get());
    EXPECT_TRUE(w->btnCartao->isEnabled());
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->btnCrediario),
                               static_cast<QAbstractButton*>(w->btnCheque), static_cast<QAbstractButton*>(w->btnCredito)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The menu entries are found by object name, so renaming an action breaks this lookup. The
    // ASSERT stops the test before a null pointer is used.
    for (const char* item : {"miCrediario", "miCheque", "miCredito"}) {
        const QAction* a = w->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isEnabled()) << item;
    }
    // These shortcuts belong to the three disabled forms. Pressing them must leave no trace: no
    // dialog, no message, no amount paid.
    for (Qt::Key tecla : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9}) QTest::keyClick(w.get(), tecla);
    EXPECT_TRUE(dialogos.abertos.isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
    EXPECT_TRUE(pagamento().montante().zero());
    EXPECT_TRUE(w->isVisible());

    // the window's other keys do reach their actions
    QTest::keyClick(w.get(), Qt::Key_F5);
    // No answer was registered for F5 or F10, yet the dialogs are recorded by object name as they
    // open. The list accumulates, which is why the next check repeats the cash dialog.
    EXPECT_EQ(dialogos.abertos, QStringList({"frmPagamentoDinheiro"}));
    QTest::keyClick(w.get(), Qt::Key_F10);
    EXPECT_EQ(dialogos.abertos, QStringList({"frmPagamentoDinheiro", "frmPagamentoTransferencia"}));
}

TEST_F(BdFrmPagamento, FinalizacaoRapidaSoSemNadaPago)
{
    {
        auto w = janela("87,50");
        mostra(w.get());
        // Ctrl+F11 pays the whole 87,50 in cash and confirms in one step, without the cash dialog
        // and without change.
        QTest::keyClick(w.get(), Qt::Key_F11, Qt::ControlModifier);
        EXPECT_TRUE(pagamento().confirmado);
        EXPECT_EQ(pagamento().dinheiro.valor, R("87,50"));
        EXPECT_EQ(pagamento().getTrocoEmDinheiro(), Moeda());
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_TRUE(mensagens.exibidas.isEmpty());
    }
    // The first half left a confirmed payment behind. It is dropped so that the second half starts
    // with nothing paid.
    PagamentoVendaPedido::descarta();
    auto w = janela();
    mostra(w.get());
    // A part payment of 10,00 is enough to block the quick finish; the sale does not have to be
    // covered.
    dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia("10,00"));
    w->btnDeposito->click();
    QTest::keyClick(w.get(), Qt::Key_F11, Qt::ControlModifier);
    // An ASSERT because the checks below read the last message, which needs a list that is not
    // empty.
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.ultimoTexto(), "Esta operação não é permitida quando já existe pelo menos uma forma de "
                                       "pagamento selecionada pelo usuário.");
    EXPECT_EQ(mensagens.exibidas.last().icone, Mensagem::Icone::Informacao);
    EXPECT_TRUE(pagamento().dinheiro.valor.zero());
    EXPECT_FALSE(pagamento().confirmado);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BdFrmPagamento, DescontoSoNaTelaAnterior)
{
    auto w = janela();
    mostra(w.get());
    // F3 and Ctrl+F3 are separate menu entries, percentage and amount, and both must end in the
    // same notice with the total untouched.
    QTest::keyClick(w.get(), Qt::Key_F3);
    QTest::keyClick(w.get(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(mensagens.exibidas.size(), 2);
    for (const Mensagem::Exibida& m : mensagens.exibidas) {
        EXPECT_EQ(m.texto, "Rotina não disponível, o acréscimo e desconto é dado na tela anterior.");
        EXPECT_EQ(m.titulo, "Atenção");
    }
    // The button is hidden, yet its shortcut still answers, because the key belongs to the menu
    // action.
    EXPECT_FALSE(w->btnDesconto->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblTotal->text(), "100,00");
    EXPECT_EQ(w->lblDesctoPorcentagem->text(), "0,0000");
}

// Removing a transfer takes the one of the row clicked, even when another
// transfer carries the same ID.
TEST_F(BdFrmPagamento, DuploCliqueRemoveATransferenciaDaLinha)
{
    auto w = janela();
    // Two transfers are added, numbered 1 and 2, for a sum of 15,00.
    for (const char* valor : {"10,00", "5,00"}) {
        dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia(valor));
        w->btnDeposito->click();
    }
    EXPECT_EQ(linha(w->sgTransferencia, 0), QStringList({"1", "10,00", ""}));
    EXPECT_EQ(linha(w->sgTransferencia, 1), QStringList({"2", "5,00", ""}));

    // This answer is used up by the first double click. The second one finds none waiting and
    // counts as Sim.
    mensagens.respostas.enqueue(QMessageBox::No);
    w->sgTransferenciaDblClick(0);
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.ultimoTexto(), "Deseja realmente cancelar a transferência / PIX: \nValor R$ 10,00");
    EXPECT_EQ(mensagens.ultimoTitulo(), "Confirmação");
    // Refusing the question leaves both transfers: 10,00 + 5,00.
    EXPECT_EQ(pagamento().transferencia.valor(), R("15,00"));

    w->sgTransferenciaDblClick(0);  // Sim
    EXPECT_EQ(pagamento().transferencia.valor(), R("5,00"));
    EXPECT_EQ(w->sgTransferencia->rowCount(), 1);
    EXPECT_EQ(w->lblTransf->text(), "5,00");

    dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia("7,00"));
    w->btnDeposito->click();
    // With transfer 1 gone and one left, the next is numbered 2 again, so two rows now share that
    // ID. Removing by ID could take the 5,00 instead of the 7,00.
    EXPECT_EQ(linha(w->sgTransferencia, 0), QStringList({"2", "5,00", ""}));
    EXPECT_EQ(linha(w->sgTransferencia, 1), QStringList({"2", "7,00", ""}));
    w->sgTransferenciaDblClick(1);
    EXPECT_EQ(mensagens.ultimoTexto(), "Deseja realmente cancelar a transferência / PIX: \nValor R$ 7,00");
    // Guards the index on the next line and shows that a single transfer was removed, although
    // both had ID 2.
    ASSERT_EQ(pagamento().transferencia.listaTransferencias().size(), 1);
    EXPECT_EQ(pagamento().transferencia.listaTransferencias()[0].valor, R("5,00"));
    EXPECT_EQ(w->lblRecebido->text(), "5,00");

    // the empty row asks nothing
    w->sgTransferenciaDblClick(1);
    // Three questions so far: two about the 10,00, refused and then accepted, and one about the
    // 7,00.
    EXPECT_EQ(mensagens.exibidas.size(), 3);
}

TEST_F(BdFrmPagamento, CartaoAutorizadoSeguraCancelarEFechar)
{
    auto w = janela();
    mostra(w.get());
    // The card goes straight into the payment behind the open window, so Cancel and close have to
    // consult the payment when they are called.
    pagamento().cartao.adicionarCartao(cartao("VISA", "30,00", "77"));

    w->btnCancelar->click();
    EXPECT_EQ(mensagens.ultimoTexto(), "Opção não permitida por que existe uma valor autorizado em cartão. Cancele o "
                                       "recebimento do cartão para sair.");
    EXPECT_TRUE(w->isVisible());
    ASSERT_NE(gPagamentoComposto(), nullptr);

    // close() returns false when the window refuses the close event. This path has a message of
    // its own, different from the one Cancel shows.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(mensagens.ultimoTexto(), "Cancele o pagamento em cartão.");
    EXPECT_TRUE(w->isVisible());
    // Escape neither closes the window nor warns: the count of messages stays at the two above.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(mensagens.exibidas.size(), 2);

    // confirmed, it may close
    pagamento().confirmado = true;
    // The card is still in the payment here; the confirmed flag alone lifts the hold.
    EXPECT_TRUE(w->close());
}

TEST_F(BdFrmPagamento, CancelarSemCartaoDescartaOPagamento)
{
    auto w = janela();
    mostra(w.get());
    dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("50,00", "50,00"));
    w->btnDinheiro->click();
    // F4 is the shortcut for Cancel. The 50,00 in cash does not hold the window as a card would:
    // the payment goes without a question.
    QTest::keyClick(w.get(), Qt::Key_F4);
    EXPECT_EQ(gPagamentoComposto(), nullptr);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A card already authorised keeps its payment: a new window resumes it and
// shows everything in it.
TEST_F(BdFrmPagamento, NovaJanelaRetomaOPagamentoComCartao)
{
    // The payment exists before the window, as if an earlier window had left it behind.
    TPagamentoComposto& p = PagamentoAtual::criaSeVazio(db());
    p.codigoDestinatario = QStringLiteral("15");
    p.valor = R("100,00");
    p.cartao.adicionarCartao(cartao("VISA", "30,00", "101"));
    TCartao debito = cartao("ELO", "20,00", "");
    debito.tipoTransacao = QStringLiteral("20");
    p.cartao.adicionarCartao(debito);
    p.addPagamentoEmTransferencia(QStringLiteral("1234-5"), QStringLiteral("17"), QStringLiteral("3"), R("40,00"));
    // The parts add up to the sale: 30,00 + 20,00 in cards, 40,00 by transfer and 10,00 in cash.
    // The customer hands over 15,00, so 5,00 is change.
    p.addPagamentoEmDinheiro(R("10,00"), R("15,00"));

    // Customer 99 is passed on purpose: a resumed payment keeps its own customer, 15, and stays
    // the same object.
    TfrmPagamento w(nullptr, R("100,00"), Moeda(), true, QStringLiteral("99"));
    EXPECT_EQ(gPagamentoComposto(), &p);
    EXPECT_EQ(p.codigoDestinatario, "15");
    ASSERT_EQ(w.sgCartao->rowCount(), 2);
    EXPECT_EQ(linha(w.sgCartao, 0),
              QStringList({"VISA", "Cartão de Crédito à Vista", "1", "30,00", "101"}));
    EXPECT_EQ(linha(w.sgCartao, 1), QStringList({"ELO", "Cartão de Débito à Vista", "1", "20,00", ""}));
    EXPECT_EQ(linha(w.sgTransferencia, 0), QStringList({"1", "40,00", "1234-5"}));
    // The received label counts the cash handed over, not the cash part: 50,00 + 40,00 + 15,00 =
    // 105,00.
    const std::pair<QLabel*, const char*> rotulos[] = {
        {w.lblCartao, "50,00"},    {w.lblTransf, "40,00"},        {w.lblDinheiro, "10,00"},
        {w.lblTrocoDinheiro, "5,00"}, {w.lblRecebido, "105,00"},  {w.lblCrediario, "0,00"},
        {w.lblCheque, "0,00"},     {w.lblCredito, "0,00"},        {w.lblSubtotal, "100,00"},
        {w.lblTotal, "100,00"},    {w.lblDesctoValor, "0,00"},    {w.lblDesctoPorcentagem, "0,0000"},
    };
    for (const auto& [rotulo, texto] : rotulos) EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto)) << rotulo->objectName().toStdString();
    // Confirm is enabled as soon as the window opens, since the resumed parts already cover the
    // 100,00.
    EXPECT_TRUE(w.btnConfirmar->isEnabled());
}

TEST_F(BdFrmPagamento, SemCartaoANovaJanelaComecaOutroPagamento)
{
    TPagamentoComposto& antigo = PagamentoAtual::criaSeVazio(db());
    antigo.valor = R("100,00");
    antigo.codigoDestinatario = QStringLiteral("15");
    // Even a fully paid payment is replaced when it has no card; being paid in cash does not make
    // it resumable.
    antigo.addPagamentoEmDinheiro(R("100,00"), R("100,00"));

    // Do not read antigo past this point: the window puts another payment in place of the one it
    // refers to.
    TfrmPagamento w(nullptr, R("80,00"), R("5,00"), true, QStringLiteral("16"));
    const TPagamentoComposto& p = pagamento();
    EXPECT_TRUE(p.montante().zero());
    EXPECT_EQ(p.codigoDestinatario, "16");
    EXPECT_EQ(p.valor, R("80,00")) << "a new payment takes no discount";
    EXPECT_EQ(p.valorDesconto, Moeda());
    EXPECT_EQ(w.lblDinheiro->text(), "0,00");
    EXPECT_EQ(w.lblTotal->text(), "80,00");
    EXPECT_FALSE(w.btnConfirmar->isEnabled());
    // A grid without transfers keeps one blank row, so a row count of 1 does not tell an empty
    // list from a single transfer. The zero amount checked above does.
    EXPECT_EQ(w.sgTransferencia->rowCount(), 1);
}

TEST_F(BdFrmPagamento, ComprarAPrazoPeloCadastroDoCliente)
{
    // dsVista 'S' marks a customer who buys at sight only. Code 17 is left out of both tables to
    // cover a customer without a record.
    sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (15, 'ANA', 'C'), (16, 'BETO', 'C')");
    sql("INSERT INTO Cliente (cdPessoa, dsVista) VALUES (15, 'S'), (16, 'N')");
    struct Caso {
        const char* codigo;
        bool aPrazo;
    };
    // Just the 'S' customer is refused credit. 'N', a code without a record and an empty code are
    // all allowed it.
    for (const Caso& c : {Caso{"15", false}, Caso{"16", true}, Caso{"17", true}, Caso{"", true}}) {
        PagamentoVendaPedido::descarta();
        TfrmPagamento w(nullptr, R("10,00"), Moeda(), true, QString::fromLatin1(c.codigo));
        EXPECT_EQ(w.podeComprarPrazo(), c.aPrazo) << c.codigo;
    }
}

// A cashier without right 852 asks a supervisor; Esc there adds nothing.
TEST_F(BdFrmPagamento, TransferenciaSemDireitoPedeLiberacao)
{
    LimpaPermissoes();
    // The user logged in gets no Permissao row, so right 852 can come from GERENTE alone, who is
    // given it below.
    gUsuarioLogado = QStringLiteral("CAIXA");
    // Hashed once, so that the Senha and Permissao rows carry the same dsSenha.
    const QString senha = geraHashSenha(QStringLiteral("Chefe#2026ok"));
    Consulta(db()).sql("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES ('GERENTE', 2, :S)").bind(":S", senha).exec();
    Consulta(db())
        .sql("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) VALUES ('GERENTE', :S, 852, 'X')")
        .bind(":S", senha)
        .exec();
    auto w = janela();

    dialogos.quando<TFrmCancelamentoVenda>([](TFrmCancelamentoVenda& d) {
        EXPECT_EQ(d.windowTitle(), "Liberação para pagamento via transferência bancária");
        EXPECT_EQ(d.LblCabecalho->text(), "<<<<   Desconto acima do permitido    >>>>");
        EXPECT_EQ(d.EdtUsuario->text(), "CAIXA");
        d.reject();  // Esc
    });
    w->btnDeposito->click();
    // The flag keeps 7 when the release is refused and goes back to 0 once a supervisor grants it,
    // as checked further down.
    EXPECT_EQ(gFlagLiberacao, 7);
    // The transfer dialog is missing from the list: without the release it is not opened at all.
    EXPECT_EQ(dialogos.abertos, QStringList({"FrmCancelamentoVenda"}));
    EXPECT_TRUE(pagamento().transferencia.listaTransferencias().isEmpty());
    EXPECT_TRUE(mensagens.exibidas.isEmpty());

    dialogos.quando<TFrmCancelamentoVenda>([](TFrmCancelamentoVenda& d) {
        // Typed in lower case while the table holds GERENTE, so the user's name must match
        // whatever the case.
        d.EdtUsuario->setText(QStringLiteral("gerente"));
        d.EdtSenha->setText(QStringLiteral("Chefe#2026ok"));
        d.EdtSenhaEnter();
    });
    // Both handlers must be in place before the click, because the release dialog and the transfer
    // dialog open one after the other inside it.
    dialogos.quando<TfrmPagamentoTransferencia>(pagaTransferencia("25,00"));
    w->btnDeposito->click();
    EXPECT_EQ(gFlagLiberacao, 0);
    EXPECT_EQ(dialogos.abertos,
              QStringList({"FrmCancelamentoVenda", "FrmCancelamentoVenda", "frmPagamentoTransferencia"}));
    EXPECT_EQ(pagamento().transferencia.valor(), R("25,00"));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// The cash dialog opens with the cash part when it has one, and the window
// shows the change and what was received.
TEST_F(BdFrmPagamento, DinheiroComTrocoEReaberturaComAParte)
{
    auto w = janela();
    // 80,00 goes to the sale and 100,00 is handed over, which gives 20,00 of change.
    dialogos.quando<TfrmPagamentoDinheiro>(pagaDinheiro("80,00", "100,00"));
    w->btnDinheiro->click();
    EXPECT_EQ(w->lblDinheiro->text(), "80,00");
    EXPECT_EQ(w->lblTrocoDinheiro->text(), "20,00");
    EXPECT_EQ(w->lblRecebido->text(), "100,00");
    // The received label reads 100,00, the same as the total, but 80,00 is what counts towards the
    // sale, so Confirm stays disabled.
    EXPECT_FALSE(w->btnConfirmar->isEnabled());

    // The dialog comes back with the 80,00 and 100,00 entered before, not with the 20,00 still to
    // pay. Leaving it by reject must keep the earlier cash part.
    dialogos.quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro& d) {
        EXPECT_EQ(d.edtValor->text(), "80,00");
        EXPECT_EQ(d.edtRecebido->text(), "100,00");
        d.reject();
    });
    w->btnDinheiro->click();
    EXPECT_EQ(pagamento().dinheiro.valor, R("80,00"));
    EXPECT_EQ(dialogos.abertos.size(), 2);
}

TEST_F(BdFrmPagamento, FormaDaJanela)
{
    auto w = janela();
    EXPECT_EQ(w->windowTitle(), "Formas de Pagamento");
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));

    // The ampersands are part of the text Qt returns and mark the mnemonic letter. An empty last
    // column means the button has no tool tip.
    const std::tuple<QAbstractButton*, const char*, const char*> botoes[] = {
        {w->btnDinheiro, "[F5] &Dinheiro", "Pagamento com dinheiro"},
        {w->btnCartao, "[F6] &Cartão", "Pagamento com cartão"},
        {w->btnCrediario, "[F7] C&rediário", "Pagamento a prazo"},
        {w->btnCheque, "[F8] C&heque", "Pagamento com cheque"},
        {w->btnCredito, "[F9] Cr&édito", "Pagamento com crédito de devolução"},
        {w->btnDeposito, "[F10] &Transferência", "Pagamento através de transferência bancária"},
        {w->btnDesconto, "[F3] &Desconto em %", "Aplicar um desconto em porcentagem"},
        {w->btnConfirmar, "F2 &Confirmar", ""},
        {w->btnCancelar, "F4 Cancelar", ""},
    };
    for (const auto& [botao, texto, dica] : botoes) {
        EXPECT_EQ(botao->text(), QString::fromUtf8(texto));
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(dica));
    }
    // Listed in menu order, since the entries are compared by position; a new menu entry needs its
    // line at the same place. An empty QKeySequence stands for an entry without a shortcut.
    const std::pair<const char*, QKeySequence> itens[] = {
        {"Confirmar", Qt::Key_F2},
        {"Desconto em %", Qt::Key_F3},
        {"Desconto em Valor (alterar o total)", Qt::CTRL | Qt::Key_F3},
        {"Cancelar", Qt::Key_F4},
        {"Pagar com Dinheiro", Qt::Key_F5},
        {"Pagar com Cartão", Qt::Key_F6},
        {"Pagamento com Crediário", Qt::Key_F7},
        {"Pagar com Cheque", Qt::Key_F8},
        {"Pagar com Crédito", Qt::Key_F9},
        {"Pagar com Transferência Bancaria", Qt::Key_F10},
        {"Finalização rápida em dinheiro", Qt::CTRL | Qt::Key_F11},
        {"Consultar parcela(s) cartão(ões)", QKeySequence()},
        {"Outros procedimentos...", QKeySequence()},
    };
    const QList<QAction*> acoes = w->ppmPagamentos->actions();
    // Stops the test on a different count, so the loop below cannot index past the end of itens.
    ASSERT_EQ(acoes.size(), int(std::size(itens)));
    for (int i = 0; i < acoes.size(); ++i) {
        EXPECT_EQ(acoes[i]->text(), QString::fromUtf8(itens[i].first));
        EXPECT_EQ(acoes[i]->shortcut(), itens[i].second) << itens[i].first;
    }

    const std::pair<QTableWidget*, QStringList> grades[] = {
        {w->sgCartao, {"CARTÃO", "TIPO PAGAMENTO", "Nº PARCELAS", "VALOR", "ID"}},
        {w->sgCrediario, {"PARCELA", "VALOR", "VENCIMENTO", "OBSERVAÇÃO"}},
        {w->sgCheque, {"CHEQUE", "BANCO", "N. CHEQUE", "BOM PARA", "VALOR"}},
        {w->sgTransferencia, {"ID", "VALOR", "CONTA"}},
    };
    for (const auto& [grade, titulos] : grades) {
        QStringList lidos;
        for (int c = 0; c < grade->columnCount(); ++c) lidos << grade->horizontalHeaderItem(c)->text();
        EXPECT_EQ(lidos, titulos);
    }
    EXPECT_EQ(w->pg->tabText(0), "Cartão");
    EXPECT_EQ(w->pg->tabText(3), "Transferência(s)");
    // The cheque tab is located by its widget, so this check does not depend on the position of
    // the tab.
    EXPECT_FALSE(w->pg->isTabEnabled(w->pg->indexOf(w->tabCheque)));
    EXPECT_FALSE(w->chkRecibo->isVisibleTo(w.get()));

    // The note is turned into capitals and cut: 44 characters stay, up to the hyphen, and "ligar
    // antes" is lost.
    QTest::keyClicks(w->EdtObservacao, "entregar na portaria do bloco b, apto 1203 - ligar antes");
    EXPECT_EQ(w->EdtObservacao->text(), "ENTREGAR NA PORTARIA DO BLOCO B, APTO 1203 -");
    // With nothing paid, the amount labels already read "0,00" rather than being blank.
    for (QLabel* l : {w->lblDinheiro, w->lblCartao, w->lblCrediario, w->lblCheque, w->lblCredito, w->lblTransf,
                      w->lblRecebido, w->lblTrocoDinheiro, w->lblDesctoValor})
        EXPECT_EQ(l->text(), "0,00") << l->objectName().toStdString();
}

// A table's order put on screen as its code is typed: the open order with
// its lines, side items, waiter, customer and times, or a new order with the
// next numbers; unknown tables, orders held by the till, comandas, and the
// reload after a weighing.
#include "MesaPedidoBanco.h"
#include "fixtures/EsperaDeTrava.h"
#include "orders/CodigosPedido.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// Types table codes in the order window and compares the grid, totals, labels and focus with rows
// written straight to the database. One fixture can store a busy table through mesaOcupada(); the
// other turns gUsaComanda on and stores three comandas for one table. Any change of EdtCdMesa
// loads at once, without Enter, so whatever the load depends on, such as the comanda's number,
// must be in place before the code. Tests that loop close their window and call liberaFechadas()
// so each pass starts with a fresh one.
const QDateTime kAbertura = QDateTime(QDate(2025, 4, 5), QTime(18, 30));

// Stores nothing by itself: a test calls mesaOcupada() when it needs the busy table, or writes
// smaller tables of its own.
class BdFrmPedidosMesa : public MesaPedidoBanco {
protected:
    // Table 5 in use, its open order 42: PIZZA CALABRESA x2 in GRANDE with a
    // side item and a note, a REFRIGERANTE cancelled by PEDRO, PIZZA
    // CALABRESA x1; beside it an older open order 40 and a settled 43. Its
    // last change 25 minutes before the workstation's clock (19:07:30),
    // which is 17 by the server's (19:00).
    void mesaOcupada()
    {
        mesa(5, "varanda", true);
        pedido({40, 5});
        linha({40, 1, 11, 3, 11});
        pedido({42, 5});
        linha({42, 1, 10, 2, 10, "", "BEM PASSADA", 501, 1, 2});
        acompanhamento(42, 10, 1, 11, 1, 1.5, "GELADO");
        linha({42, 2, 11, 1, 9, "C", "SEM GELO", 502});
        linha({42, 3, 10, 1, 10});
        memo(42, "MESA DA JANELA");
        andamento(42, kAbertura, QDateTime(QDate(2025, 4, 5), QTime(18, 42, 30)));
        // Its number is higher than 42, so taking the table's latest order without looking at
        // whether it is settled would bring up this one.
        pedido({43, 5, "S"});
        linha({43, 1, 10, 5, 10});
    }
};

// The keys 1, 2 and 3 ask for tables 1, 12 and 123 in turn. The first two exist, so only the third
// key brings a message, and the focus stays in the field for the code to be corrected.
TEST_F(BdFrmPedidosMesa, CadaDigitoCarregaAMesaDoCodigoAteAli)
{
    mesa(1, "salão um", false);
    mesa(12, "Mesa doze", false);
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;

    digitaMesa(j, "1");
    EXPECT_EQ(j->CbxMesa->currentText(), QStringLiteral("SALÃO UM"));
    // the attendant goes on typing the table's number
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdMesa);
    QTest::keyClick(j->EdtCdMesa, Qt::Key_2);
    EXPECT_EQ(j->CbxMesa->currentText(), QStringLiteral("MESA DOZE"));
    EXPECT_EQ(j->mesaAtual->cdMesa, 12);
    EXPECT_FALSE(j->CbxMesa->isEnabled());
    // The list has no entries, so the name shown is text written by the load and not an item
    // picked from it.
    EXPECT_EQ(j->CbxMesa->count(), 0);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    QTest::keyClick(j->EdtCdMesa, Qt::Key_3);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Mesa inexistente no cadastro de mesas!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(j->CbxMesa->currentText().isEmpty());
    EXPECT_TRUE(j->LblStatus->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdMesa);

    // An emptied code is not an unknown table: the order and the labels go away, but the message
    // count stays at 1.
    j->EdtCdMesa->clear();
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    EXPECT_TRUE(j->EdtCdCliente->text().isEmpty());
    EXPECT_TRUE(j->CbxMesa->currentText().isEmpty());
    for (QLabel* l : {j->LblStatus, j->Lbl1, j->LblAbertura, j->Lbl2, j->LbltempoSemConsumo})
        EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
    // Lbl1 is a caption: it is hidden with its text kept, ready for the next table.
    EXPECT_EQ(j->Lbl1->text(), QStringLiteral("Abertura: "));
    EXPECT_EQ(respostas.exibidas.size(), 1);
}

TEST_F(BdFrmPedidosMesa, MesaOcupadaMostraSeuPedidoAbertoMaisRecente)
{
    mesaOcupada();
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaMesa(j, "5");

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("7"));
    EXPECT_EQ(j->EdtCdGarcom->text(), QStringLiteral("501"));
    EXPECT_EQ(j->CbxGarcom->currentText(), QStringLiteral("JOAO GARCOM"));
    EXPECT_EQ(j->EdtCdCliente->text(), QStringLiteral("20"));
    EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("ANA MESA"));
    EXPECT_EQ(j->CbxFormaPgto->currentText(), QStringLiteral("VISA CREDITO"));
    EXPECT_EQ(j->EdtObs->text(), QStringLiteral("MESA DA JANELA"));
    const QStringList grade{
        "10|PIZZA CALABRESA|GRANDE|2,000|10,00|20,00|||||2|1|501|1|JOAO GARCOM|BEM PASSADA|",
        "|REFRIGERANTE||1|||10|11||1,50||1||||GELADO|",
        "11|REFRIGERANTE||1,000|9,00|9,00||||||2|502|0|PEDRO|SEM GELO|C",
        "10|PIZZA CALABRESA||1,000|10,00|10,00||||||3|501|0|JOAO GARCOM||",
        "||||||||||||||||",
    };
    ASSERT_EQ(j->SgDados->rowCount(), grade.size());
    for (int l = 0; l < grade.size(); ++l) EXPECT_EQ(linhaDaGrade(j, l), grade[l]) << "linha " << l;
    // the cancelled line counts for nothing
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("30,00"));
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("10,0000"));
    // The 10,0000 is a percentage: the items are 20,00 plus 10,00, and 30,00 less 3,00 gives
    // 27,00. Neither the cancelled 9,00 nor the side item's 1,50 is in the sum.
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("27,00"));
    EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Ocupada"));
    EXPECT_TRUE(j->LblStatus->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(j->LblStatus->isVisible());
    EXPECT_EQ(j->LblAbertura->text(), QStringLiteral("05/04/2025 18:30:00"));
    EXPECT_EQ(j->LbltempoSemConsumo->text(), QStringLiteral("25 minutos"));
    EXPECT_TRUE(j->LbltempoSemConsumo->isVisible());
    // a side item entered next goes below the last line
    EXPECT_EQ(j->cdProdutoPai, 10);
    EXPECT_EQ(j->sequenciaItemPai, 3);
}

// Without an open order that still has a line, the table takes a new order:
// its numbers are shown, none is taken.
TEST_F(BdFrmPedidosMesa, SemPedidoComLinhasPreparaPedidoNovo)
{
    struct Caso {
        const char* nome;
        bool emUso;
        const char* status;
        const char* cor;
        const char* numeroDia;
    };
    // The day's number is the highest of the day plus one. Order 30, stored below with 4, gives 5
    // for the free table; order 44 of the second case raises it to 8.
    const Caso casos[] = {{"livre", false, "Livre", "green", "5"},
                          {"ocupada com pedido sem linhas", true, "Ocupada", "red", "8"}};
    sql("INSERT INTO Orcamento (nrOrcamento, dtEmissao, nrOrcamentoDia) VALUES (30, '2025-04-05', 4)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Order 44 must not be left from another pass, since it would change the day's number and
        // the state of table 6.
        sql("DELETE FROM Orcamento WHERE nrOrcamento = 44");
        sql("DELETE FROM Mesa");
        mesa(6, "terraço", c.emUso);
        if (c.emUso) pedido({44, 6});  // its lines all gone
        TFrmPedidos* j = janelaNaMesa();
        ASSERT_TRUE(j);
        RespostasMensagem respostas;
        digitaMesa(j, "6");

        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        EXPECT_TRUE(j->RbNovo->isChecked());
        EXPECT_FALSE(j->RbAlterar->isChecked());
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        EXPECT_EQ(j->EdtLancamentoDia->text(), QString::fromLatin1(c.numeroDia));
        EXPECT_EQ(sequencial(), 123);
        EXPECT_EQ(j->EdtCdCliente->text(), QStringLiteral("7"));
        EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("CLIENTE  CONSUMIDOR"));
        EXPECT_EQ(j->SgDados->rowCount(), 1);
        EXPECT_EQ(j->LblStatus->text(), QString::fromLatin1(c.status));
        EXPECT_TRUE(j->LblStatus->styleSheet().contains(QString::fromLatin1(c.cor)));
        EXPECT_EQ(j->LblAbertura->isVisible(), c.emUso);
        // No AndamentoPedido row is written for order 44, so a table in use shows the opening
        // label with nothing in it.
        EXPECT_TRUE(j->LblAbertura->text().isEmpty());
        moldura(j)->close();
        liberaFechadas();
    }
}

// A customer whose row is gone leaves the order with the consumer customer:
// here a wholesale one, whose price the next line takes.
TEST_F(BdFrmPedidosMesa, ClienteApagadoDeixaOConsumidor)
{
    // Customer 7 is the consumer customer that a new order starts with; making it wholesale lets
    // the price of the next line show which customer was applied.
    sql("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = 7");
    mesaOcupada();
    sql("UPDATE Orcamento SET cdCliente = 99 WHERE nrOrcamento = 42");
    mesa(2, "balcão", true);
    pedido({30, 2});
    linha({30, 1, 11, 1, 11});
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    // Table 2 goes first to put ANA MESA on screen, a name that must not stay behind on the order
    // of table 5.
    digitaMesa(j, "2");
    ASSERT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("ANA MESA"));
    // Goes from 2 straight to 5. A clear in between would empty the customer fields by itself and
    // hide a leftover.
    j->EdtCdMesa->setText(QStringLiteral("5"));

    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_TRUE(j->EdtCdCliente->text().isEmpty());
    EXPECT_TRUE(j->EdtNomeCliente->currentText().isEmpty());
    EXPECT_FALSE(j->clienteMesa);
    produtoNaLinha(j, 10, "1");
    j->InsereItemPedido();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // The filter skips the three lines stored by mesaOcupada(). The new line takes number 4 and is
    // charged 9, the wholesale price of product 10, where the plain price is 10.
    EXPECT_EQ(linhas("SELECT cdIteLcto, vlDesconto FROM IteOrcamento WHERE nrOrcamento = 42 AND cdIteLcto > 3"),
              QStringList{"4|9"});
}

// Order 45 has no AndamentoPedido row. Table 5 is loaded first to fill both time labels, so the
// check is that they are emptied and not merely never written.
TEST_F(BdFrmPedidosMesa, SemLinhaDeAndamentoOsTemposFicamVazios)
{
    mesaOcupada();
    mesa(8, "fundos", true);
    pedido({45, 8});
    linha({45, 1, 10, 1, 10});
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaMesa(j, "5");
    ASSERT_EQ(j->LbltempoSemConsumo->text(), QStringLiteral("25 minutos"));
    j->EdtCdMesa->setText(QStringLiteral("8"));

    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000045"));
    EXPECT_TRUE(j->LblAbertura->text().isEmpty());
    EXPECT_TRUE(j->LbltempoSemConsumo->text().isEmpty());
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

// An order the till holds is not loaded; the window is left on a new order,
// the table's code selected for another.
TEST_F(BdFrmPedidosMesa, PedidoEmUsoNoCaixaVoltaAoPedidoNovo)
{
    for (const bool comComanda : {false, true}) {
        SCOPED_TRACE(comComanda ? "com comanda" : "sem comanda");
        gUsaComanda = comComanda;
        // The second pass stores the same numbers again, so all rows of the first are removed,
        // from the dependent tables up to Orcamento and Mesa.
        sql("DELETE FROM Comanda");
        sql("DELETE FROM IteAcompanhamento");
        sql("DELETE FROM AndamentoPedido");
        sql("DELETE FROM MemoOrcamento");
        sql("DELETE FROM IteOrcamento");
        sql("DELETE FROM Orcamento");
        sql("DELETE FROM Mesa");
        mesaOcupada();
        sql("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 42");
        // The comanda exists in both passes, but only the second one looks the order up by it.
        comanda(42, 9, false);
        TFrmPedidos* j = janelaNaMesa();
        ASSERT_TRUE(j);
        RespostasMensagem respostas;
        // Has to be filled before the table's code, whose typing starts the load.
        if (comComanda) j->EdtNrComanda->setText(QStringLiteral("9"));
        digitaMesa(j, "5");

        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Esse lançamento está em uso no caixa."));
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_TRUE(j->RbNovo->isChecked());
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        // Order 42 has the day's number 7, so the new order is offered 8.
        EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("8"));
        EXPECT_EQ(j->SgDados->rowCount(), 1);
        EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
        // The comanda's number is cleared as well, so nothing on screen still points to the order
        // the till holds.
        EXPECT_TRUE(j->EdtNrComanda->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), j->EdtCdMesa);
        EXPECT_EQ(j->EdtCdMesa->selectedText(), QStringLiteral("5"));
        EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Ocupada"));
        moldura(j)->close();
        liberaFechadas();
    }
}

// A database failure in the middle of the load is shown as an unknown table
// is, and the half-loaded order is not left open under the code.
TEST_F(BdFrmPedidosMesa, FalhaDoBancoNaoDeixaPedidoPelaMetade)
{
    mesaOcupada();
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    // Done after the window is open, so that only the load of the table meets the missing
    // MemoOrcamento, with the table and its order still readable.
    executa(db(), QStringLiteral("ALTER TABLE MemoOrcamento RENAME TO MemoOrcamentoFora"));
    RespostasMensagem respostas;
    digitaMesa(j, "5");

    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    // Only the table's name is looked for, in either case, as the rest of the text is the
    // database's own.
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("MemoOrcamento"), Qt::CaseInsensitive))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->CbxMesa->currentText().isEmpty());
    EXPECT_TRUE(j->LblStatus->isHidden());
    EXPECT_TRUE(j->RbNovo->isChecked());
    // Unlike an order held by the till, a failed load shows no next number: the field stays empty
    // and no current table is kept.
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
    EXPECT_FALSE(j->mesaAtual);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdMesa);
}

// Another workstation creating an order holds the order counter in its
// transaction: the preview of the next number neither waits for it (any
// wait on a lock would fail) nor takes one, and the order shows once
// committed.
TEST_F(BdFrmPedidosMesa, OutraEstacaoCriandoPedidoNaoSeguraACarga)
{
    mesa(6, "terraço", false);
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao_mesa"));
    {
        // Stays open during the first load: the counter row changed below is locked until the
        // commit.
        Transacao t(outra);
        Consulta(outra)
            .sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = nrPedidos + 1 WHERE cdCodigo = 1"))
            .exec();
        Consulta(outra).sql(QStringLiteral("UPDATE Mesa SET EmUso = 1 WHERE cdMesa = 6")).exec();
        {
            // Covers just this load, the one made while the other connection still holds its
            // locks.
            EsperaDeTrava::SemEspera semEspera(db());
            digitaMesa(j, "6");
        }
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        // The window sees only committed rows: the counter is still 123 for it, which gives 124,
        // and the table is still free although the other station has already marked it in use.
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Livre"));
        // The other station uses the very number previewed here, so the second load must find 124
        // as an existing order and not offer it as a new one.
        Consulta(outra)
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, tipoPedido, dsImpresso, cdMesa, cdCliente, "
                                "dtEmissao) VALUES (124, 'M', 'N', 6, 20, '2025-04-05')"))
            .exec();
        Consulta(outra)
            .sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd, vlPreco, "
                                "vlDesconto, dsSituacao) VALUES (124, 1, 10, 1, 10, 10, '')"))
            .exec();
        t.commit();
    }
    // The field already holds 6; emptying it first makes the same code a change again, which is
    // what triggers the load.
    j->EdtCdMesa->clear();
    digitaMesa(j, "6");

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("ANA MESA"));
    EXPECT_EQ(j->LblStatus->text(), QStringLiteral("Ocupada"));
    // The counter moved by one only, through the other station's update; neither of the two loads
    // added to it.
    EXPECT_EQ(sequencial(), 124);
}

// Weighing a line of a table kept without comandas reads the table again:
// the grid shows the stored weight.
TEST_F(BdFrmPedidosMesa, PesagemReleAMesa)
{
    mesaOcupada();
    sql("UPDATE IteOrcamento SET vlDesconto = 0, vlPreco = 0 WHERE nrOrcamento = 42 AND cdIteLcto = 3");
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaMesa(j, "5");
    ASSERT_EQ(celula(j, 3, ColSgDados::VlUnit), QStringLiteral("0,00"));
    // One responder serves both dialogs of the double click: the message box is answered first,
    // then the weight is typed in the input box. Any other dialog is rejected.
    Dialogos::instalaRespondedor([](QDialog* d) {
        if (dynamic_cast<QMessageBox*>(d)) return int(QMessageBox::No);  // "Alterar"
        if (auto* peso = dynamic_cast<QInputDialog*>(d)) {
            peso->setTextValue(QStringLiteral("0,5"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    j->SgDados->setCurrentCell(3, ColSgDados::Descricao);
    Q_EMIT j->SgDados->cellDoubleClicked(3, ColSgDados::Descricao);

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhaDaGrade(j, 3), QStringLiteral("10|PIZZA CALABRESA||0,500|10,00|5,00||||||3|501|0|JOAO GARCOM||"));
    EXPECT_EQ(j->SgDados->rowCount(), 5);
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("25,00"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
}

// With gUsaComanda on, the comanda's number picks the order among those of the table. Table 3
// offers one case of each kind: open without lines, open with a line, and finalised.
class BdFrmPedidosComanda : public MesaPedidoBanco {
protected:
    // Table 3 in use with comanda 7 open and still without a line (order
    // 50, opened 18:10 by JOAO GARCOM for ANA MESA), comanda 8 open (order
    // 51, 18:20) and comanda 6 finalised (order 49, 17:00).
    void SetUp() override
    {
        MesaPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsaComanda = true;
        mesa(3, "salão", true);
        const QDate hoje(2025, 4, 5);
        pedido({49, 3});
        // Finalised and opened earliest, at 17:00: an opening time of 18:10 on screen shows that
        // this comanda was left out.
        comanda(49, 6, true);
        andamento(49, QDateTime(hoje, QTime(17, 0)), QDateTime(hoje, QTime(17, 30)));
        pedido({50, 3});
        comanda(50, 7, false);
        andamento(50, QDateTime(hoje, QTime(18, 10)), QDateTime(hoje, QTime(18, 10)));
        // Customer 7 and waiter 502 differ from those of order 50, so the header on screen tells
        // which comanda was loaded.
        pedido({51, 3, "N", "N", 7, 502});
        comanda(51, 8, false);
        linha({51, 1, 11, 2, 11});
        andamento(51, QDateTime(hoje, QTime(18, 20)), QDateTime(hoje, QTime(19, 0)));
    }
    // The comanda's number, then the table's code.
    TFrmPedidos* comandaNaMesa(const char* nrComanda)
    {
        TFrmPedidos* j = janelaNaMesa();
        if (!j) return nullptr;
        // Filled in first, because typing the table's code is what loads the order and reads this
        // number.
        j->EdtNrComanda->setText(QString::fromLatin1(nrComanda));
        digitaMesa(j, "3");
        return j;
    }
};

// An order without lines is passed over on a table without comandas, but an open comanda brings up
// its order even when it is still empty.
TEST_F(BdFrmPedidosComanda, ComandaSemLinhasCarregaSeuCabecalho)
{
    // Created before the helper, which already loads the order, so that a message given during the
    // load is caught.
    RespostasMensagem respostas;
    TFrmPedidos* j = comandaNaMesa("7");
    ASSERT_TRUE(j);

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000050"));
    EXPECT_EQ(j->EdtCdGarcom->text(), QStringLiteral("501"));
    EXPECT_EQ(j->CbxGarcom->currentText(), QStringLiteral("JOAO GARCOM"));
    EXPECT_EQ(j->EdtCdCliente->text(), QStringLiteral("20"));
    EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("ANA MESA"));
    EXPECT_EQ(j->SgDados->rowCount(), 1);
    EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
    EXPECT_EQ(j->LblAbertura->text(), QStringLiteral("05/04/2025 18:10:00"));
    // From 18:10:00 to the workstation's 19:07:30 there are 57 and a half minutes; the half is
    // dropped.
    EXPECT_EQ(j->LbltempoSemConsumo->text(), QStringLiteral("57 minutos"));
}

TEST_F(BdFrmPedidosComanda, ComandaComLinhaCarregaSoAsSuas)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = comandaNaMesa("8");
    ASSERT_TRUE(j);

    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000051"));
    EXPECT_EQ(j->CbxGarcom->currentText(), QStringLiteral("PEDRO"));
    EXPECT_EQ(j->EdtNomeCliente->currentText(), QStringLiteral("CLIENTE  CONSUMIDOR"));
    EXPECT_EQ(j->SgDados->rowCount(), 2);
    // The line keeps its own waiter, 501, while the order's waiter is 502: the two are read
    // separately.
    EXPECT_EQ(linhaDaGrade(j, 0), QStringLiteral("11|REFRIGERANTE||2,000|11,00|22,00||||||1|501|0|JOAO GARCOM||"));
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("22,00"));
    // the table's first open comanda gives the times
    EXPECT_EQ(j->LblAbertura->text(), QStringLiteral("05/04/2025 18:10:00"));
}

TEST_F(BdFrmPedidosComanda, SemComandaAbertaPedidoNovoComAAberturaDaMesa)
{
    struct Caso {
        const char* nome;
        const char* comanda;
    };
    // No number, a finalised comanda and an unknown one all end the same way: a new order, without
    // a message.
    for (const Caso& c : {Caso{"sem número", ""}, Caso{"finalizada", "6"}, Caso{"de ninguém", "99"}}) {
        SCOPED_TRACE(c.nome);
        RespostasMensagem respostas;
        TFrmPedidos* j = comandaNaMesa(c.comanda);
        ASSERT_TRUE(j);

        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        EXPECT_TRUE(j->RbNovo->isChecked());
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        // The orders stored for the day carry the number 7, so the next is 8.
        EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("8"));
        EXPECT_EQ(j->SgDados->rowCount(), 1);
        // A new order still shows since when the table is in use: the earliest opening among its
        // open comandas, 18:10 against 18:20, with the finalised 17:00 not counted.
        EXPECT_EQ(j->LblAbertura->text(), QStringLiteral("05/04/2025 18:10:00"));
        // The number 000124 on screen is a preview, and the counter stays at 123 until an order is
        // really created.
        EXPECT_EQ(sequencial(), 123);
        moldura(j)->close();
        liberaFechadas();
    }
}

}  // namespace

// A table served by comandas: ticking them in the settlement panel and their
// totals, settling two together, refusals and a failure that keeps the list;
// and moving a table's orders to another table.
#include "FechaMesaBanco.h"

#include <QInputDialog>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Table 5 holds three open comandas: 12 of order 123 (31,00), 14 of order
// 124 (11,00) and 15 of order 125 (9,00); order 126 with its comanda 16
// closed stays on the table too.
class BdFrmPedidosComandas : public FechaMesaBanco {
protected:
    // Orders 124 to 126 and the comandas are added on top of the base fixture's data, which
    // already holds order 123. The comanda option is switched on here, before a test opens its
    // window.
    void SetUp() override
    {
        FechaMesaBanco::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsaComanda = true;
        comanda(123, 12, false);
        pedido({124, 5});
        linha({124, 1, 11, 1, 11});
        comanda(124, 14, false);
        pedido({125, 5});
        linha({125, 1, 10, 1, 9});
        comanda(125, 15, false);
        pedido({126, 5});
        comanda(126, 16, true);
        // These two headers are given the same values as their lines, so the table adds up to 31 +
        // 11 + 9 = 51,00, with closed comanda 16 left out.
        sql("UPDATE Orcamento SET vlValor = 11 WHERE nrOrcamento = 124");
        sql("UPDATE Orcamento SET vlValor = 9 WHERE nrOrcamento = 125");
    }
    // Comanda 12 typed with table 5, and the panel opened.
    TFrmPedidos* painelDaComanda12(RespostasMensagem& respostas)
    {
        TFrmPedidos* j = janelaNaMesa();
        if (!j) return nullptr;
        // The comanda is filled in before the table is typed, so it is already there when table 5
        // loads; the panel then opens with that comanda ticked. A null return means no window,
        // which is why callers assert the pointer first.
        j->EdtNrComanda->setText(QStringLiteral("12"));
        digitaMesa(j, "5");
        // Boxes from loading the table are dropped, and the No is queued ahead of the click
        // because the click asks its question before it returns.
        respostas.exibidas.clear();
        respostas.respostas.enqueue(QMessageBox::No);
        j->btnFecharMesa->click();
        return j;
    }
    // Renders each row as its tick plus its text, so one comparison covers the ticks, the texts,
    // the row order and the number of rows.
    static QStringList lista(TFrmPedidos* j)
    {
        QStringList r;
        for (int i = 0; i < j->CLBPedidos->count(); ++i)
            r << (j->CLBPedidos->item(i)->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] "))
                     + j->CLBPedidos->item(i)->text();
        return r;
    }
    // Builds the expected row with the window's own textoComanda, so a wrong column layout would
    // pass unnoticed here; the literal row in the first test is what pins the layout. The settled
    // suffix must match to its trailing space.
    static QString item(const char* marca, int nr, int comanda, const char* valor, bool baixada = false)
    {
        return QString::fromLatin1(marca) + TFrmPedidos::textoComanda(nr, comanda, Moeda::deTexto(QString::fromLatin1(valor)))
               + (baixada ? QStringLiteral("  |  Baixa OK! ") : QString());
    }

    // Each test sets proximo before clicking BtnAprazo, and sets it again before every further
    // payment.
    PagamentoNaMesa pagamento;
};

TEST_F(BdFrmPedidosComandas, ListaMarcaAComandaDigitadaETotaliza)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaComanda12(respostas);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->CLBPedidos->item(0)->text(),
              QStringLiteral("         123   |                  12   |        31,00"));
    EXPECT_EQ(lista(j), (QStringList{item("[x] ", 123, 12, "31"), item("[ ] ", 124, 14, "11"),
                                     item("[ ] ", 125, 15, "9")}));
    // EdtTot sums the ticked comandas only, here 31,00, while edtTotMesa keeps the sum of all
    // listed ones, 51,00.
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("31,00"));
    EXPECT_EQ(j->edtTotMesa->text(), QStringLiteral("51,00"));
    EXPECT_TRUE(j->CLBPedidos->isEnabled());
    EXPECT_TRUE(j->BtnCancel->isEnabled());

    // the lines of the comanda selected
    j->CLBPedidos->setCurrentRow(1);
    // Row 1 is comanda 14, which is not ticked: the product grid follows the selected row, not the
    // ticks, and order 124 has a single line.
    ASSERT_EQ(j->QryProdutos->rowCount(), 1);
    EXPECT_EQ(j->QryProdutos->item(0, 1)->text(), QStringLiteral("REFRIGERANTE"));
    EXPECT_EQ(j->QryProdutos->item(0, 2)->text(), QStringLiteral("11,00"));
}

TEST_F(BdFrmPedidosComandas, TodosDeixaABaixadaDeFora)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaComanda12(respostas);
    ASSERT_TRUE(j);
    // comanda 15 settled in this panel before
    j->CLBPedidos->item(2)->setText(j->CLBPedidos->item(2)->text() + QStringLiteral("  |  Baixa OK! "));
    // Only the row's text was changed and comanda 15 is still open in the database, so it is the
    // suffix in the text that makes the window treat a row as settled.
    j->CbxTodos->click();
    EXPECT_EQ(lista(j), (QStringList{item("[x] ", 123, 12, "31"), item("[x] ", 124, 14, "11"),
                                     item("[ ] ", 125, 15, "9", true)}));
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("42,00"));
    EXPECT_EQ(j->edtTotMesa->text(), QStringLiteral("51,00"));
    // a tick put on it goes again
    j->CLBPedidos->item(2)->setCheckState(Qt::Checked);
    // The tick is taken back before setCheckState returns, so the total stays at 31 + 11 = 42,00
    // and does not pass through to 51,00.
    EXPECT_EQ(j->CLBPedidos->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("42,00"));
    j->CbxTodos->click();
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("0,00"));
}

TEST_F(BdFrmPedidosComandas, DuasComandasBaixadasJuntas)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaComanda12(respostas);
    ASSERT_TRUE(j);
    j->CLBPedidos->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("42,00"));

    // One centavo over the 42,00 ticked is enough for a refusal, and the refusal must come before
    // any Lancto row is written.
    pagamento.proximo = PagamentoNaMesa::dinheiro("42,01");
    j->BtnAprazo->click();
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("A soma dos valores diverge com o valor total do pedido selecionado. Verifique!"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);

    // The refused payment is replaced by going through BtnAprazo again with the exact sum; the
    // ticks are still in place from before.
    pagamento.proximo = PagamentoNaMesa::dinheiro("42");
    j->BtnAprazo->click();
    // Cleared so that index 0 is the first box of this confirmation and not the refusal above.
    respostas.exibidas.clear();
    j->btnConfirma->click();
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Baixa efetuada com sucesso!"));
    // The settled rows stay listed but lose their tick, so a second confirmation in the same panel
    // cannot include them.
    EXPECT_EQ(lista(j), (QStringList{item("[ ] ", 123, 12, "31", true), item("[ ] ", 124, 14, "11", true),
                                     item("[ ] ", 125, 15, "9")}));
    // One payment of 42 is split into a Lancto row per order, each with that order's own value.
    EXPECT_EQ(linhas("SELECT dsLancamento, vlValor FROM Lancto WHERE dsStatus = 'F' ORDER BY dsLancamento"),
              (QStringList{"000123|31", "000124|11"}));
    EXPECT_EQ(linhas("SELECT nrOrcamento, finalizada FROM Comanda ORDER BY nrOrcamento"),
              (QStringList{"123|1", "124|1", "125|0", "126|1"}));
    // comanda 15 is still open
    EXPECT_TRUE(emUso(5));
    EXPECT_FALSE(PagamentoVenda::atual());
    EXPECT_TRUE(j->GBBaixa->isHidden());

    // the last one frees the table
    j->EdtCdMesa->clear();
    // With comandas 12 and 14 finished, reloading the table lists comanda 15 alone, ticked because
    // its number was typed.
    j->EdtNrComanda->setText(QStringLiteral("15"));
    digitaMesa(j, "5");
    respostas.respostas.enqueue(QMessageBox::No);
    j->btnFecharMesa->click();
    EXPECT_EQ(lista(j), QStringList{item("[x] ", 125, 15, "9")});
    pagamento.proximo = PagamentoNaMesa::dinheiro("9");
    j->BtnAprazo->click();
    j->btnConfirma->click();
    EXPECT_FALSE(emUso(5));
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 123"),
              QStringList{"F|19:07:30"});
}

// A comanda that cannot be settled leaves nothing of the others and the
// list as it was, so the attendant can correct and confirm again.
TEST_F(BdFrmPedidosComandas, FalhaNaSegundaComandaNaoMudaALista)
{
    RespostasMensagem respostas;
    TFrmPedidos* j = painelDaComanda12(respostas);
    ASSERT_TRUE(j);
    j->CLBPedidos->item(1)->setCheckState(Qt::Checked);
    // Taken after the second tick, so it holds both 12 and 14 ticked; the list must come back to
    // exactly this.
    const QStringList antes = lista(j);
    // The sum matches the ticked 42,00, so the divergence check passes and the failure can only
    // come from order 124.
    pagamento.proximo = PagamentoNaMesa::dinheiro("42");
    j->BtnAprazo->click();
    // the till settled order 124 meanwhile
    sql("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 124");
    j->btnConfirma->click();
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Erro ao baixar este Pedido!\nMotivo: Esse lançamento já foi consumado no caixa."));
    EXPECT_EQ(lista(j), antes);
    // The flag must be down after a failure too, and the payment is kept, so the attendant can
    // confirm again without entering it anew.
    EXPECT_FALSE(j->baixandoComandas);
    EXPECT_TRUE(PagamentoVenda::atual());
    // Order 123 could be settled by itself; no Lancto row and its comanda still open show that
    // both orders share one transaction.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
    EXPECT_EQ(linhas("SELECT finalizada FROM Comanda WHERE nrOrcamento = 123"), QStringList{"0"});
}

class BdFrmPedidosTrocaMesa : public BdFrmPedidosComandas {
protected:
    // The new table typed in the input box.
    void novaMesa(const QString& texto)
    {
        // The text is captured by copy because the box opens later, at the click, when the
        // caller's temporary string is gone. A dialog that is not an input box is rejected.
        Dialogos::instalaRespondedor([this, texto](QDialog* d) {
            auto* caixa = dynamic_cast<QInputDialog*>(d);
            if (!caixa) return int(QDialog::Rejected);
            caixaMesa = caixa->windowTitle() + u'|' + caixa->labelText();
            caixa->setTextValue(texto);
            return int(QDialog::Accepted);
        });
    }
    TFrmPedidos* mesa5()
    {
        TFrmPedidos* j = janelaNaMesa();
        if (!j) return nullptr;
        // Boxes shown while loading go to this local record, which ends on return, so a test's own
        // record holds just what its click shows.
        RespostasMensagem semAvisos;
        j->EdtNrComanda->setText(QStringLiteral("12"));
        digitaMesa(j, "5");
        return j;
    }
    QStringList mesas() { return linhas("SELECT nrOrcamento, cdMesa FROM Orcamento ORDER BY nrOrcamento"); }
    QString caixaMesa;
};

TEST_F(BdFrmPedidosTrocaMesa, MoveTodosOsPedidosComComandaAberta)
{
    TFrmPedidos* j = mesa5();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->LblStatus->text(), QStringLiteral("Ocupada"));
    // The letter is dropped from what was typed: "7a" becomes table 7 in the question and in the
    // move.
    novaMesa(QStringLiteral("7a"));
    RespostasMensagem respostas;
    j->BtnTrocarMesa->click();
    EXPECT_EQ(caixaMesa, QStringLiteral("Digite o número da nova mesa|Nº da nova Mesa"));
    EXPECT_EQ(textos(respostas), (QStringList{QStringLiteral("Confirma a transferência da mesa 5 para a mesa 7?"),
                                              QStringLiteral("Mesa trocada com sucesso!")}));
    // Order 126 stays behind because its comanda is closed, and yet table 5 is freed: only open
    // comandas keep a table in use.
    EXPECT_EQ(mesas(), (QStringList{"123|7", "124|7", "125|7", "126|5"}));
    EXPECT_FALSE(emUso(5));
    EXPECT_TRUE(emUso(7));
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
}

TEST_F(BdFrmPedidosTrocaMesa, RecusasNaoMovemNada)
{
    struct Caso {
        const char* nome;
        const char* digitado;
        const char* aviso;  // nullptr: nothing said
    };
    // "ab" leaves no digits, hence no table number, and the click ends without a word. The other
    // two are refused before the confirmation question, as the exact list of texts below shows.
    const Caso casos[] = {{"so letras", "ab", nullptr},
                          {"nao cadastrada", "9", "A mesa 9 não está cadastrada!"},
                          {"ocupada", "7", "A mesa 7 está ocupada"}};
    sql("UPDATE Mesa SET EmUso = 1 WHERE cdMesa = 7");
    // One window serves every case, so each refusal must also leave it fit for the next attempt,
    // with order 123 still loaded.
    TFrmPedidos* j = mesa5();
    ASSERT_TRUE(j);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novaMesa(QString::fromLatin1(c.digitado));
        RespostasMensagem respostas;
        j->BtnTrocarMesa->click();
        EXPECT_EQ(textos(respostas), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
    EXPECT_EQ(mesas(), (QStringList{"123|5", "124|5", "125|5", "126|5"}));
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
}

// Another workstation takes table 7 while the attendant reads the question:
// the move finds it taken and writes nothing.
TEST_F(BdFrmPedidosTrocaMesa, MesaTomadaPorOutraEstacaoDuranteAPergunta)
{
    TFrmPedidos* j = mesa5();
    ASSERT_TRUE(j);
    novaMesa(QStringLiteral("7"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    QStringList exibidas;
    // A custom responder is needed here because the other station's update has to happen while the
    // question is open, between the window's first look at table 7 and the move itself.
    Mensagem::instalaRespondedor([&](const Mensagem::Exibida& m) {
        exibidas << m.texto;
        // The question is told from plain notices by its Yes button; the update runs on the second
        // connection before Yes is returned.
        if (m.botoes.testFlag(QMessageBox::Yes)) {
            Consulta(outra).sql(QStringLiteral("UPDATE Mesa SET EmUso = 1 WHERE cdMesa = 7")).exec();
            return QMessageBox::Yes;
        }
        return QMessageBox::Ok;
    });
    j->BtnTrocarMesa->click();
    // The responder holds references to locals of this test, so it must be gone before they are.
    Mensagem::removeRespondedor();
    // The question came up, so the first check found table 7 free; the refusal after it comes from
    // a second check made at the move.
    EXPECT_EQ(exibidas, (QStringList{QStringLiteral("Confirma a transferência da mesa 5 para a mesa 7?"),
                                     QStringLiteral("A mesa 7 está ocupada")}));
    EXPECT_EQ(mesas(), (QStringList{"123|5", "124|5", "125|5", "126|5"}));
    EXPECT_TRUE(emUso(5));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
}

}  // namespace

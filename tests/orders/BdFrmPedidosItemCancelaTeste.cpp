// A grid row's double click: a line cancelled with its audit row, all or
// nothing; a line weighed; the renamed-button box; the lines entered
// cancelled together.
#include "ItemPedidoBanco.h"
#include "orders/CodigosPedido.h"
#include "orders/FrmLimiteDesconto.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the order window against a database to check that a cancelled grid line leaves the stored
// lines, the audit row, the order total and the grid's status in agreement. A test fills the
// window, installs answers for the dialogs and then has cancelaNaGrade act on a grid row, counted
// from 0. Results are read back through linhas, which joins a row's columns with "|", and through
// the window's own cells. Answers must be installed before the action, since the dialogs open
// inside it.
class BdFrmPedidosItemCancela : public ItemPedidoBanco {
protected:
    QStringList linhasGravadas() { return linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento ORDER BY cdIteLcto"); }
    // LogEventos also takes rows from other events, such as the click on the cancel button, so the
    // filter keeps those out of the counts.
    QStringList estornos()
    {
        return linhas("SELECT dsEvento, cdOpcao, dsLancamento FROM LogEventos WHERE dsEvento LIKE 'Estorno%'");
    }
};

TEST_F(BdFrmPedidosItemCancela, CanceladaComALiberacaoDoSupervisor)
{
    // Two pizzas at 10,00, a soft drink at 11,00 and a fee of 3,00 make the order worth 34,00;
    // without the drink it falls to 23,00.
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    QString tituloLiberacao;
    // This test leaves permission 861 ungranted, so the cancellation goes through the supervisor's
    // dialog. A release needs both liberou and the Accepted result here.
    Dialogos::instalaRespondedor([&](QDialog* d) {
        if (auto* l = dynamic_cast<TFrmLimiteDesconto*>(d)) {
            l->show();  // its title is its kind's once shown
            tituloLiberacao = l->windowTitle();
            l->liberou = true;
        }
        return int(QDialog::Accepted);
    });
    RespostasMensagem respostas;
    cancelaNaGrade(j, 1);

    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Deseja cancelar esse produto?"));
    EXPECT_EQ(tituloLiberacao, QStringLiteral("Cancelamento de produto")) << tituloLiberacao.toStdString();
    EXPECT_EQ(linhasGravadas(), QStringList{"1|10"});
    EXPECT_EQ(celula(j, 1, ColSgDados::Situacao), SituacaoItem::Cancelado);
    const QStringList log = estornos();
    // The fixed text before the name takes 39 characters, which leaves room for 11 of the 12
    // letters of REFRIGERANTE.
    ASSERT_EQ(log.size(), 1);
    // the description column keeps 50 characters
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Estorno de produto do pedido. Produto: REFRIGERANT|")))
        << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("|16|124")) || log[0].endsWith(QStringLiteral("|16|000124")));
    // the total recalculated without the line: 20,00 and the fee
    EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento"), QStringList{"23"});

    // cancelled already: nothing is asked, nothing changes
    respostas.exibidas.clear();
    // The row stays on the grid after its cancellation, so a second double click can reach it and
    // must not write a second audit row.
    cancelaNaGrade(j, 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(estornos().size(), 1);
}

TEST_F(BdFrmPedidosItemCancela, SupervisorRecusaNadaMuda)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    Dialogos::instalaRespondedor([](QDialog*) { return int(QDialog::Rejected); });
    RespostasMensagem respostas;
    cancelaNaGrade(j, 1);
    EXPECT_EQ(linhasGravadas(), (QStringList{"1|10", "2|11"}));
    EXPECT_TRUE(celula(j, 1, ColSgDados::Situacao).isEmpty());
}

// The audit row refused: the line stays stored and on screen as it was.
TEST_F(BdFrmPedidosItemCancela, FalhaNoCancelamentoNaoDeixaMeioFeito)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    concede("861", Permissoes::Visualizar);
    // The trigger makes the audit insert fail inside the cancellation. SQLite raises the error
    // from the trigger body, while PostgreSQL needs a trigger function created first.
    if (motor() == Motor::SQLite) {
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_log BEFORE INSERT ON LogEventos BEGIN "
                                     "SELECT RAISE(ABORT, 'log recusado pelo teste'); END"));
    } else {
        executa(db(), QStringLiteral("CREATE FUNCTION recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "RAISE EXCEPTION 'log recusado pelo teste'; END $$"));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_log BEFORE INSERT ON LogEventos FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_log()"));
    }
    RespostasMensagem respostas;
    cancelaNaGrade(j, 1);
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("log recusado pelo teste")));
    EXPECT_EQ(linhasGravadas(), (QStringList{"1|10", "2|11"}));
    // Still 34, not 23: the line's removal and the new total are undone together with the refused
    // audit row.
    EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento"), QStringList{"34"});
    EXPECT_TRUE(celula(j, 1, ColSgDados::Situacao).isEmpty());
}

TEST_F(BdFrmPedidosItemCancela, SomenteQuemLancouCancela)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    concede("861", Permissoes::Visualizar);
    liga("SomenteAlterarPedidoQuemLancou");
    // The user changes after the lines are entered, so the person cancelling differs from the one
    // who entered them.
    gCodigoUsuario = QStringLiteral("2");
    RespostasMensagem respostas;
    cancelaNaGrade(j, 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Somente quem lançou poderá alterar o pedido!"));
    EXPECT_EQ(linhasGravadas(), (QStringList{"1|10", "2|11"}));
    EXPECT_TRUE(estornos().isEmpty());
}

// A line priced 0 (a weighed item not yet weighed): "Alterar" weighs it.
TEST_F(BdFrmPedidosItemCancela, LinhaSemPrecoPesadaEmAlterar)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    produtoNaLinha(j, 10, "1");
    j->EdtPreco->setText(QStringLiteral("0,00"));
    {
        RespostasMensagem semPerguntas;
        j->InsereItemPedido();
    }
    ASSERT_EQ(celula(j, 0, ColSgDados::VlUnit), QStringLiteral("0,00"));
    QStringList botoes;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        if (auto* caixa = dynamic_cast<QMessageBox*>(d)) {
            for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
            // No is the button renamed "Alterar": this answer leads on to the weight dialog
            // instead of the cancellation.
            return int(QMessageBox::No);
        }
        if (auto* peso = dynamic_cast<QInputDialog*>(d)) {
            EXPECT_EQ(peso->windowTitle(), QStringLiteral("Insira o peso do item"));
            peso->setTextValue(QStringLiteral("1,5"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    RespostasMensagem respostas;
    cancelaNaGrade(j, 0);

    // Sorted so the check does not depend on the order in which the box returns its buttons.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"Alterar", "Excluir"}));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // The weight replaces the quantity 1 and the zero price gives way to the product's 10,00, so
    // the line and the items' total become 1,5 x 10,00 = 15,00.
    EXPECT_EQ(linhas("SELECT nrQtd, vlDesconto FROM IteOrcamento"), QStringList{"1.5|10"});
    EXPECT_EQ(celula(j, 0, ColSgDados::Qtd), QStringLiteral("1,5"));
    EXPECT_EQ(celula(j, 0, ColSgDados::VlUnit), QStringLiteral("10,00"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Total), QStringLiteral("15,00"));
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("15,00"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
}

// Closing the two-button box cancels, as "Excluir" would.
TEST_F(BdFrmPedidosItemCancela, CaixaFechadaCancelaComoExcluir)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    concede("861", Permissoes::Visualizar);
    clienteDeEntrega(j);
    produtoNaLinha(j, 10, "1");
    j->EdtPreco->setText(QStringLiteral("0,00"));
    RespostasMensagem respostas;
    j->InsereItemPedido();
    // -1 matches neither Yes nor No, which is how a box closed without a choice is played here.
    // Installed after the line is saved, it answers just the double click.
    Dialogos::instalaRespondedor([](QDialog*) { return -1; });
    cancelaNaGrade(j, 0);
    EXPECT_TRUE(linhasGravadas().isEmpty());
    EXPECT_EQ(celula(j, 0, ColSgDados::Situacao), SituacaoItem::Cancelado);
}

TEST_F(BdFrmPedidosItemCancela, MensagemComBotoesDevolveOResultadoDoBotao)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // NoButton plays the box closed without a choice; the method must then give 2, which a caller
    // can tell apart from the results for Yes and No.
    const struct {
        QMessageBox::StandardButton resposta;
        int resultado;
    } casos[] = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::NoButton, 2}};
    for (const auto& c : casos) {
        Dialogos::instalaRespondedor([&](QDialog*) { return int(c.resposta); });
        EXPECT_EQ(j->MensagemComBotoes(QStringLiteral("Qual operação deseja realizar?"), QStringLiteral("Confirmação"),
                                       0, 6, QMessageBox::Yes | QMessageBox::No, Mensagem::Icone::Pergunta),
                  c.resultado);
    }
}

// One line loaded, two entered since: the two entered are cancelled.
TEST_F(BdFrmPedidosItemCancela, CancelarLancamentoDesfazSoAsLinhasNovas)
{
    TFrmPedidos* j = pizzaERefrigerante();
    ASSERT_TRUE(j);
    {
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
    }
    j->SgDados->setItem(0, ColSgDados::Impresso, new QTableWidgetItem(QString()));  // as loaded
    RespostasMensagem respostas;
    j->BtnCancelarClick();

    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.exibidas[0].texto, QStringLiteral("Deseja cancelar este lançamento?"));
    EXPECT_EQ(linhasGravadas(), QStringList{"1|10"});
    // The whole entry is logged as one click; the two removed lines write no "Estorno" rows of
    // their own.
    EXPECT_EQ(linhas("SELECT dsEvento FROM LogEventos"),
              QStringList{"Clicou em cancelar na tela de venda. Comanda: . PC"});
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
    EXPECT_TRUE(j->EdtNome->text().isEmpty());
}

}  // namespace

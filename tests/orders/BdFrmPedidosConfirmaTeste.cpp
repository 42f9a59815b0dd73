// Confirming an order from the order window: a new delivery order with its
// header, audit row, tickets and the window made ready for the next; a
// counter order confirmed again as an alteration; the checks that write
// nothing; who may alter; and a failure inside the transaction after the
// counter customer's rows were rewritten.
#include "ConfirmaPedidoBanco.h"
#include "orders/CodigosPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Adds nothing to the base fixture. Lines entered in the window are saved at once under an order
// with dsFlag X, and a confirmation turns it to C, so the tests read that flag to tell whether a
// confirmation was committed.
class BdFrmPedidosConfirma : public ConfirmaPedidoBanco {};

TEST_F(BdFrmPedidosConfirma, EntregaNovaConfirmadaImpressaEJanelaProntaParaOutro)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeEntrega(j);
    ASSERT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    ASSERT_EQ(j->EdtTotal->text(), QStringLiteral("34,00"));
    produtosNasImpressoras();
    // Created after the order is typed, so the single box counted below belongs to the
    // confirmation alone.
    RespostasMensagem respostas;
    confirma(j);

    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(mostrou(respostas, QStringLiteral("Informação"), QStringLiteral("Pedido efetuado com sucesso!")));
    // progress untouched but for the delivery flag and the workstation's time
    EXPECT_EQ(cabecalho(), QStringList{"124|C|N|NULL|34|2025-04-05 19:25:00|A|S|2025-04-05 19:25:00"});
    // The inner join gives a row only if the order points to a customer named JOANA, so an order
    // saved without its customer fails here too.
    EXPECT_EQ(linhas("SELECT O.nrDesconto, O.tipoPedido FROM Orcamento O "
                     "JOIN Pessoa P ON P.cdPessoa = O.cdCliente AND P.nmPessoa = 'JOANA'"),
              QStringList{"0|D"});
    // the document is cut to the 12 characters the audit trail keeps
    EXPECT_EQ(eventos(), QStringList{"Inclusão de pedido delivery|16|Vesk Vizeruv|000124|34|1"});
    // The bar and kitchen tickets come out before the receipt, and both lines are then marked as
    // printed.
    EXPECT_EQ(scriptsImpressos(3), (QStringList{"Print_BAR.bat", "Print_COZINHA.bat", "Print.bat"}));
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|1"}));

    // The window goes back to a new order and already shows the next number, 000125, with no
    // customer, lines or total left from 000124.
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000125"));
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
    EXPECT_EQ(j->EdtTotal->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(j->BtnConfirmar->isEnabled());
}

TEST_F(BdFrmPedidosConfirma, VendaBalcaoDeEntregaFicaSemEntregaNaResidencia)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeEntrega(j);
    // The same delivery order as above, with only this box ticked: dsEntregaResidencia becomes N
    // where the first test gets S, and the status stays A.
    j->CbxBalcao->setChecked(true);
    RespostasMensagem respostas;
    confirma(j);
    EXPECT_EQ(linhas("SELECT dsStatus, dsEntregaResidencia FROM AndamentoPedido"), QStringList{"A|N"});
}

TEST_F(BdFrmPedidosConfirma, BalcaoConfirmadoDeNovoEhAlteracao)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    // Lets events queued by the option change run before the counter fields are filled in.
    QCoreApplication::processEvents();
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
    {
        RespostasMensagem semCaixas;
        entraLinhas(j, {{10, "1"}});
    }
    // Read before confirming, because the confirmation clears the window and the code is needed to
    // load the same customer again.
    const QString cliente = j->EdtCdClienteBalcao->text();
    ASSERT_FALSE(cliente.isEmpty());
    RespostasMensagem respostas;
    confirma(j);
    // The window must have gone back to a new order first; otherwise the second confirmation would
    // not prove that a loaded order is seen as an alteration.
    ASSERT_TRUE(j->RbNovo->isChecked());

    // loaded again, as the open counter orders window leaves it
    j->RbAlterar->setChecked(true);
    j->EdtLancamento->setText(QStringLiteral("000124"));
    j->EdtCdClienteBalcao->setText(cliente);
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
    // The fields are set one by one in place of the loading window, the total included, as the
    // second audit row is expected to carry 10 as well.
    j->EdtTotal->setText(QStringLiteral("10,00"));
    confirma(j);

    // Both rows have the same number and value and differ in the verb alone, which follows from
    // RbAlterar and not from a new order.
    EXPECT_EQ(eventos(), (QStringList{"Inclusão de pedido balcão|16|Vesk Vizeruv|000124|10|1",
                                      "Alteração de pedido balcão|16|Vesk Vizeruv|000124|10|1"}));
    // A single row shows that the second confirmation updated order 124 instead of adding another,
    // with the customer code unchanged.
    EXPECT_EQ(linhas("SELECT dsFlag, tipoPedido, cdCliente, dsSolicitante FROM Orcamento"),
              QStringList{"C|B|" + cliente + "|PEDRO"});
    EXPECT_EQ(linhas("SELECT dsStatus, dsEntregaResidencia FROM AndamentoPedido"), QStringList{"A|N"});
}

// One refused confirmation. The defaults describe the common case, a saved line and a window left
// as it was, so a case names the last fields only when it departs from that.
struct CasoSemConfirmar {
    const char* nome;
    int opcao;
    // Runs once the line is saved, so it takes a field away from an order that already exists in
    // the database with dsFlag X.
    std::function<void(TFrmPedidos*)> prepara;  // after the order's lines
    const char* mensagem;                       // nullptr: nothing is said
    const char* foco = nullptr;  // nullptr: not checked
    bool comLinha = true;
    bool telaLimpa = false;  // the window was cleared, its saved line with it
};

TEST_F(BdFrmPedidosConfirma, VerificacoesNaoGravamNada)
{
    const CasoSemConfirmar casos[] = {
        {"entrega sem telefone", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtTelefone->clear(); },
         "Digite o telefone do cliente.", "EdtTelefone"},
        {"entrega sem nome", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtNome->clear(); },
         "Digite o nome do cliente.", "EdtNome"},
        {"entrega sem bairro", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtCdBairro->clear(); },
         "Selecione o bairro do cliente.", "CbxBairro"},
        // the number field is disabled in this state: the focus cannot go there
        {"alteração sem número", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtLancamento->clear(); },
         "Busque um pedido apertando (*) ou realize um novo pedido!"},
        {"balcão sem cliente", TFrmPedidos::OpcaoBalcao, [](TFrmPedidos* j) { j->EdtCdClienteBalcao->clear(); },
         nullptr},
        // emptying the table code clears the window, as for another table;
        // the line already saved stays unconfirmed
        {"mesa sem cliente e sem mesa", TFrmPedidos::OpcaoMesa,
         [](TFrmPedidos* j) {
             j->EdtCdCliente->clear();
             j->EdtCdMesa->clear();
         },
         nullptr, nullptr, true, true},
        // a new order with its customer typed but no line saved
        {"nenhuma linha gravada", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos*) {}, nullptr, nullptr, false},
    };
    // Each case gets a window of its own, closed and released at the end, but the database is not
    // emptied between cases.
    for (const CasoSemConfirmar& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        j->RgOpcao->botao(c.opcao)->click();
        QCoreApplication::processEvents();
        // Customer, table and requester are filled in for every case, whatever its option, so the
        // field that prepara empties is the one thing lacking.
        clienteDeEntrega(j);
        j->EdtCdMesa->setText(QStringLiteral("4"));
        j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
        if (c.comLinha) {
            RespostasMensagem semCaixas;
            entraLinhas(j, {{10, "1"}});
        }
        c.prepara(j);
        // Created after prepara, so a box raised by emptying a field is not taken for the
        // confirmation's answer.
        RespostasMensagem respostas;
        confirma(j);

        if (c.mensagem) {
            ASSERT_EQ(respostas.exibidas.size(), 1);
            EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
            EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem));
            if (c.foco) {
                // Stops the case when nothing has the focus, since the next line dereferences the
                // widget.
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
            }
        } else {
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        }
        // Unconfirmed orders of earlier cases are still in the table, so the count leaves out
        // dsFlag X instead of expecting no orders at all.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE dsFlag <> 'X'")).toInt(), 0);
        EXPECT_TRUE(eventos().isEmpty());
        EXPECT_TRUE(impressoras->impressoes().isEmpty());
        // The line is still on screen only if one was entered and the window was not cleared; in
        // the other cases the first cell is empty.
        EXPECT_EQ(celula(j, 0, ColSgDados::Codigo),
                  c.comLinha && !c.telaLimpa ? QStringLiteral("10") : QString());
        if (c.telaLimpa) {
            EXPECT_TRUE(j->EdtLancamento->text().isEmpty());
            // The table number picks this case's order out of those the earlier cases left: the
            // window forgot it, but its line remains saved.
            EXPECT_EQ(linhas("SELECT O.dsFlag, I.cdProduto FROM Orcamento O "
                             "JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento WHERE O.cdMesa = 4"),
                      QStringList{"X|10"});
        }
        moldura(j)->close();
        liberaFechadas();
    }
}

TEST_F(BdFrmPedidosConfirma, SomenteQuemLancouConfirmaBalcao)
{
    liga("SomenteAlterarPedidoQuemLancou");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    QCoreApplication::processEvents();
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
    {
        RespostasMensagem semCaixas;
        entraLinhas(j, {{10, "1"}});
    }
    // Makes another person the one who launched the order, after its line was saved, so the
    // restriction switched on above applies.
    sql("UPDATE Orcamento SET cdPessoa = 2");
    // Taken after the line was entered and before the name changes, so a customer saved too early
    // would show up as PEDRO PAULO in the later comparison.
    const QStringList pessoas = linhas("SELECT cdPessoa, nmPessoa FROM Pessoa ORDER BY cdPessoa");
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO PAULO"));
    RespostasMensagem respostas;
    confirma(j);

    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Somente quem lançou poderá alterar o pedido!"));
    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento"), QStringList{"X"});
    EXPECT_TRUE(eventos().isEmpty());
    // the counter customer is saved with the order, so not at all
    EXPECT_EQ(linhas("SELECT cdPessoa, nmPessoa FROM Pessoa ORDER BY cdPessoa"), pessoas);
}

TEST_F(BdFrmPedidosConfirma, SomenteQuemLancouNaEntregaDependeDoCampoDaTaxa)
{
    liga("SomenteAlterarPedidoQuemLancou");
    // The locked pass runs first and is refused; the editable pass is accepted although the order
    // belongs to someone else there too.
    for (const bool taxaEditavel : {false, true}) {
        SCOPED_TRACE(taxaEditavel ? "taxa editável" : "taxa travada");
        // The permission has to be set before the window is created, since it decides whether the
        // fee field is enabled; the assertion below confirms that it took effect.
        if (taxaEditavel) concede("851", Permissoes::Visualizar);
        else retira("851", Permissoes::Visualizar);
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        ASSERT_EQ(j->EdtVlEntrega->isEnabled(), taxaEditavel);
        pedidoDeEntrega(j);
        // The first pass leaves its order behind, so the second has another number and the flag
        // must be looked up by it.
        const QString nr = j->EdtLancamento->text();
        sql("UPDATE Orcamento SET cdPessoa = 2");
        // The new name traces the customer's save: one JOANA MARIA after the refused pass, so the
        // refusal did not undo it, and two after the accepted one.
        j->EdtNome->setText(QStringLiteral("JOANA MARIA"));
        RespostasMensagem respostas;
        confirma(j);

        const QString flag = escalar(QStringLiteral("SELECT dsFlag FROM Orcamento WHERE nrOrcamento = %1")
                                         .arg(nr.toInt()))
                                 .toString();
        if (taxaEditavel) {
            EXPECT_TRUE(mostrou(respostas, QStringLiteral("Informação"), QStringLiteral("Pedido efetuado com sucesso!")));
            EXPECT_EQ(flag, QStringLiteral("C"));
        } else {
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Somente quem lançou poderá alterar o pedido!"));
            EXPECT_EQ(flag, QStringLiteral("X"));
            // Holds because the refused pass comes first; once the accepted pass has run, the log
            // has a row.
            EXPECT_TRUE(eventos().isEmpty());
        }
        // the delivery customer's registration is committed on its own first
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'JOANA MARIA'")).toInt(),
                  taxaEditavel ? 2 : 1);
        moldura(j)->close();
        liberaFechadas();
    }
}

TEST_F(BdFrmPedidosConfirma, FalhaDepoisDoClienteDeBalcaoDesfazTudo)
{
    // The customer is registered beforehand as a person with a CPF, so the confirmation has
    // existing rows to rewrite and the rollback has something to restore.
    cliente({30, "PEDRO", "1133330000", 5, true, "F", "52998224725"});
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    QCoreApplication::processEvents();
    j->EdtCdClienteBalcao->setText(QStringLiteral("30"));
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
    j->EdtCPFCNPJ->setText(QStringLiteral("52998224725"));
    {
        RespostasMensagem semCaixas;
        entraLinhas(j, {{10, "1"}});
    }
    // Name, Existir, CPF and the number of P_Juridica rows are read as one line; the left join
    // keeps that line even if the P_Fisica row is gone, so such a loss would show as a difference.
    const char* const pessoa = "SELECT P.nmPessoa, P.Existir, F.dsCpf, "
                               "(SELECT COUNT(*) FROM P_Juridica J WHERE J.cdPessoa = P.cdPessoa) "
                               "FROM Pessoa P LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 30";
    const QStringList antes = linhas(pessoa);
    ASSERT_EQ(antes, QStringList{"PEDRO|F|52998224725|0"});
    // name and document changed on screen; the audit row, written after the
    // customer's rows, fails
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO HENRIQUE"));
    // Going from an 11-digit CPF to a 14-digit CNPJ changes the kind of document, which is why the
    // query looks at both P_Fisica and P_Juridica.
    j->EdtCPFCNPJ->setText(QStringLiteral("11222333000181"));
    recusaInsercao("LogEventos");
    RespostasMensagem respostas;
    confirma(j);

    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(QStringLiteral("Erro ao salvar este Pedido!\nMotivo: ")));
    // The text comes from the refused insert, which proves that the confirmation got as far as the
    // audit row and did not stop at an earlier check.
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("recusado pelo teste")));
    // The customer's rows are back as they were, so for a counter order they share the order's
    // transaction, unlike the delivery customer's.
    EXPECT_EQ(linhas(pessoa), antes);
    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento"), QStringList{"X"});
    EXPECT_TRUE(impressoras->impressoes().isEmpty());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    // The screen keeps what was typed, not what the database went back to, so the operator can
    // confirm again without retyping.
    EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("PEDRO HENRIQUE"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Codigo), QStringLiteral("10"));
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_TRUE(j->BtnConfirmar->isEnabled());
}

}  // namespace

// A line's save from the order window: the first line that creates the
// order, the numbers the grid shows, the checks that write nothing, a save
// that fails inside its transaction and a second workstation taking the
// previewed number.
#include "ItemPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/CodigosPedido.h"
#include "orders/NegOrcamentoDelivery.h"
#include "platform/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Saves lines from the order window and compares the stored rows, the order counter and what the
// window shows afterwards. enterNaQuantidade goes through the quantity field's checks first, while
// InsereItemPedido is called directly to reach the save without them. The counter starts at 123,
// so the window previews 000124, and storing a new order moves the counter on. A refused or failed
// save has to leave the database, the grid and the window's mode as they were, with RbNovo still
// checked; a good first line switches to RbAlterar.
class BdFrmPedidosItemSalva : public ItemPedidoBanco {};

// One press of Enter must write the order, its memo, its progress row and its first line, and
// advance the counter from 123 to 124.
TEST_F(BdFrmPedidosItemSalva, PrimeiraLinhaDeEntregaCriaOPedidoNumaTransacao)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    clienteDeEntrega(j);
    j->EdtObs->setText(QStringLiteral("SEM CEBOLA"));
    j->EdtDescontoReal->setText(QStringLiteral("2,00"));
    produtoNaLinha(j, 10, "2");
    RespostasMensagem respostas;
    enterNaQuantidade(j);

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhas("SELECT nrOrcamento, dsFlag, nrOrcamentoDia, hrHora, tipoPedido, dsImpresso, dsEmUso "
                     "FROM Orcamento"),
              QStringList{"124|X|1|2025-04-05 19:07:30|D|N|N"});
    EXPECT_EQ(linhas("SELECT nrOrcamento, dsMemo FROM MemoOrcamento"), QStringList{"124|SEM CEBOLA"});
    EXPECT_EQ(linhas("SELECT nrOrcamento, dsStatus, dsEntregaResidencia, dtDataPedido FROM AndamentoPedido"),
              QStringList{"124|A|S|2025-04-05 19:07:30"});
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, nrQtd, vlDesconto FROM IteOrcamento"), QStringList{"1|10|2|10"});
    EXPECT_EQ(sequencial(), 124);
    EXPECT_TRUE(j->RbAlterar->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    // The discount is emptied after the save so it does not carry over to the next line.
    EXPECT_EQ(j->EdtDescontoReal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
    EXPECT_EQ(celula(j, 0, ColSgDados::Codigo), QStringLiteral("10"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Total), QStringLiteral("20,00"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Sequencia), QStringLiteral("1"));
    // "T" marks a line saved from this window; cancelling the entry later relies on it to tell new
    // lines from loaded ones.
    EXPECT_EQ(celula(j, 0, ColSgDados::Impresso), QStringLiteral("T"));
    // One row for the saved line and one blank row for the next.
    EXPECT_EQ(j->SgDados->rowCount(), 2);
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1"));
    // the customer was registered with the order
    EXPECT_EQ(escalar(QStringLiteral("SELECT cdCliente FROM Orcamento")).toString(), j->EdtCdPessoa->text());
}

// The service is a stored line of its own that the grid does not count, so the grid's sequence has
// to come from the database and not from the row's position.
TEST_F(BdFrmPedidosItemSalva, MesaComServicoNumeraAsLinhasComoOBancoGuardou)
{
    sql("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, vlPreco, impressoraComanda) "
        "VALUES (900, 'TAXA DE SERVICO', 'S', 0, 'N')");
    sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (4, 'SALAO', 0)");
    // The service is switched on both in the table and in the globals, so the two agree whichever
    // one is read.
    sql("UPDATE Configuracao SET CobrarServico = 1, cdServico = 900");
    gCobrarServico = true;
    gCdServico = 900;
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoMesa)->click();
    QCoreApplication::processEvents();
    j->EdtCdMesa->setText(QStringLiteral("4"));
    RespostasMensagem respostas;
    produtoNaLinha(j, 10, "1");
    j->InsereItemPedido();
    produtoNaLinha(j, 11, "1");
    j->InsereItemPedido();

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // The drink is stored as 3 and not 2, and a single service line remains, after it, as 4. Grid
    // row 1 must then show 3, the number by which a later cancellation would find the line.
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento ORDER BY cdIteLcto"),
              (QStringList{"1|10", "3|11", "4|900"}));
    EXPECT_EQ(celula(j, 0, ColSgDados::Sequencia), QStringLiteral("1"));
    EXPECT_EQ(celula(j, 1, ColSgDados::Sequencia), QStringLiteral("3"));
    EXPECT_EQ(j->sequenciaItemPai, 3);
    EXPECT_EQ(linhas("SELECT tipoPedido, cdMesa, dsStatus FROM Orcamento O "
                     "JOIN AndamentoPedido A ON A.nrOrcamento = O.nrOrcamento"),
              QStringList{"M|4|E"});
}

// Number 2 ends up on two grid rows, the cancelled drink and the pizza added after it. The side
// item must go under the pizza, so the cancelled row has to be passed over when its parent is
// looked for.
TEST_F(BdFrmPedidosItemSalva, DepoisDeUmaUltimaLinhaCanceladaAcompanhamentoAbaixoDaNova)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    RespostasMensagem respostas;
    produtoNaLinha(j, 10, "1");
    j->InsereItemPedido();
    produtoNaLinha(j, 11, "1");
    j->InsereItemPedido();
    // line 2 cancelled as the grid's cancellation leaves it
    {
        Transacao t(db());
        TNegOrcamentoDelivery::CancelaIteOrcamento(QStringLiteral("000124"), 11, 2);
        t.commit();
    }
    j->SgDados->setItem(1, ColSgDados::Situacao, new QTableWidgetItem(SituacaoItem::Cancelado));
    produtoNaLinha(j, 10, "1");
    j->InsereItemPedido();
    ASSERT_EQ(celula(j, 2, ColSgDados::Sequencia), QStringLiteral("2"));

    produtoNaLinha(j, 11, "1");
    j->tipoItem = QStringLiteral("acompanhamento");
    j->InsereItemPedido();

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(celula(j, 1, ColSgDados::Situacao), SituacaoItem::Cancelado);
    EXPECT_EQ(celula(j, 2, ColSgDados::Codigo), QStringLiteral("10"));
    EXPECT_EQ(celula(j, 3, ColSgDados::ProdutoAcomp), QStringLiteral("11"));
    EXPECT_EQ(celula(j, 3, ColSgDados::ProdutoPai), QStringLiteral("10"));
    EXPECT_EQ(celula(j, 3, ColSgDados::Sequencia), QStringLiteral("2"));
    EXPECT_EQ(j->SgDados->rowCount(), 5);
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, cdProdAcomp, nrQtd FROM IteAcompanhamento"),
              QStringList{"2|10|11|1"});
}

// How each refusal is reached.
enum class CaminhoItem { EnterNaQuantidade, EnterNoPreco, Direto };

// prepara spoils one field or setting of a line that could otherwise be saved, so mensagem can be
// traced to that one cause. It runs last, so that filling in the customer and the product cannot
// overwrite its change.
struct CasoRecusaItem {
    const char* nome;
    int opcao;
    std::function<void(TFrmPedidos*)> prepara;  // after the customer and the product
    CaminhoItem caminho;
    const char* mensagem;
};

TEST_F(BdFrmPedidosItemSalva, RecusasNaoGravamNemMexemNaGrade)
{
    sql("INSERT INTO Mesa (cdMesa, dsMesa, EmUso) VALUES (4, 'SALAO', 0)");
    const auto qtd = [](const char* q) { return [q](TFrmPedidos* j) { j->EdtQtd->setText(QString::fromLatin1(q)); }; };
    // The same quantity gets different messages by path: a 0 gives "Digite a quantidade!" on Enter
    // but "Digite uma quantidade maior que zero!" when the save is called directly.
    const CasoRecusaItem casos[] = {
        {"quantidade zero", TFrmPedidos::OpcaoDelivery, qtd("0"), CaminhoItem::EnterNaQuantidade,
         "Digite a quantidade!"},
        {"quantidade zero no preço livre", TFrmPedidos::OpcaoDelivery, qtd("0"), CaminhoItem::EnterNoPreco,
         "Digite a quantidade!"},
        {"quantidade negativa", TFrmPedidos::OpcaoDelivery, qtd("-1"), CaminhoItem::EnterNaQuantidade,
         "Digite uma quantidade maior que zero!"},
        {"zero direto", TFrmPedidos::OpcaoDelivery, qtd("0"), CaminhoItem::Direto,
         "Digite uma quantidade maior que zero!"},
        {"mesa sem número", TFrmPedidos::OpcaoMesa, [](TFrmPedidos* j) { j->EdtCdMesa->clear(); },
         CaminhoItem::Direto, "Selecione a mesa!"},
        {"comanda sem número", TFrmPedidos::OpcaoMesa, [](TFrmPedidos*) { gUsaComanda = true; }, CaminhoItem::Direto,
         "Digite o número da comanda!"},
        {"balcão sem nome", TFrmPedidos::OpcaoBalcao, [](TFrmPedidos* j) { j->EdtNomeSolicitante->clear(); },
         CaminhoItem::Direto, "Digite o nome do cliente!"},
        {"balcão com CPF errado", TFrmPedidos::OpcaoBalcao,
         [](TFrmPedidos* j) { j->EdtCPFCNPJ->setText(QStringLiteral("12345678900")); }, CaminhoItem::Direto,
         "CPF invalido! Redigite ou deixe em branco."},
        {"entrega sem telefone", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtTelefone->clear(); },
         CaminhoItem::Direto, "Digite o telefone do cliente!"},
        {"entrega com CPF errado", TFrmPedidos::OpcaoDelivery,
         [](TFrmPedidos* j) { j->EdtCPFDelivery->setText(QStringLiteral("123.456.789-00")); }, CaminhoItem::Direto,
         "CPF invalido redigite ou deixe em branco!"},
        {"entrega sem bairro", TFrmPedidos::OpcaoDelivery, [](TFrmPedidos* j) { j->EdtCdBairro->clear(); },
         CaminhoItem::Direto, "Selecione o bairro do cliente!"},
        {"entrega confirmada sem taxa", TFrmPedidos::OpcaoDelivery,
         [this](TFrmPedidos* j) {
             // The zero fee is refused with PerguntarSeEntregaBalcao on and CbxBalcao hidden; the
             // loop switches the setting off again at the start of a case.
             liga("PerguntarSeEntregaBalcao");
             j->CbxBalcao->hide();
             j->EdtVlEntrega->setText(QStringLiteral("0,00"));
         },
         CaminhoItem::Direto, "Selecione o bairro do cliente novamente pois a taxa de entrega não pode ser R$ 0,00!"},
    };
    for (const CasoRecusaItem& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cases change these globals and settings, so they are put back before the next window
        // opens.
        gUsaComanda = false;
        liga("PerguntarSeEntregaBalcao", false);
        // This value makes the price field editable, which the path through Enter on the price
        // needs. It is set before the window is created.
        gFlagEmpresa = c.caminho == CaminhoItem::EnterNoPreco ? QStringLiteral("BOLVERANTE") : QString();
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        j->RgOpcao->botao(c.opcao)->click();
        QCoreApplication::processEvents();
        // The fields for delivery, table and counter are filled in whatever the mode, so that the
        // case's own change is what causes the refusal.
        clienteDeEntrega(j);
        j->EdtCdMesa->setText(QStringLiteral("4"));
        j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO"));
        produtoNaLinha(j, 10, "2");
        c.prepara(j);
        RespostasMensagem respostas;
        switch (c.caminho) {
        case CaminhoItem::EnterNaQuantidade: enterNaQuantidade(j); break;
        case CaminhoItem::EnterNoPreco:
            entraEm(j->EdtPreco);
            QTest::keyClick(j->EdtPreco, Qt::Key_Return);
            break;
        case CaminhoItem::Direto: j->InsereItemPedido(); break;
        }
        EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(pedidos(), 0);
        EXPECT_EQ(sequencial(), 123);
        EXPECT_EQ(j->SgDados->rowCount(), 1);
        EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
        EXPECT_TRUE(j->RbNovo->isChecked());
        // A negative quantity confirmed with Enter is also reset to 0,00 in the field.
        if (QByteArray(c.nome) == "quantidade negativa") {
            EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("0,00"));
        }
        moldura(j)->close();
        liberaFechadas();
    }
    // Globals outlive the test, so later tests would see the last case's values.
    gFlagEmpresa = QString();
    gUsaComanda = false;
}

// The edge case the window keeps: the save itself takes a negative quantity.
TEST_F(BdFrmPedidosItemSalva, QuantidadeNegativaDiretaGrava)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    produtoNaLinha(j, 10, "-1");
    RespostasMensagem respostas;
    // The same -1 is refused on Enter in the quantity field; the direct call skips that check and
    // stores it.
    j->InsereItemPedido();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhas("SELECT cdIteLcto, nrQtd FROM IteOrcamento"), QStringList{"1|-1"});
}

// The line's insert fails through a trigger, so whatever else the save wrote has to be rolled back
// with it: the order, its memo, its progress row and the counter.
TEST_F(BdFrmPedidosItemSalva, FalhaNaTransacaoDeixaTudoComoAntes)
{
    // DDL runs as text: PostgreSQL prepares none
    if (motor() == Motor::SQLite) {
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_linha BEFORE INSERT ON IteOrcamento BEGIN "
                                     "SELECT RAISE(ABORT, 'linha recusada pelo teste'); END"));
    } else {
        executa(db(), QStringLiteral("CREATE FUNCTION recusa_linha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "RAISE EXCEPTION 'linha recusada pelo teste'; END $$"));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_linha BEFORE INSERT ON IteOrcamento FOR EACH ROW "
                                     "EXECUTE FUNCTION recusa_linha()"));
    }
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    produtoNaLinha(j, 10, "2");
    RespostasMensagem respostas;
    enterNaQuantidade(j);

    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.ultimoTexto().startsWith(
        QStringLiteral("Erro ao salvar este produto no banco de dados!\nMotivo: ")));
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("linha recusada pelo teste")));
    // The counter is back at 123, which shows that taking the number belongs to the same
    // transaction; otherwise 124 would be lost.
    EXPECT_EQ(sequencial(), 123);
    EXPECT_EQ(pedidos(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM AndamentoPedido")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento")).toInt(), 0);
    EXPECT_EQ(j->SgDados->rowCount(), 1);
    EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
    EXPECT_TRUE(j->RbNovo->isChecked());
    // The preview and the typed line stay, so the attendant can try again without typing.
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("10"));
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("2"));
}

// The counter's new customer is registered inside the line's transaction:
// undone with it, its code is shown only once the line is committed.
TEST_F(BdFrmPedidosItemSalva, ClienteDoBalcaoMostradoDepoisDoCommit)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    QCoreApplication::processEvents();
    produtoNaLinha(j, 10, "1");
    j->EdtNomeSolicitante->setText(QStringLiteral("PEDRO BALCAO"));
    j->EdtCdClienteBalcao->clear();
    const auto pedro = [this] {
        return escalar(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE nmPessoa = 'PEDRO BALCAO'"));
    };
    recusaInsercao("IteOrcamento");
    {
        RespostasMensagem respostas;
        enterNaQuantidade(j);
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    }
    EXPECT_FALSE(pedro().isValid());
    // A code shown here would name a customer that the rollback has removed, and the next save
    // could refer to it.
    EXPECT_TRUE(j->EdtCdClienteBalcao->text().isEmpty());
    EXPECT_EQ(pedidos(), 0);

    aceitaInsercao("IteOrcamento");
    RespostasMensagem respostas;
    enterNaQuantidade(j);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    const QVariant codigo = pedro();
    ASSERT_TRUE(codigo.isValid());
    EXPECT_EQ(j->EdtCdClienteBalcao->text(), codigo.toString());
    EXPECT_EQ(escalar(QStringLiteral("SELECT cdCliente FROM Orcamento")).toString(), codigo.toString());
}

// Another workstation took the previewed number meanwhile: this one takes the
// next and leaves the other's order alone.
TEST_F(BdFrmPedidosItemSalva, OutraEstacaoTomouONumeroPrevisto)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // 000124 is a preview; the number is taken from the counter when the first line is saved.
    ASSERT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    {
        Transacao t(outra);
        // The other station moves the counter from 123 to 124 and stores order 124 with it. Both
        // are committed before this window saves, so the save finds the number used.
        Consulta(outra).sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = nrPedidos + 1 WHERE cdCodigo = 1")).exec();
        Consulta(outra)
            .sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dsFlag, tipoPedido, cdCliente) "
                                "VALUES (124, 'X', 'B', 1)"))
            .exec();
        t.commit();
    }
    clienteDeEntrega(j);
    produtoNaLinha(j, 10, "1");
    RespostasMensagem respostas;
    j->InsereItemPedido();

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000125"));
    EXPECT_EQ(sequencial(), 125);
    // Type B is the other station's order, untouched; type D is this window's delivery, stored as
    // 125.
    EXPECT_EQ(linhas("SELECT nrOrcamento, tipoPedido FROM Orcamento ORDER BY nrOrcamento"),
              (QStringList{"124|B", "125|D"}));
    EXPECT_EQ(linhas("SELECT nrOrcamento, cdIteLcto FROM IteOrcamento"), QStringList{"125|1"});
}

}  // namespace

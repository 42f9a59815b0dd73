// Loading a stored delivery or counter order into the order window for
// alteration, and the last order of a customer as a new order's template.
#include "AlteracaoPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Stores orders in a test database, loads them through the order window and compares the widgets
// and grid rows with what was stored. The usual path is to insert rows with pedido, linha or
// pedidoCompleto, open a window with janelaAlteracao, call carrega and read the fields back.
// RespostasMensagem is created ahead of the load so that the messages raised meanwhile can be
// counted and read. Parameterized fixtures cover order variants and refused orders, while the last
// one reaches the same loading by typing a customer's phone on a new order. Global options are set
// before the window is opened.
class BdFrmPedidosBuscaDados : public AlteracaoPedidoBanco {
protected:
    // A grid row from the cells it holds; the others empty.
    static QString linhaGrade(const QMap<int, const char*>& celulas)
    {
        // Joins the columns from 0 to Situacao inclusive with bars, the form in which grade
        // returns a row. A column absent from the map becomes an empty cell, so an empty map gives
        // bars alone, which is how the blank last row is expected.
        QStringList c;
        for (int col = 0; col <= ColSgDados::Situacao; ++col) c << QString::fromUtf8(celulas.value(col, ""));
        return c.join(u'|');
    }
};

TEST_F(BdFrmPedidosBuscaDados, PedidoDeEntregaMostraCabecalhoValoresELinhasAtivas)
{
    pedidoCompleto();
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, 42);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();

    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000042"));
    EXPECT_EQ(j->CbxUsuario->currentText(), QStringLiteral("JOANA | 3"));
    EXPECT_EQ(j->lblFuncionario->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(j->EdtTelefone->text(), QStringLiteral("9912-3456"));  // the lowest phone code
    EXPECT_EQ(j->EdtCdPessoa->text(), QStringLiteral("50"));
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtEndereco->text(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(j->CbxBairro->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(j->EdtCPFDelivery->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(j->EdtTrocoPara->text(), QStringLiteral("50,00"));
    EXPECT_EQ(j->DtEntrega->date(), QDate(2025, 4, 6));
    EXPECT_EQ(j->EdtHora->text(), QStringLiteral("19:30"));
    EXPECT_EQ(j->CbxHoraEntrega->currentIndex(), 0);
    EXPECT_TRUE(j->CbxEntregaFutura->isChecked());
    EXPECT_FALSE(j->CbxEnderecoEntrega->isChecked());
    EXPECT_FALSE(j->CbxBalcao->isChecked());
    EXPECT_EQ(j->EdtObs->text(), QStringLiteral("TOCAR A CAMPAINHA"));
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("000007"));
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("10,0000"));
    EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(j->CbxQuitado->isChecked());
    EXPECT_EQ(j->CbxFormaPgto->currentText(), QStringLiteral("VISA CREDITO"));
    EXPECT_EQ(j->entregaResidencia, QStringLiteral("S"));

    // Three stored lines and the blank row that ends the grid. The second row is a side item: it
    // has no code in column 0 and no amount in column 5, and shares the 1 in column 11 with the
    // pizza above it.
    const QStringList esperado{
        linhaGrade({{0, "10"}, {1, "PIZZA CALABRESA"}, {3, "2"}, {4, "10,00"}, {5, "20,00"}, {11, "1"}, {13, "1"},
                    {15, "SEM CEBOLA"}}),
        linhaGrade({{1, "REFRIGERANTE"}, {3, "1"}, {6, "10"}, {7, "11"}, {9, "2,00"}, {11, "1"}, {15, "GELADO"}}),
        linhaGrade({{0, "11"}, {1, "REFRIGERANTE"}, {2, "GRANDE"}, {3, "1"}, {4, "11,00"}, {5, "11,00"}, {10, "2"},
                    {11, "2"}, {13, "1"}}),
        linhaGrade({})};
    EXPECT_EQ(grade(j), esperado);
    // The 10,0000 discount taken as a percentage of the items' total: 20,00 + 11,00 = 31,00, and
    // 10% of that is 3,10. The side item's 2,00 in column 9 does not enter the sum.
    EXPECT_EQ(j->EdtDescontoReal->text(), QStringLiteral("3,10"));
    // the totals follow the grid's lines
    EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("31,00"));
    // a side item goes under the last line loaded
    EXPECT_EQ(j->sequenciaItemPai, 2);
    // Product 11 is the code of the third row, the last one with content; the blank row after it
    // does not reset the parent.
    EXPECT_EQ(j->cdProdutoPai, 11);
}

struct CasoCarga {
    // Selects the extra checks in the test body and is also the case's name in the test report, so
    // it must be unique and made of letters, digits or underscores.
    const char* nome;
    AlteracaoPedidoBanco::Pedido pedido;
    // When true, the order's single line is stored with situation C, and the grid must come up
    // empty.
    bool linhasCanceladas;
};

class BdFrmPedidosBuscaDadosCasos : public BdFrmPedidosBuscaDados, public ::testing::WithParamInterface<CasoCarga> {};

TEST_P(BdFrmPedidosBuscaDadosCasos, Carrega)
{
    const CasoCarga& c = GetParam();
    pedido(c.pedido);
    linha(c.pedido.nr, 1, 10, 1, 10, c.linhasCanceladas ? "C" : "");
    // The window is opened in the mode that fits the order's type, since counter and delivery
    // orders fill different fields.
    TFrmPedidos* j = janelaAlteracao(c.pedido.tipo == QByteArray("B") ? TFrmPedidos::OpcaoBalcao
                                                                       : TFrmPedidos::OpcaoDelivery);
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, c.pedido.nr);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    // A std::string makes the comparisons below compare text; two const char pointers would be
    // compared by address.
    const std::string nome = c.nome;
    if (nome == "balcao") {
        EXPECT_EQ(j->EdtTelefoneBalcao->text(), QStringLiteral("8888-1111"));
        EXPECT_EQ(j->EdtCdClienteBalcao->text(), QStringLiteral("60"));
        EXPECT_EQ(j->EdtNomeSolicitante->text(), QStringLiteral("BRUNO"));
        EXPECT_EQ(j->EdtCPFCNPJ->text(), QStringLiteral("11144477735"));
        // The stored hora is one more than the combo's index: 2 selects index 1, and 0 in the
        // semEntrega case gives -1, no selection. The delivery combo stays at -1 for a counter
        // order.
        EXPECT_EQ(j->CbxHoraEntregaBalcao->currentIndex(), 1);
        EXPECT_EQ(j->CbxHoraEntrega->currentIndex(), -1);
    } else if (nome == "retirada") {
        EXPECT_TRUE(j->CbxBalcao->isChecked());
        EXPECT_EQ(j->EdtVlEntrega->text(), QStringLiteral("3,00"));
    } else if (nome == "mesPassado") {
        // The stored 2025-03-05 20:00:00 is split between the date field and the hour field.
        EXPECT_EQ(j->DtEntrega->date(), QDate(2025, 3, 5));
        EXPECT_EQ(j->EdtHora->text(), QStringLiteral("20:00"));
    } else if (nome == "semEntrega") {
        // With a null delivery date the window shows its own current day and midnight.
        EXPECT_EQ(j->DtEntrega->date(), kHojeJanela);
        EXPECT_EQ(j->EdtHora->text(), QStringLiteral("00:00"));
        EXPECT_EQ(j->CbxHoraEntrega->currentIndex(), -1);
    }
    if (c.linhasCanceladas) {
        // The grid keeps one blank row at its end, so no active line means one row, and one active
        // line means two.
        EXPECT_EQ(j->SgDados->rowCount(), 1);
        EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
        EXPECT_EQ(j->EdtVlItens->text(), QStringLiteral("0,00"));
    } else {
        EXPECT_EQ(j->SgDados->rowCount(), 2);
        EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    }
}

// Fields not named in a case keep the defaults of Pedido. The todasCanceladas case has no branch
// of its own by name; its flag alone selects its checks.
INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmPedidosBuscaDadosCasos,
    ::testing::Values(
        CasoCarga{"balcao", {.nr = 43, .tipo = "B", .cliente = 60, .hora = 2}, false},
        CasoCarga{"retirada", {.nr = 44, .residencia = "N", .taxa = 3}, false},
        CasoCarga{"todasCanceladas", {.nr = 45}, true},
        CasoCarga{"mesPassado", {.nr = 46, .entrega = "2025-03-05 20:00:00", .emissao = "2025-03-05"}, false},
        CasoCarga{"semEntrega", {.nr = 47, .entrega = nullptr, .hora = 0}, false}),
    [](const ::testing::TestParamInfo<CasoCarga>& i) { return std::string(i.param.nome); });

struct CasoRecusa {
    // One letter followed by the order number to load, such as n41 for order 41.
    const char* nome;
    // The message expected; its beginning also decides whether the order number should remain on
    // screen.
    const char* texto;
};

class BdFrmPedidosBuscaDadosRecusa : public BdFrmPedidosBuscaDados, public ::testing::WithParamInterface<CasoRecusa> {
protected:
    void SetUp() override
    {
        BdFrmPedidosBuscaDados::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Orders 41 and 43 exist but must be reported as not found, one for its flag and the other
        // for servico being false. Order 99 is not stored at all.
        pedido({.nr = 41, .flag = "Z"});
        pedido({.nr = 43, .servico = false});
        pedidoCompleto(42);
        pedidoCompleto(57);
        // The cash entry may hold the order number padded or plain: 000042 and 57 must both be
        // recognized as settled orders.
        sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('000042', 50, 'F', 30), "
            "('57', 50, 'F', 30), ('000058', 50, 'V', 30)");
    }
};

TEST_P(BdFrmPedidosBuscaDadosRecusa, NadaECarregado)
{
    const CasoRecusa& c = GetParam();
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    const int nr = QByteArray(c.nome).mid(1).toInt();
    // The prefix stops before the accented letter, and the other message starts with "Esse", so
    // three letters tell them apart.
    const bool naoEncontrado = QByteArray(c.texto).startsWith("Lan");
    RespostasMensagem respostas;
    carrega(j, nr);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.ultimoTexto(), QString::fromUtf8(c.texto));
    // An order that is not found leaves the number field empty, while a settled one keeps its
    // number there although nothing else is loaded.
    EXPECT_EQ(j->EdtLancamento->text(), naoEncontrado ? QString() : TFrmPedidos::numeroPedidoNaTela(nr));
    EXPECT_TRUE(j->EdtNome->text().isEmpty());
    EXPECT_TRUE(j->EdtObs->text().isEmpty());
    EXPECT_EQ(j->CbxFormaPgto->currentIndex(), 0);
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
}

INSTANTIATE_TEST_SUITE_P(Casos, BdFrmPedidosBuscaDadosRecusa,
                         ::testing::Values(CasoRecusa{"n99", "Lançamento não encontrado."},
                                           CasoRecusa{"n41", "Lançamento não encontrado."},
                                           CasoRecusa{"n43", "Lançamento não encontrado."},
                                           CasoRecusa{"n42", "Esse pedido ja foi baixado no caixa."},
                                           CasoRecusa{"n57", "Esse pedido ja foi baixado no caixa."}),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmPedidosBuscaDados, MirtaleCarregaPedidosBaixados)
{
    // Under this flag the same F entries that block orders 42 and 57 in the refusal cases must not
    // stop the load.
    gFlagEmpresa = "mirtale";
    pedidoCompleto(42);
    pedidoCompleto(57);
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('000042', 50, 'F', 30), "
        "('57', 50, 'F', 30)");
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    for (int nr : {42, 57}) {
        // Both orders show the same customer and first product, so without clearing, the checks
        // for 57 could pass on what 42 left behind.
        j->LimparTela();
        carrega(j, nr);
        EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA")) << nr;
        EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA")) << nr;
    }
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

TEST_F(BdFrmPedidosBuscaDados, AtendenteInativoEMostradoEFicaNaConfirmacao)
{
    pedido({.nr = 42, .atendente = 4});
    linha(42, 1, 10, 1, 10);
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, 42);
    // No spaces around the bar, unlike the "JOANA | 3" of the other attendant. Confirming must
    // still write code 4 back to the order.
    EXPECT_EQ(j->CbxUsuario->currentText(), QStringLiteral("PEDRO|4"));
    EXPECT_EQ(j->lblFuncionario->text(), QStringLiteral("PEDRO"));
    j->BtnConfirmarClick();
    EXPECT_EQ(escalar(QStringLiteral("SELECT cdPessoa FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 4);
}

TEST_F(BdFrmPedidosBuscaDados, AtendenteSemLoginMostraSoOCodigo)
{
    pedido({.nr = 42, .atendente = 77});
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    carrega(j, 42);
    // The same form as "PEDRO|4" with the name part empty, because code 77 has no login to take a
    // name from.
    EXPECT_EQ(j->CbxUsuario->currentText(), QStringLiteral("|77"));
    EXPECT_TRUE(j->lblFuncionario->text().isEmpty());
}

TEST_F(BdFrmPedidosBuscaDados, FalhaDoBancoParaOndeAconteceEMostraErro)
{
    pedidoCompleto();
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    const QString diaAntes = j->EdtLancamentoDia->text();
    // Dropped after the window is open, so that the load itself meets the missing table halfway
    // through.
    executa(db(), QStringLiteral("DROP TABLE MemoOrcamento"));
    RespostasMensagem respostas;
    carrega(j, 42);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // what came before the note stays, nothing after it is loaded
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(j->EdtLancamentoDia->text(), diaAntes);
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QString());
    // The flag must be down even when the load ends in an error.
    EXPECT_FALSE(j->carregandoUltimoPedido);
}

// ---- the last order as the template of a new one ----

class BdFrmPedidosUltimoPedidoModelo : public BdFrmPedidosBuscaDados {
protected:
    void SetUp() override
    {
        BdFrmPedidosBuscaDados::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCarregarUltimoPedidoDelivery = true;
        pedidoCompleto(42);
    }
    // ANA's phone typed on a new delivery order and the offer taken.
    TFrmPedidos* modeloCarregado()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        RespostasMensagem respostas;
        // The answer is queued first because the question appears while the phone is being typed.
        respostas.respostas.enqueue(QMessageBox::Yes);
        digitaTelefone(j, QStringLiteral("9912-3456"));
        // EXPECT is used since ASSERT macros return without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_EQ(respostas.exibidas.size(), 1);
        return j;
    }
};

TEST_F(BdFrmPedidosUltimoPedidoModelo, SimMostraValoresMemoLinhasENumeroDoDiaSobNovoPedido)
{
    TFrmPedidos* j = modeloCarregado();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));  // the new order's preview
    EXPECT_EQ(j->EdtLancamentoDia->text(), QStringLiteral("000007"));
    EXPECT_EQ(j->EdtObs->text(), QStringLiteral("TOCAR A CAMPAINHA"));
    EXPECT_EQ(j->EdtDesconto->text(), QStringLiteral("10,0000"));
    EXPECT_EQ(j->CbxFormaPgto->currentText(), QStringLiteral("VISA CREDITO"));
    EXPECT_TRUE(j->lblFuncionario->text().isEmpty());  // no header
    ASSERT_EQ(j->SgDados->rowCount(), 4);
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Descricao), QStringLiteral("PIZZA CALABRESA"));
    EXPECT_EQ(celulaGrade(j->SgDados, 1, ColSgDados::Descricao), QStringLiteral("REFRIGERANTE"));
    // The copied lines have no sequence, as they are not yet items of the new order. The loop
    // leaves out the fourth, blank row.
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(celulaGrade(j->SgDados, r, ColSgDados::Sequencia).isEmpty()) << r;
    // Loading for alteration leaves 2 and 11 here; a template must leave no parent line.
    EXPECT_EQ(j->sequenciaItemPai, 0);
    EXPECT_EQ(j->cdProdutoPai, 0);
    EXPECT_FALSE(j->carregandoUltimoPedido);
}

TEST_F(BdFrmPedidosUltimoPedidoModelo, CargaSeguinteMostraOCabecalho)
{
    // A different customer from the template's, so the name shown proves that the second load
    // filled the header.
    pedido({.nr = 43, .tipo = "D", .cliente = 60});
    TFrmPedidos* j = modeloCarregado();
    ASSERT_TRUE(j);
    j->LimparTela();
    j->RbAlterar->setChecked(true);
    // Called by hand because setChecked does not emit the clicked signal.
    j->RbAlterarClick();
    RespostasMensagem respostas;
    carrega(j, 43);
    EXPECT_EQ(j->EdtNome->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(j->CbxUsuario->currentText(), QStringLiteral("JOANA | 3"));
}

TEST_F(BdFrmPedidosUltimoPedidoModelo, CancelarLinhaDoModeloNaoTocaOPedidoNovo)
{
    TFrmPedidos* j = modeloCarregado();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    respostas.respostas.enqueue(QMessageBox::Yes);
    // The same product as the template's first line, so that a cancellation reaching the wrong
    // item would show in the new order or in the stock.
    produtoNaLinha(j, 10, "1");
    j->InsereItemPedido();
    const QString nr = j->EdtLancamento->text();
    ASSERT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = %1").arg(nr.toInt())).toInt(),
              1);
    // Read after the new item is stored, making it the baseline: cancelling a template line must
    // not put stock back.
    const double depoisDaLinha = escalar(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 10")).toDouble();
    cancelaNaGrade(j, 0);  // the template's pizza
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = %1 AND cdIteLcto = 1 "
                                     "AND dsSituacao <> 'C'")
                          .arg(nr.toInt()))
                  .toInt(),
              1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 10")).toDouble(), depoisDaLinha);
    EXPECT_EQ(celulaGrade(j->SgDados, 0, ColSgDados::Situacao), QString());
}

}  // namespace

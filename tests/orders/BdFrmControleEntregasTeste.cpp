// The delivery control list: what it lists and in which order, its colours,
// its refresh and what a failing refresh leaves on screen.
#include "ControleEntregasBanco.h"
#include "domain/FrmBuscaBase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using BdFrmControleEntregas = ControleEntregasBanco;

// Covers what the delivery list shows and how it keeps itself current. The tests open the window
// on seeded orders, change rows through SQL or a second connection, and then let the timer tick or
// call its handler directly. Two things must survive a reload: the row the attendant clicked, and
// the last good list when the database is gone. The last test follows the window's life, from a
// single registered instance to its release on closing or on a change of mode.
TEST_F(BdFrmControleEntregas, ListaOsConfirmadosNaoBaixadosDoDiaOMaisNovoPrimeiro)
{
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Entregas"));
    EXPECT_EQ(c->LblTitulo->text(), QStringLiteral("Entregas"));
    EXPECT_EQ(c->RGStatus->title(), QStringLiteral("Pedidos"));
    EXPECT_EQ(c->RGStatus->itemIndex(), TFrmControleEntregas::Todos);
    EXPECT_EQ(c->BtnSair->text(), QStringLiteral("Fechar "));
    EXPECT_EQ(c->BtnSair->toolTip(), QStringLiteral("Fecha esta janela"));
    // The interval is in milliseconds: the list reloads every five seconds.
    EXPECT_EQ(c->Timer1->interval(), 5000);
    EXPECT_TRUE(c->Timer1->isActive());
    EXPECT_EQ(c->EdtNome->maxLength(), 40);
    EXPECT_TRUE(c->EdtCdMotoFiltro->isHidden());
    EXPECT_TRUE(c->EdtCdBairro->isHidden());
    QStringList titulos;
    // The query has more columns than the grid shows, so the hidden ones are skipped and only the
    // visible titles are compared, in order.
    for (int i = 0; i < c->AdoQryConsulta()->columnCount(); ++i)
        if (!c->DBGrid1->isColumnHidden(i)) titulos << c->AdoQryConsulta()->headerData(i, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Seq", "Cliente", "Bairro", "Motoboy", "Hr Pedido", "Duração", "Saída"}));

    // ANA's two phones list her order once
    EXPECT_EQ(pedidos(c), (QStringList{"12", "42", "120"}));
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados: 3"));
    EXPECT_EQ(coluna(c, "nmPessoa"), (QStringList{"ANA", "JOSÉ DA SILVA", "BRUNO"}));
    EXPECT_EQ(coluna(c, "dsBairro"), (QStringList{"CENTRO", "VILA MARIANA", "CENTRO"}));
    // ANA's order is still open, so it has neither courier nor departure, yet it must be listed: a
    // missing courier may not drop the row.
    EXPECT_EQ(coluna(c, "nmFuncionario"), (QStringList{"", "DIEGO", "CARLOS"}));
    EXPECT_EQ(coluna(c, "hrSaida"), (QStringList{"", "18:45:00", "18:40:00"}));
    // whole minutes up to the server's 19:00
    EXPECT_EQ(coluna(c, "Duracao"), (QStringList{"25 MIN", "30 MIN", "40 MIN"}));
    // Only the time of day is shown. Taken at 18:35 and read at 19:00 gives the 25 MIN above, and
    // 18:20 in the last row gives 40 MIN.
    EXPECT_EQ(celula(c, 0, "dtDataPedido").text, QStringLiteral("18:35:00"));
    EXPECT_EQ(celula(c, 2, "dtDataPedido").text, QStringLiteral("18:20:00"));

    // open red, out purple, delivered green; the current row bold on sky blue
    const auto cor = [c](int linha) { return celula(c, linha, "nmPessoa").palette.color(QPalette::Active, QPalette::Text); };
    // The colour follows the order's state: 12 has not left, 42 is delivered and 120 is on its
    // way.
    EXPECT_EQ(cor(0), QColor(Qt::red));
    EXPECT_EQ(cor(1), QColor(0, 128, 0));
    EXPECT_EQ(cor(2), QColor(128, 0, 128));
    EXPECT_EQ(c->DBGrid1->currentIndex().row(), 0);
    EXPECT_TRUE(celula(c, 0, "nmPessoa").font.bold());
    EXPECT_EQ(celula(c, 0, "nmPessoa").backgroundBrush.color(), DestaqueLinhaAtual::cor());
    EXPECT_FALSE(celula(c, 1, "nmPessoa").font.bold());
}

// One choice of the status group and the orders expected under it, in their exact sequence.
struct CasoStatusControle {
    const char* nome;
    int status;
    QStringList pedidos;
};

class BdFrmControleEntregasStatus : public ControleEntregasBanco, public ::testing::WithParamInterface<CasoStatusControle> {};

// Out and delivered orders by their departure, the latest first, whatever
// the time they were taken.
TEST_P(BdFrmControleEntregasStatus, ListaDoStatusNaSuaOrdem)
{
    const CasoStatusControle& caso = GetParam();
    // Taken at 18:00, before 120 at 18:20, but sent out at 18:58, after its 18:40. By time taken
    // 51 would come second; by departure it comes first.
    doDia({.nr = 51, .status = "E", .dia = 51, .abertura = "2025-04-05 18:00:00"}, "18:58:00", kCarlos);
    doDia({.nr = 52, .status = "F", .dia = 52, .abertura = "2025-04-05 17:00:00"}, "18:59:00", kDiego);
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    // click() emits clicked() as a user's press does, whereas setting the button checked would
    // not.
    c->RGStatus->botao(caso.status)->click();
    EXPECT_EQ(pedidos(c), caso.pedidos);
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados: %1").arg(caso.pedidos.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFrmControleEntregasStatus,
    ::testing::Values(CasoStatusControle{"todos", TFrmControleEntregas::Todos, {"12", "42", "120", "51", "52"}},
                      CasoStatusControle{"abertos", TFrmControleEntregas::Abertos, {"12"}},
                      CasoStatusControle{"em_entrega", TFrmControleEntregas::EmEntrega, {"51", "120"}},
                      CasoStatusControle{"entregues", TFrmControleEntregas::Entregues, {"52", "42"}}),
    [](const ::testing::TestParamInfo<CasoStatusControle>& i) { return std::string(i.param.nome); });

TEST_F(BdFrmControleEntregas, OQueOutraEstacaoConfirmaOuBaixaMudaNoProximoTique)
{
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    // A separate connection stands for another station, so the window gets no notice of the change
    // and can find it only by querying again.
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    // Order 14 is absent until this flag confirms it, and the next statement takes 42 off. One
    // enters and one leaves, so the count stays at 3 and only the order numbers reveal the reload.
    Consulta(outra).sql(QStringLiteral("UPDATE Orcamento SET dsFlag = 'C' WHERE nrOrcamento = 14")).exec();
    Consulta(outra).sql(QStringLiteral("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 42")).exec();
    EXPECT_EQ(pedidos(c), (QStringList{"12", "42", "120"}));
    // the timer's own tick, brought forward
    c->Timer1->setInterval(20);
    // qWaitFor keeps the event loop running so that the timer can fire, and returns as soon as the
    // list matches; the minute is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([c] { return pedidos(c) == QStringList{"14", "12", "120"}; }, 60000))
        << pedidos(c).join(u',').toStdString();
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados: 3"));
}

// The row and the columns' widths the attendant left stay through each tick.
TEST_F(BdFrmControleEntregas, ALinhaClicadaVoltaAposOTiqueOuAPrimeiraQuandoAListaEncurta)
{
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    clica(c, 2);
    c->DBGrid1->setColumnWidth(1, 233);
    // The handler is called directly, so the reload is finished when the next line reads the grid.
    c->Timer1Timer();
    EXPECT_EQ(c->DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(c->DBGrid1->columnWidth(1), 233);

    sql("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 42");
    c->Timer1Timer();
    ASSERT_EQ(pedidos(c), (QStringList{"12", "120"}));
    // What is kept is the position, not the order: 120 is still listed, now in row 1, but row 2 no
    // longer exists and the selection falls back to the first.
    EXPECT_EQ(c->DBGrid1->currentIndex().row(), 0);

    // the row clicked is remembered, not the fallback
    sql("UPDATE Orcamento SET dsImpresso = 'N' WHERE nrOrcamento = 42");
    c->Timer1Timer();
    EXPECT_EQ(c->DBGrid1->currentIndex().row(), 2);
    // The remembered position counts from 1, so grid row 2 is kept as 3. Falling back to the first
    // row must not overwrite it.
    EXPECT_EQ(c->registroControleEntregas, 3);
}

TEST_F(BdFrmControleEntregas, TiqueSemBancoDeixaALinhasESemMensagem)
{
    TFrmControleEntregas* c = controle();
    ASSERT_TRUE(c);
    clica(c, 1);
    RespostasMensagem respostas;
    // The database goes away only after the list is loaded and a row is clicked, so there is
    // something to preserve.
    semBanco();
    c->Timer1Timer();
    // A filter change also queries. BRUNO has no "A", so a query that worked would drop 120; the
    // unchanged three rows show that a failed one leaves the list alone.
    c->EdtNome->setText(QStringLiteral("A"));
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(pedidos(c), (QStringList{"12", "42", "120"}));
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados: 3"));
    EXPECT_EQ(c->DBGrid1->currentIndex().row(), 1);
}

TEST_F(BdFrmControleEntregas, UmaSoJanelaQueSeLiberaAoFecharETrocaDeModoFecha)
{
    TFrmPedidos* j = nullptr;
    TFrmControleEntregas* c = controle(j);
    ASSERT_TRUE(c);
    // Asking for the window while it is open must give back the same instance.
    j->BtnVerEntregas->click();
    EXPECT_EQ(RegistroFilhas::aberta<TFrmControleEntregas>(QStringLiteral("FrmControleEntregas")), c);

    // QPointer turns null when its object is destroyed, so the checks below prove that the window
    // was freed and not merely hidden.
    QPointer<TFrmControleEntregas> vigia(c);
    c->BtnSair->click();
    liberaFechadas();
    EXPECT_TRUE(vigia.isNull());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmControleEntregas")), nullptr);

    j->BtnVerEntregas->click();
    vigia = RegistroFilhas::aberta<TFrmControleEntregas>(QStringLiteral("FrmControleEntregas"));
    ASSERT_FALSE(vigia.isNull());
    // Switching the order window to another mode must close the list without any action on the
    // list itself.
    j->RgOpcao->botao(TFrmPedidos::OpcaoBalcao)->click();
    // Events queued by the change of mode run first, so that a window closed by them is there to
    // be released.
    QCoreApplication::processEvents();
    liberaFechadas();
    EXPECT_TRUE(vigia.isNull());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmControleEntregas")), nullptr);
}

}  // namespace

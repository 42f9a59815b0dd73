// The tables-in-use list: its rows with comandas and without, the minutes the
// server counts, the table filter, the sort that outlives a refresh, the
// bills printed from it and their orange-red rows, and a failing refresh.
#include "MesasUsoBanco.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Drives the tables-in-use list against a real database and checks what its rows show, how they
// are filtered and sorted, and what printing a bill changes. The fixture puts table 3 in use and
// leaves table 4 out; a test adds orders with aberto(), opens the list through lista(), and
// compares its rows. The global gUsaComanda decides whether the list goes by comanda or by table,
// so a test sets it before opening the window. Later changes in the database reach the screen when
// the test calls Timer1Timer() itself, without waiting for the real interval.
class BdFrmMesasUso : public MesasUsoBanco {
protected:
    void SetUp() override
    {
        // The base set-up can skip or fail fatally, and either one only returns from that
        // function. The check on the next line keeps mesa() from running on a fixture that was not
        // built.
        MesasUsoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        mesa(3, "SALAO", true);
        mesa(4, "FUNDOS", false);
    }
    TFrmMesasUso* lista()
    {
        // The list is reached from an order window. A null result means that window did not open,
        // so callers assert the pointer before using it.
        TFrmPedidos* j = janelaNaMesa();
        return j ? verMesas(j) : nullptr;
    }
    int solicitouConta(int nr)
    {
        // A bill never asked for may be NULL in the column; COALESCE makes it read 0, the same as
        // an explicit zero.
        return escalar(QStringLiteral("SELECT COALESCE(SolicitouConta, 0) FROM Orcamento WHERE nrOrcamento = %1").arg(nr))
            .toInt();
    }
    static void clicaTitulo(TFrmMesasUso* m, int coluna)
    {
        // The click lands 4 pixels inside the left edge of the section, so it goes through the
        // header like a user's click and not straight to the sort routine.
        QHeaderView* h = m->DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 4, 4));
    }
    static void clicaLinha(TFrmMesasUso* m, int linha)
    {
        const QRect r = m->DBGrid1->visualRect(m->DBGrid1->model()->index(linha, 0));
        QTest::mouseClick(m->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    static int pedidoDaLinha(TFrmMesasUso* m, int linha)
    {
        // Reads the order number by field name, so it works for a column that the grid does not
        // show.
        return m->QryConsulta()->valor(linha, QStringLiteral("nrOrcamento")).toInt();
    }
    // Lives as long as the test does, so an empty exibidas at the end proves that no message box
    // came up at any moment.
    RespostasMensagem respostas;
};

// Only the open comandas of confirmed table orders not yet printed, on
// tables in use; the minutes are the server's.
TEST_F(BdFrmMesasUso, ComComandasUmaLinhaPorComandaAberta)
{
    gUsaComanda = true;
    // The short form is order, table, comanda; the remaining defaults show in the expected row: 75
    // minutes open, 12 without consumption, 48,00. The longer forms below give value, minutes open
    // and minutes idle explicitly, and each spoils one condition of the list.
    aberto({42, 3, 7});
    aberto({43, 3, 8, "10", 30, 5, QVariant(QMetaType::fromType<QString>())});  // dsImpresso NULL
    aberto({44, 3, 9, "5", 20, 1, QStringLiteral("N"), "C", "M", true});         // closed comanda
    aberto({45, 3, 10, "5", 20, 1, QStringLiteral("S")});                         // printed
    aberto({46, 3, 11, "5", 20, 1, QStringLiteral("N"), "X"});                    // not confirmed
    aberto({47, 3, 12, "5", 20, 1, QStringLiteral("N"), "C", "D"});               // a delivery
    aberto({48, 4, 13});                                                          // table not in use
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    QStringList titulos;
    for (int c = 0; c < m->DBGrid1->model()->columnCount(); ++c)
        if (!m->DBGrid1->isColumnHidden(c)) titulos << m->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Mesa"), QStringLiteral("Comanda"), QStringLiteral("Abertura"),
                                    QStringLiteral("Permanência"), QStringLiteral("S/ Consumo"),
                                    QStringLiteral("Valor (R$)")}));
    // Seven orders went in and two remain: 42, and 43 whose NULL dsImpresso counts as not printed.
    EXPECT_EQ(linhas(m), (QStringList{QStringLiteral("3|7|%1|75 min|12 min|48,00").arg(aberturaHa(75)),
                                      QStringLiteral("3|8|%1|30 min|5 min|10,00").arg(aberturaHa(30))}));
    // the table filter, with comandas
    QTest::keyClicks(m->EdtCDmesa, QStringLiteral("3"));
    EXPECT_EQ(m->QryConsulta()->rowCount(), 2);
    // Table 4 does hold order 48, but the filter narrows the list of tables in use and does not
    // bring back a table outside it.
    m->EdtCDmesa->setText(QStringLiteral("4"));
    EXPECT_EQ(m->QryConsulta()->rowCount(), 0);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// Without comandas each table shows its highest unsettled order, and only
// when that one is a confirmed table order (table 5's highest is order 123,
// never confirmed).
TEST_F(BdFrmMesasUso, SemComandasSoOMaiorPedidoDaMesa)
{
    aberto({40, 3, {}, "15", 90, 30});
    aberto({41, 3, {}, "20", 75, 12});
    // Order 39 is below 123, so table 5 gives no row at all; the list must not fall back to the
    // highest confirmed order.
    aberto({39, 5, {}, "99", 10, 2});
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    // The comanda column is hidden, not removed, so the columns after it keep their indexes in
    // both modes.
    EXPECT_TRUE(m->DBGrid1->isColumnHidden(1));
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    EXPECT_EQ(pedidoDaLinha(m, 0), 41);
    EXPECT_EQ(m->QryConsulta()->valor(0, QStringLiteral("nrComanda")).toString(), QString());
    EXPECT_EQ(linhas(m), QStringList{QStringLiteral("3|%1|75 min|12 min|20,00").arg(aberturaHa(75))});
}

TEST_F(BdFrmMesasUso, FiltroPorCodigoOuNomeDaMesa)
{
    aberto({41, 3});
    // Confirming order 123 brings table 5 into the list, which makes two rows to filter between.
    sql("UPDATE Orcamento SET dsFlag = 'C' WHERE nrOrcamento = 123");
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->QryConsulta()->rowCount(), 2);
    QTest::keyClicks(m->EdtCDmesa, QStringLiteral("3"));
    EXPECT_EQ(m->CbxMesa->currentText(), QStringLiteral("SALAO"));
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    EXPECT_EQ(pedidoDaLinha(m, 0), 41);
    QTest::keyClicks(m->EdtCDmesa, QStringLiteral("9"));  // 39: no such table
    EXPECT_EQ(m->CbxMesa->currentText(), QString());
    EXPECT_EQ(m->QryConsulta()->rowCount(), 0);
    m->CbxMesa->setCurrentIndex(m->CbxMesa->findText(QStringLiteral("varanda")));
    EXPECT_EQ(m->EdtCDmesa->text(), QStringLiteral("5"));
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    EXPECT_EQ(pedidoDaLinha(m, 0), 123);
    // A name that matches no table clears the code and lifts the filter, giving both rows again;
    // an unknown code such as 39 above empties the list instead.
    m->CbxMesa->setEditText(QStringLiteral("NENHUMA"));
    EXPECT_EQ(m->EdtCDmesa->text(), QString());
    EXPECT_EQ(m->QryConsulta()->rowCount(), 2);
    // the tables' names in code order
    QStringList nomes;
    for (int i = 0; i < m->CbxMesa->count(); ++i) nomes << m->CbxMesa->itemText(i);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("SALAO"), QStringLiteral("FUNDOS"), QStringLiteral("varanda"),
                                  QStringLiteral("jardim")}));
}

TEST_F(BdFrmMesasUso, OrdemESelecaoSobrevivemAoTimer)
{
    gUsaComanda = true;
    // The last two numbers are minutes open and minutes idle. Idle times of 12, 40 and 3 sort as
    // 43, 42, 44, while open times of 60, 50 and 80 start with 44, 42, so the two sorts cannot be
    // mistaken for each other.
    aberto({42, 3, 7, "10", 60, 12});
    aberto({43, 3, 8, "10", 50, 40});
    aberto({44, 3, 9, "10", 80, 3});
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Timer1->interval(), 10000);
    EXPECT_TRUE(m->Timer1->isActive());
    clicaTitulo(m, 4);  // "S/ Consumo": the longest idle first
    EXPECT_EQ(m->campoOrdenacao, QStringLiteral("TempoSemConsumo"));
    ASSERT_EQ(m->QryConsulta()->rowCount(), 3);
    EXPECT_EQ((QList<int>{pedidoDaLinha(m, 0), pedidoDaLinha(m, 1), pedidoDaLinha(m, 2)}), (QList<int>{43, 42, 44}));
    clicaLinha(m, 1);
    // linhaSelecionada counts from one: a click on row 1 of the grid stores 2.
    EXPECT_EQ(m->linhaSelecionada, 2);
    // With one idle minute the new order belongs at the bottom, so the refresh has to sort it in
    // without disturbing the clicked row.
    aberto({45, 3, 10, "10", 5, 1});
    m->Timer1Timer();
    ASSERT_EQ(m->QryConsulta()->rowCount(), 4);
    EXPECT_EQ((QList<int>{pedidoDaLinha(m, 0), pedidoDaLinha(m, 1), pedidoDaLinha(m, 3)}), (QList<int>{43, 42, 45}));
    EXPECT_EQ(m->DBGrid1->currentIndex().row(), 1);
    clicaTitulo(m, 3);  // "Permanência": the longest open first
    EXPECT_EQ((QList<int>{pedidoDaLinha(m, 0), pedidoDaLinha(m, 1)}), (QList<int>{44, 42}));
}

TEST_F(BdFrmMesasUso, ContaDeUmaComandaImpressaEMarcada)
{
    gUsaComanda = true;
    aberto({42, 3, 7});
    aberto({43, 3, 9, "10", 30, 5});
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    EXPECT_NE(corDoTexto(m, 0), QColor(255, 69, 0));
    m->DBGrid1->setCurrentIndex(m->DBGrid1->model()->index(0, 0));
    m->ImprimirSomenteEstaConta->trigger();
    const auto impressas = impressoras->impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print.bat"));
    EXPECT_TRUE(CodePage1252::decodifica(impressas[0].bytes).contains(QStringLiteral("Pedido: 42    Comanda: 7")));
    EXPECT_EQ(solicitouConta(42), 1);
    EXPECT_EQ(solicitouConta(43), 0);
    // The colour is checked after a refresh, once the list has read SolicitouConta again; only
    // order 42 was flagged, so row 1 must keep its normal colour.
    m->Timer1Timer();
    EXPECT_EQ(corDoTexto(m, 0), QColor(255, 69, 0));
    EXPECT_NE(corDoTexto(m, 1), QColor(255, 69, 0));
}

TEST_F(BdFrmMesasUso, ContasUnidasDaMesaMarcamTodas)
{
    gUsaComanda = true;
    aberto({42, 3, 7});
    aberto({43, 3, 9, "10", 30, 5});
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    m->ImprimirTodasContasMesa->trigger();
    const auto impressas = impressoras->impressoes(1);
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print.bat"));
    const QString conta = CodePage1252::decodifica(impressas[0].bytes);
    // Either order of the two comandas is accepted, since the test only needs both on the one
    // bill.
    EXPECT_TRUE(conta.contains(QRegularExpression(QStringLiteral("COMANDA\\(S\\): (7,9|9,7)")))) << conta.toStdString();
    EXPECT_EQ(solicitouConta(42), 1);
    EXPECT_EQ(solicitouConta(43), 1);
}

TEST_F(BdFrmMesasUso, ListaVaziaNaoImprimeNada)
{
    gUsaComanda = true;
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->QryConsulta()->rowCount(), 0);
    m->ImprimirSomenteEstaConta->trigger();
    m->ImprimirTodasContasMesa->trigger();
    // what was queued has printed by then
    EXPECT_TRUE(impressoras->impressoes().isEmpty());
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

// A refresh whose statement fails keeps the rows on screen and says nothing.
TEST_F(BdFrmMesasUso, FalhaDaListaMantemAsLinhas)
{
    gUsaComanda = true;
    aberto({42, 3, 7});
    TFrmMesasUso* m = lista();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->QryConsulta()->rowCount(), 1);
    ModeloConsulta* antes = m->QryConsulta();
    // Renaming the table makes the list's own statement fail while the connection goes on working.
    executa(db(), QStringLiteral("ALTER TABLE Comanda RENAME TO ComandaFora"));
    // The order goes in without a comanda while the table is away, and gets comanda 9 once the
    // name is back.
    aberto({43, 3, {}, "10"});
    m->Timer1Timer();
    // The same model object must still be in place: a failed refresh may not swap it for an empty
    // one.
    EXPECT_EQ(m->QryConsulta(), antes);
    EXPECT_EQ(linhas(m).size(), 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    executa(db(), QStringLiteral("ALTER TABLE ComandaFora RENAME TO Comanda"));
    comanda(43, 9, false);
    // The next tick after the table returns shows both orders, so one failure does not stop later
    // refreshes.
    m->Timer1Timer();
    EXPECT_EQ(linhas(m).size(), 2);
}

}  // namespace

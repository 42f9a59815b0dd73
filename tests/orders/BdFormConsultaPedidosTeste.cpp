// The order search of "*" in the order window's order number: today's open
// orders of customers with a phone, its filters, its ways out and the
// filter kind the workstation keeps.
#include "AlteracaoPedidoBanco.h"
#include "orders/FormConsultaPedidos.h"
#include "shell/FrmPrincipal.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Each test runs on a small set of orders in which one detail at a time keeps an order in or out
// of the list. Most tests build the search dialog directly and read its query rows through
// listados(). The last group instead types "*" in a real order window and lets an installed
// responder drive the dialog that appears. The filter kind passes from one dialog to the next
// through the ini file, so that test closes one dialog before it creates another.
class BdFormConsultaPedidos : public AlteracaoPedidoBanco {
protected:
    void SetUp() override
    {
        AlteracaoPedidoBanco::SetUp();
        // A skip or a fatal failure in the base SetUp() only returns from that function, so
        // without this check the inserts below would still run on a database that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        cliente({.cd = 70, .nome = "CARLA", .telefone = nullptr});
        cliente({.cd = 80, .nome = "José", .telefone = "3991-2000"});
        pedido({.nr = 42});
        // The daily number 8 is what the Enter case of the exits expects beside order 43, as 9 on
        // order 48 is what the "sequencial" case looks for.
        pedido({.nr = 43, .tipo = "B", .cliente = 60, .dia = 8});
        pedido({.nr = 44, .emissao = "2025-04-04"});
        pedido({.nr = 45, .impresso = "S"});
        pedido({.nr = 46, .status = "E"});
        // 44 to 47 each differ in one point: the date, the settlement mark, the status or a
        // customer without a phone. If one of them shows up in a result, the number tells which
        // condition was lost.
        pedido({.nr = 47, .cliente = 70});
        pedido({.nr = 48, .cliente = 80, .dia = 9});
    }
    // The orders listed, in the list's order.
    static QList<int> listados(const TFormConsultaPedidos& d)
    {
        QList<int> nrs;
        for (int l = 0; l < d.AdoQryConsulta->rowCount(); ++l)
            nrs << d.AdoQryConsulta->valor(l, QStringLiteral("nrOrcamento")).toInt();
        return nrs;
    }
};

struct CasoFiltro {
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* nome;
    int filtro;
    const char* texto;
    // Compared element by element, so the order of the rows counts as well as their presence.
    QList<int> esperados;
};

class BdFormConsultaPedidosFiltros : public BdFormConsultaPedidos, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(BdFormConsultaPedidosFiltros, Lista)
{
    const CasoFiltro& c = GetParam();
    TFormConsultaPedidos d(nullptr, nullptr);
    d.show();
    RespostasMensagem respostas;
    d.RGFiltro->setItemIndex(c.filtro);
    // The handler is called by hand after the index is set, so the case does not depend on
    // setItemIndex() announcing the change.
    d.RGFiltroClick();
    // The keys go in one by one without Enter, so the list has to follow the typing: "12a" passes
    // through "1" and "12" before it ends empty. An empty text sends no key and leaves the
    // unfiltered list.
    QTest::keyClicks(d.EdtConsulta, QString::fromUtf8(c.texto));
    EXPECT_EQ(listados(d), c.esperados);
    // Text that is no number under a numeric filter has to give an empty list, not a message.
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BdFormConsultaPedidosFiltros,
    ::testing::Values(
        // yesterday's, the settled, the one out for delivery and the one of
        // a customer without a phone never; ANA's two phones list her once
        CasoFiltro{"semFiltro", TFormConsultaPedidos::PorPedido, "", {42, 43, 48}},
        CasoFiltro{"numero", TFormConsultaPedidos::PorPedido, "43", {43}},
        CasoFiltro{"numeroComLetra", TFormConsultaPedidos::PorPedido, "12a", {}},
        CasoFiltro{"numeroNaoListado", TFormConsultaPedidos::PorPedido, "44", {}},
        CasoFiltro{"telefoneComeca", TFormConsultaPedidos::PorTelefone, "9912", {42}},
        CasoFiltro{"telefoneDoisDoMesmo", TFormConsultaPedidos::PorTelefone, "3", {42, 48}},
        CasoFiltro{"nomeSemCaixa", TFormConsultaPedidos::PorNome, "jos", {48}},
        CasoFiltro{"nomeComAcento", TFormConsultaPedidos::PorNome, "JOSÉ", {48}},
        CasoFiltro{"sequencial", TFormConsultaPedidos::PorSequencialDiario, "9", {48}},
        CasoFiltro{"sequencialTexto", TFormConsultaPedidos::PorSequencialDiario, "x", {}}),
    [](const ::testing::TestParamInfo<CasoFiltro>& i) { return std::string(i.param.nome); });

TEST_F(BdFormConsultaPedidos, ComponentesETextos)
{
    TFormConsultaPedidos d(nullptr, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Consulta de Pedidos"));
    EXPECT_EQ(d.RGFiltro->botao(0)->text(), QStringLiteral("F2 Nº Pedido "));
    EXPECT_EQ(d.RGFiltro->botao(3)->text(), QStringLiteral("F5 Sequencial Diário"));
    EXPECT_EQ(d.EdtConsulta->maxLength(), 35);
    EXPECT_EQ(d.PgCtrolMdCadastro->tabText(0), QStringLiteral("Consulta em &Lista"));
    EXPECT_FALSE(d.Ajuda1->isEnabled());
    EXPECT_EQ(d.Ajuda1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(d.Descricao1->shortcut(), QKeySequence(Qt::Key_F4));
    d.show();
    EXPECT_EQ(d.AdoQryConsulta->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº LANÇAMENTO"));
    // The column stays in the model and is only hidden in the grid.
    EXPECT_TRUE(d.DBGrid1->isColumnHidden(1));
}

TEST_F(BdFormConsultaPedidos, EnterNaListaVaziaFicaAberto)
{
    TFormConsultaPedidos d(nullptr, nullptr);
    d.show();
    // No order of the fixture has the number 999, so Enter finds no current row: the dialog must
    // neither close nor hold an answer.
    QTest::keyClicks(d.EdtConsulta, QStringLiteral("999"));
    QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.resposta());
}

TEST_F(BdFormConsultaPedidos, FiltroEscolhidoFicaParaAProximaVez)
{
    {
        // The inner scope destroys this dialog before the file is read, so the check sees what a
        // finished dialog left on disk.
        TFormConsultaPedidos d(nullptr, nullptr);
        d.show();
        EXPECT_EQ(d.RGFiltro->itemIndex(), TFormConsultaPedidos::PorPedido);
        d.Descricao1->trigger();
        EXPECT_EQ(d.RGFiltro->itemIndex(), TFormConsultaPedidos::PorNome);
        d.reject();
    }
    QFile ini(pasta->arquivo(QStringLiteral("Corvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // PorNome is stored as its index, 2, and the next dialog has to turn that 2 back into PorNome.
    EXPECT_TRUE(ini.readAll().contains("INDICE=2"));
    ini.close();
    {
        TFormConsultaPedidos d(nullptr, nullptr);
        d.show();
        EXPECT_EQ(d.RGFiltro->itemIndex(), TFormConsultaPedidos::PorNome);
        d.reject();
    }
    // A value that is not a number falls back to the order number filter, the same one used when
    // nothing has been stored yet.
    corvane("[INDICEPADRAO]\r\nINDICE=abc\r\n");
    TFormConsultaPedidos d(nullptr, nullptr);
    d.show();
    EXPECT_EQ(d.RGFiltro->itemIndex(), TFormConsultaPedidos::PorPedido);
}

// ---- from the order window ----

enum class Saida { Enter, Esc, Sair, Fecha };

// The last three fields are what the order window must show after the exit, given that it held
// 000099, 3 and PIZZA before.
struct CasoSaida {
    const char* nome;
    Saida saida;
    const char* lancamento;
    const char* dia;
    const char* descricao;
};

class BdFormConsultaPedidosSaidas : public BdFormConsultaPedidos, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(BdFormConsultaPedidosSaidas, JanelaMinimizadaEnquantoAbertaEEscritaPelaSaida)
{
    const CasoSaida& c = GetParam();
    TFrmPedidos* j = janelaAlteracao();
    ASSERT_TRUE(j);
    // Three recognisable values, so each exit shows which fields it touches: Enter replaces the
    // two numbers, Esc empties all three, "Sai&r" empties only the order number and closing the
    // window changes none.
    j->EdtLancamento->setText(QStringLiteral("000099"));
    j->EdtLancamentoDia->setText(QStringLiteral("3"));
    j->CbxDescricao->setEditText(QStringLiteral("PIZZA"));
    bool minimizada = false;
    QPoint posicao;
    QString titulo;
    // The responder takes the place of the user while the dialog is up, so whatever holds only
    // during that time has to be copied out here and checked afterwards.
    Dialogos::instalaRespondedor([&](QDialog* dlg) {
        auto* d = dynamic_cast<TFormConsultaPedidos*>(dlg);
        // Another kind of dialog is turned away, and the empty title then fails the test below.
        if (!d) return int(QDialog::Rejected);
        d->show();
        titulo = d->windowTitle();
        posicao = d->pos();
        minimizada = moldura(j)->isMinimized();
        switch (c.saida) {
        case Saida::Enter:
            // Down moves from order 42, the first row, to 43, which is why the Enter case expects
            // 000043.
            QTest::keyClick(d->EdtConsulta, Qt::Key_Down);
            QTest::keyClick(d->EdtConsulta, Qt::Key_Return);
            break;
        case Saida::Esc: QTest::keyClick(d->EdtConsulta, Qt::Key_Escape); break;
        case Saida::Sair: d->BtnMdSair->click(); break;
        case Saida::Fecha: d->close(); break;
        }
        // Hands the opener the result that the exit itself set, so the order window reacts as it
        // would to a real user.
        return d->result();
    });
    entraEm(j->EdtLancamento);
    QTest::keyClick(j->EdtLancamento, Qt::Key_Asterisk);
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Pedidos"));
    EXPECT_TRUE(minimizada);
    // The dialog's position is in screen coordinates, so the point (10, 20) of the child window
    // area is mapped to the screen before they are compared.
    EXPECT_EQ(posicao, FormPrincipal->areaFilhas()->viewport()->mapToGlobal(QPoint(10, 20)));
    EXPECT_FALSE(moldura(j)->isMinimized());
    EXPECT_EQ(j->EdtLancamento->text(), QString::fromLatin1(c.lancamento));
    EXPECT_EQ(j->EdtLancamentoDia->text(), QString::fromLatin1(c.dia));
    EXPECT_EQ(j->CbxDescricao->currentText(), QString::fromLatin1(c.descricao));
}

INSTANTIATE_TEST_SUITE_P(Casos, BdFormConsultaPedidosSaidas,
                         ::testing::Values(CasoSaida{"enter", Saida::Enter, "000043", "8", "PIZZA"},
                                           CasoSaida{"esc", Saida::Esc, "", "", ""},
                                           CasoSaida{"sair", Saida::Sair, "", "3", "PIZZA"},
                                           CasoSaida{"fecha", Saida::Fecha, "000099", "3", "PIZZA"}),
                         [](const ::testing::TestParamInfo<CasoSaida>& i) { return std::string(i.param.nome); });

}  // namespace

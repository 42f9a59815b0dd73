// The dispatch window's list on a real database: the day, the progress
// filters and colours, the sum, the prefix filters, the address an order's
// kind uses, the kind rule of each installation.
#include "EntregasBanco.h"
#include "domain/FrmBuscaBase.h"
#include "orders/RegistroPedidos.h"
#include "shell/FrmCadEstados.h"
#include "shell/RegistroFilhas.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tests write orders with grava, open the window with abre, work its filters and buttons, and
// read the result back as order numbers through listados or as single values through celula. The
// helpers here add what the model alone cannot tell: how the delegate paints a cell and which
// columns the grid shows. limpaFiltros brings the window back to an unfiltered list between cases.
class BdEntregasLista : public EntregasBanco {
protected:
    // The colour and text the grid paints a cell of the order's row with.
    static QStyleOptionViewItem celulaPintada(TFrmEntregas& w, int nr, const char* coluna)
    {
        QStyleOptionViewItem o;
        const int l = int(listados(w).indexOf(nr));
        auto* d = dynamic_cast<DestaqueLinhaAtual*>(w.DBGrid1->itemDelegate());
        // An order that is not listed gives -1, and a different delegate gives a null pointer.
        // ADD_FAILURE marks the test as failed and lets the helper return an empty option; the
        // ASSERT macros cannot be used in a function that returns a value.
        if (l < 0 || !d) {
            ADD_FAILURE() << "sem a linha ou o delegado do pedido " << nr;
            return o;
        }
        // Asking the delegate to fill the option gives the final text, font and palette without
        // drawing anything.
        d->initStyleOption(&o, w.AdoQryConsulta->index(l, w.AdoQryConsulta->indiceColuna(QString::fromLatin1(coluna))));
        return o;
    }
    static QColor cor(TFrmEntregas& w, int nr)
    {
        // The customer's name serves as the sample for the row's colour.
        return celulaPintada(w, nr, "nmPessoa").palette.color(QPalette::Active, QPalette::Text);
    }
    static void limpaFiltros(TFrmEntregas& w)
    {
        for (QLineEdit* e : {w.EdtSeq, w.EdtOrcamento, w.EdtNome, w.EdtTelefone}) e->clear();
        w.CbxRegiao->setCurrentIndex(w.CbxRegiao->count() - 1);
        w.CbxMotoFiltro->setCurrentIndex(w.CbxMotoFiltro->count() - 1);
    }
    // The titles of the grid's visible columns, left to right.
    static QStringList colunasVisiveis(const TFrmEntregas& w)
    {
        QStringList t;
        // Goes by model index, which matches the order on screen as long as no header section has
        // been moved.
        for (int c = 0; c < w.AdoQryConsulta->columnCount(); ++c)
            if (!w.DBGrid1->isColumnHidden(c)) t << w.AdoQryConsulta->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

TEST_F(BdEntregasLista, DiaDaEstacaoAbertosEmVermelhoTodosComAsCoresDoAndamentoEASoma)
{
    // Six orders: 101 and 102 are open, 103 is out for delivery, 104 is delivered, 105 carries
    // flag X and is never listed, and 106 belongs to the next day.
    grava({.nr = 101, .valor = "30,00"});
    grava({.nr = 102, .cliente = kMaria, .valor = "25,50", .lancamento = QStringLiteral("000099")});
    grava({.nr = 103, .status = QStringLiteral("E"), .motoboy = kRui, .hrSaida = QStringLiteral("19:10:00")});
    grava({.nr = 104, .status = QStringLiteral("F"), .lancamento = QStringLiteral("000100")});
    grava({.nr = 105, .flag = QStringLiteral("X")});
    grava({.nr = 106, .dia = kDia.addDays(1)});
    gAgendaEntregaDelivery = true;  // so that delivery is offered on the empty list below

    auto w = abre();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Entregas dos Pedidos"));
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmEntregas"));
    // the workstation's day, not the server's
    EXPECT_EQ(w->DtInicial->date(), kDia);
    EXPECT_EQ(w->RgEntrega->itemIndex(), 0);
    EXPECT_TRUE(w->RbNaoEntregues->isChecked());
    EXPECT_EQ(w->CbxRegiao->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(w->CbxMotoFiltro->currentText(), QStringLiteral("TODOS"));
    EXPECT_TRUE(w->PnlGeral->isVisible());

    EXPECT_EQ(listados(*w), (QList<int>{101, 102}));
    // 30,00 + 25,50: the sum covers the listed orders, not the whole day.
    EXPECT_EQ(w->LblVlMotoboy->text(), QStringLiteral("R$ 55,50"));
    EXPECT_EQ(celula(*w, 101, "StatusCaixa").toString(), QStringLiteral("Falta Pagar"));
    EXPECT_EQ(celula(*w, 102, "StatusCaixa").toString(), QStringLiteral("Pago"));
    EXPECT_EQ(cor(*w, 101), QColor(Qt::red));
    // 102 is paid and still red, because the colour follows the progress and not the payment.
    EXPECT_EQ(cor(*w, 102), QColor(Qt::red));
    // The number is padded to six digits when painted, while listados compares it as a plain
    // integer.
    EXPECT_EQ(celulaPintada(*w, 101, "nrOrcamento").text, QStringLiteral("000101"));
    EXPECT_EQ(celulaPintada(*w, 102, "vlValor").text, QStringLiteral("25,50"));
    EXPECT_EQ(celulaPintada(*w, 101, "dtDataPedido").text, QStringLiteral("18/12/2026 18:30:00"));
    // the current row is the last one, bold
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(celulaPintada(*w, 102, "nmPessoa").font.bold());

    w->RbTodos->click();
    EXPECT_EQ(listados(*w), (QList<int>{101, 102, 103, 104}));
    EXPECT_EQ(cor(*w, 103), QColor(128, 0, 128));
    EXPECT_EQ(cor(*w, 104), QColor(0, 128, 0));
    // The 55,50 of the open orders plus 60,00 from 103 and 104.
    EXPECT_EQ(w->LblVlMotoboy->text(), QStringLiteral("R$ 115,50"));
    EXPECT_EQ(celula(*w, 103, "nmFuncionario").toString(), QStringLiteral("RUI"));
    EXPECT_EQ(celula(*w, 103, "hrSaida").toString(), QStringLiteral("19:10:00"));
    w->RbEmEntrega->click();
    EXPECT_EQ(listados(*w), QList<int>{103});
    w->RbEntregues->click();
    EXPECT_EQ(listados(*w), QList<int>{104});
    // Changing the day reads the list again at once. Order 106 is open, so it stays out until the
    // filter goes back to the undelivered ones.
    w->DtInicial->setDate(kDia.addDays(1));
    EXPECT_TRUE(listados(*w).isEmpty());
    w->RbNaoEntregues->click();
    EXPECT_EQ(listados(*w), QList<int>{106});

    // an empty day: nothing to declare, and departure and delivery do nothing
    w->DtInicial->setDate(kDia.addDays(2));
    EXPECT_TRUE(listados(*w).isEmpty());
    EXPECT_EQ(w->LblVlMotoboy->text(), QStringLiteral("R$ 0,00"));
    // A click on a disabled button does nothing, so without this check the silence expected below
    // would prove nothing about the empty list.
    ASSERT_TRUE(w->btnConfirmaEntrega->isEnabled());
    w->btnConfirmaSaida->click();
    w->btnConfirmaEntrega->click();
    // The menu entries must be as quiet as the buttons when no row is selected.
    w->ConfirmarSadaparaEntrega1->trigger();
    w->ConfirmarEntrega1->trigger();
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_TRUE(w->PnlGeral->isVisible());
    // The whole table is counted, hidden orders included: 101, 102, 105 and 106 are still open.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AndamentoPedido WHERE dsStatus = 'A'"), 4);
}

TEST_F(BdEntregasLista, ColunasDaGradeEAsDeMirtaleEVelmoris)
{
    grava({.nr = 1});
    const QStringList padrao{QStringLiteral("Seq"),         QStringLiteral("Nº Pedido"), QStringLiteral("Cliente"),
                             QStringLiteral("Data Pedido"), QStringLiteral("Motoboy"),   QStringLiteral("Hora Saída"),
                             QStringLiteral("Região"),      QStringLiteral("Bairro"),    QStringLiteral("Valor"),
                             QStringLiteral("Status")};
    // Compared with the usual set, the courier, the departure time and the region give way to the
    // delivery date and the attendant: nine columns instead of ten.
    const QStringList invertidas{
        QStringLiteral("Seq"),         QStringLiteral("Nº Pedido"),    QStringLiteral("Cliente"),
        QStringLiteral("Data Pedido"), QStringLiteral("Data Entrega"), QStringLiteral("Atendente"),
        QStringLiteral("Bairro"),      QStringLiteral("Valor"),        QStringLiteral("Status")};
    // The name is matched ignoring case: Mirtale here and MIRTALE in other tests select the same
    // behaviour.
    struct Caso {
        const char* empresa;
        QStringList colunas;
        bool inverter;
    } casos[] = {
        {"", padrao, false}, {"VESK", padrao, false}, {"Mirtale", invertidas, true}, {"VELMORIS", invertidas, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        // Set before the window is created, and a new window is opened for each company.
        gFlagEmpresa = c.empresa;
        auto w = abre();
        EXPECT_EQ(colunasVisiveis(*w), c.colunas);
        EXPECT_EQ(w->InverterStatusdopagamento1->isVisible(), c.inverter);
        if (c.inverter) {
            EXPECT_EQ(celula(*w, 1, "Atendente").toString(), QStringLiteral("JOANA"));
        }
    }
    // the menu's entries, in order, with their shortcuts and hints
    auto w = abre();
    QStringList textos;
    for (QAction* a : w->PopupMenu1->actions()) textos << a->text();
    EXPECT_EQ(textos,
              (QStringList{QStringLiteral("Confirmar Saída para Entrega"), QStringLiteral("Confirmar Entrega"),
                           QStringLiteral("Cancelar Entrega do Pedido"), QStringLiteral("Cancelar Saída para Entrega"),
                           QStringLiteral("Visualizar Mapa do endereço do cliente"),
                           QStringLiteral("Visualizar produtos"), QStringLiteral("Inverter Status do Pagamento")}));
    EXPECT_EQ(w->ConfirmarSadaparaEntrega1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(w->ConfirmarEntrega1->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    EXPECT_EQ(w->CancelarSadaparaEntrega1->statusTip(), QStringLiteral("Deixa o pedido como Aberto"));
    EXPECT_EQ(w->VisualizarMapadoendereodocliente1->statusTip(),
              QStringLiteral("Auxilia o motoboy na entrega dos pedidos"));
    EXPECT_EQ(w->BtnAtualizar->toolTip(), QStringLiteral("Atualizar lista dos Pedidos"));
    // a double click opens the menu
    w->DBGrid1->doubleClicked(w->AdoQryConsulta->index(0, 1));
    EXPECT_TRUE(w->PopupMenu1->isVisible());
    w->PopupMenu1->hide();
}

TEST_F(BdEntregasLista, FiltrosPorPrefixoComoOBancoDaLojaComparaETodosSemCondicao)
{
    // The numbers tell a prefix from a mere match: 312 contains 12 but does not begin with it, so
    // the filter 12 must give 12, 120 and 1234.
    grava({.nr = 12, .cliente = kJose, .seq = 1});
    grava({.nr = 120, .cliente = kMaria, .seq = 2});
    grava({.nr = 1234, .cliente = kAna, .seq = 3});
    grava({.nr = 312, .cliente = kMaria, .seq = 4});
    grava({.nr = 500, .cliente = kAna, .status = QStringLiteral("E"), .seq = 5, .motoboy = kRui});
    grava({.nr = 501, .cliente = kAna, .status = QStringLiteral("E"), .seq = 6, .motoboy = kCaio});
    auto w = abre();
    w->RbTodos->click();
    // Sorted as numbers; sorted as text, 1234 would come before 312.
    const QList<int> todos{12, 120, 312, 500, 501, 1234};
    ASSERT_EQ(listados(*w), todos);

    // Each case changes one filter. Two of them mark the edges: a percent sign in the name works
    // as a wildcard, so %SOUZA finds a surname, and a region that is not in the list, LESTE, puts
    // no condition and leaves every order listed.
    struct Caso {
        const char* nome;
        std::function<void(TFrmEntregas&)> aplica;
        QList<int> esperados;
    } casos[] = {
        {"numero comeca com 12",
         [](TFrmEntregas& f) { f.EdtOrcamento->setText(QStringLiteral("12")); },
         {12, 120, 1234}},
        {"numero 31", [](TFrmEntregas& f) { f.EdtOrcamento->setText(QStringLiteral("31")); }, {312}},
        // typed in lower case, kept in capitals, compared ignoring case
        {"nome JOS", [](TFrmEntregas& f) { f.EdtNome->setText(QStringLiteral("jos")); }, {12}},
        {"nome com porcentagem", [](TFrmEntregas& f) { f.EdtNome->setText(QStringLiteral("%SOUZA")); }, {120, 312}},
        // the start of a number, not a number that holds it later
        {"telefone 9912", [](TFrmEntregas& f) { f.EdtTelefone->setText(QStringLiteral("9912")); }, {12}},
        {"telefone 8899", [](TFrmEntregas& f) { f.EdtTelefone->setText(QStringLiteral("8899")); }, {120, 312}},
        {"numero do dia 3", [](TFrmEntregas& f) { f.EdtSeq->setText(QStringLiteral("3")); }, {1234}},
        {"regiao SUL", [](TFrmEntregas& f) { f.CbxRegiao->setCurrentText(QStringLiteral("SUL")); }, {120, 312}},
        {"regiao digitada em minusculas",
         [](TFrmEntregas& f) { f.CbxRegiao->setCurrentText(QStringLiteral("norte")); },
         {12, 500, 501, 1234}},
        {"motoboy RUI", [](TFrmEntregas& f) { f.CbxMotoFiltro->setCurrentText(QStringLiteral("RUI")); }, {500}},
        {"motoboy de cargo em minusculas",
         [](TFrmEntregas& f) { f.CbxMotoFiltro->setCurrentText(QStringLiteral("CAIO")); },
         {501}},
        {"regiao fora da lista", [](TFrmEntregas& f) { f.CbxRegiao->setCurrentText(QStringLiteral("LESTE")); }, todos},
        {"TODOS", [](TFrmEntregas&) {}, todos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filters add up, so those of the previous case have to go before the next one is applied.
        limpaFiltros(*w);
        c.aplica(*w);
        // The list has followed the filter by itself, with no press of the refresh button.
        EXPECT_EQ(listados(*w), c.esperados);
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    }
    w->EdtNome->setText(QStringLiteral("josé"));
    // The accented letter is raised to a capital as well.
    EXPECT_EQ(w->EdtNome->text(), QStringLiteral("JOSÉ"));
    EXPECT_EQ(w->EdtNome->maxLength(), 40);
    EXPECT_EQ(w->EdtSeq->maxLength(), 10);

    // the hidden codes follow the names; TODOS in both lists puts no condition into the statement
    limpaFiltros(*w);
    w->CbxRegiao->setCurrentText(QStringLiteral("SUL"));
    w->CbxMotoFiltro->setCurrentText(QStringLiteral("RUI"));
    // The name chosen in the list is turned into the code used by the query: 2 for SUL, 31 for
    // RUI.
    EXPECT_EQ(w->EdtCdRegiao->text(), QStringLiteral("2"));
    EXPECT_EQ(w->EdtCdMotoFiltro->text(), QStringLiteral("31"));
    limpaFiltros(*w);
    EXPECT_TRUE(w->EdtCdRegiao->text().isEmpty());
    EXPECT_TRUE(w->EdtCdMotoFiltro->text().isEmpty());
    QStringList instrucoes;
    // The observer collects the text of the statements run from here on. It refers to a local
    // list, so it has to be taken off before the test ends, which is done right after the refresh.
    Consulta::defineObservador([&](const Consulta::Executada& e) { instrucoes << e.sql; });
    w->BtnAtualizar->click();
    Consulta::defineObservador({});
    // With no statement caught, the loop below would pass without checking anything.
    ASSERT_FALSE(instrucoes.isEmpty());
    for (const QString& i : instrucoes) {
        EXPECT_FALSE(i.contains(QStringLiteral("G.cdRegiao = :"))) << i.toStdString();
        EXPECT_FALSE(i.contains(QStringLiteral("F.cdPessoa = :"))) << i.toStdString();
    }

    // sorted by the customer's name
    w->CbxOrdenar->setCurrentIndex(1);
    // The three orders of kAna come first, then the one of kJose, then the two of kMaria; within a
    // customer the order number decides.
    EXPECT_EQ(listados(*w), (QList<int>{500, 501, 1234, 12, 120, 312}));
}

// The address of an order sent elsewhere is the customer's delivery address,
// or the main one when there is none; an order whose customer has no address
// at all is not listed.
TEST_F(BdEntregasLista, OutroEnderecoListadoNoBairroERegiaoDoEnderecoDeEntrega)
{
    // Orders 1 and 2 share a customer and differ in tipoEndereco, so any difference in district or
    // region comes from that field.
    grava({.nr = 1, .cliente = kJose, .tipoEndereco = 1});
    grava({.nr = 2, .cliente = kJose, .tipoEndereco = 0});
    // This customer has no separate delivery address, so order 3 falls back to the main one.
    grava({.nr = 3, .cliente = kMaria, .tipoEndereco = 1});
    grava({.nr = 4, .cliente = kSemEndereco});
    auto w = abre();
    EXPECT_EQ(listados(*w), (QList<int>{1, 2, 3}));
    EXPECT_EQ(celula(*w, 1, "dsBairro").toString(), QStringLiteral("JARDIM"));
    EXPECT_EQ(celula(*w, 1, "dsRegiao").toString(), QStringLiteral("SUL"));
    EXPECT_EQ(celula(*w, 2, "dsBairro").toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(celula(*w, 2, "dsRegiao").toString(), QStringLiteral("NORTE"));
    EXPECT_EQ(celula(*w, 3, "dsBairro").toString(), QStringLiteral("JARDIM"));
    w->CbxRegiao->setCurrentText(QStringLiteral("SUL"));
    // The filter goes by the same address that is shown: order 1 counts as SUL and order 2, from
    // the same customer, as NORTE.
    EXPECT_EQ(listados(*w), (QList<int>{1, 3}));
    w->CbxRegiao->setCurrentText(QStringLiteral("NORTE"));
    EXPECT_EQ(listados(*w), QList<int>{2});
}

// Outside MIRTALE and VELMORIS a counter order is of kind B, which has no
// delivery date: the counter list is empty there. At MIRTALE it lists the
// orders without a table that the customer fetches.
TEST_F(BdEntregasLista, BalcaoListaQuemBuscaEmMirtaleENuncaUmPedidoBNasOutras)
{
    // Order 1 is fetched by the customer, 2 is delivered, 3 is of kind B without a delivery date,
    // and 4 is served at a table.
    grava({.nr = 1, .residencia = QStringLiteral("N")});
    grava({.nr = 2});
    grava({.nr = 3, .tipo = QStringLiteral("B"), .residencia = QStringLiteral("N"), .semDataEntrega = true});
    grava({.nr = 4, .tipo = QStringLiteral("M"), .residencia = QStringLiteral("N"), .mesa = kMesa});
    {
        // The inner block destroys this window before the company changes; the second half opens a
        // new one.
        auto w = abre();
        w->RbTodos->click();
        EXPECT_EQ(listados(*w), QList<int>{2});
        w->RgEntrega->botao(1)->click();
        EXPECT_TRUE(listados(*w).isEmpty());
    }
    gFlagEmpresa = "MIRTALE";
    auto w = abre();
    w->RbTodos->click();
    EXPECT_EQ(listados(*w), QList<int>{2});
    w->RgEntrega->botao(1)->click();
    // Order 4 is also marked N but has a table, and order 3 has no delivery date, so neither joins
    // order 1.
    EXPECT_EQ(listados(*w), QList<int>{1});
}

// Another workstation's uncommitted change holds up neither the list nor its
// refresh; once committed, the next refresh shows it.
TEST_F(BdEntregasLista, TransacaoAbertaDeOutraEstacaoNaoSeguraALista)
{
    grava({.nr = 7});
    auto w = abre();
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    {
        // The change stays uncommitted while the first refresh below runs.
        Transacao t(outra);
        Consulta(outra).sql(QStringLiteral("UPDATE AndamentoPedido SET dsStatus = 'E' WHERE nrOrcamento = 7")).exec();
        w->BtnAtualizar->click();
        // The list shows the last committed state, in which order 7 is still open.
        EXPECT_EQ(listados(*w), QList<int>{7});
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        t.commit();
    }
    w->BtnAtualizar->click();
    // Now that E is committed, the order no longer fits the filter for undelivered orders, which
    // is the one set when the window opens.
    EXPECT_TRUE(listados(*w).isEmpty());
}

TEST_F(BdEntregasLista, MenuAbreAJanelaRegistradaPelosPedidos)
{
    RegistraPedidos();
    // The registry builds the window from its class name, as text, and the pointer owns the result
    // and deletes it at the end of the test.
    std::unique_ptr<QWidget> janela(RegistroFilhas::cria(QStringLiteral("TFrmEntregas"), QStringLiteral("FrmEntregas"),
                                                         QStringLiteral("Entregas dos Pedidos")));
    EXPECT_NE(qobject_cast<TFrmEntregas*>(janela.get()), nullptr);
    // The registry is reached through static calls and outlives the test, so the entry is taken
    // out again.
    RegistroFilhas::remove(QStringLiteral("TFrmEntregas"));
}

}  // namespace

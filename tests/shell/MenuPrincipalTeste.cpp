/*
 * Compares the menu of the main window with a table of expected items and follows each choice from
 * permission check to child window. An item whose tag the user may not view answers with a
 * message; otherwise it opens one child window and stays grey, with its tool button, until that
 * window closes. Permissions and registered windows are global, so the fixture clears them around
 * each test. Closed children are deleted later by Qt, which is why tests release them explicitly
 * before counting again. Later tests cover registered windows, failures while creating one, and
 * the order and hints of the menu.
 */
#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"
#include "fixtures/Respostas.h"
#include "platform/Erros.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The menu as the shop's users know it: item, where it sits, caption,
// permission tag ("" opens for everyone) and the caption of the window it
// opens.
struct ItemEsperado {
    // Object name of the action and also the first part of its handler's name: MiPedidos is
    // handled by MiPedidosClick.
    const char* componente;
    // The top menu, or top menu and submenu joined by a slash, in the form that caminho() returns.
    const char* menu;
    const char* texto;
    const char* tag;
    const char* janela;
};

// Two tags occur twice, 101 and 804, and five rows have no tag. Tests that collect names do so in
// the order of these rows.
const ItemEsperado kMenu[] = {
    {"MiUnidade", "Cadastros/Parâmetros", "Unidade dos Produtos...", "257", "Cadastro de Unidade dos Produtos"},
    {"MiGrupos", "Cadastros/Parâmetros", "&Grupos dos Produtos...", "101", "Cadastro de grupo de produtos"},
    {"MiSubgrupo", "Cadastros/Parâmetros", "&Sub Grupo dos Produtos...", "107", "Cadastro de sub-grupo de produtos"},
    {"MiTpEmbalagem", "Cadastros/Parâmetros", "Tipos de Embalagens...", "800", "Cadastro dos Tipos de Embalagens"},
    {"Ingredientes1", "Cadastros/Parâmetros", "Ingredientes...", "", "Cadastro de ingredientes"},
    {"GrupodeIngrediente", "Cadastros/Parâmetros", "Grupo de Ingrediente...", "", "Cadastro de Grupo de Ingrediente"},
    {"miPrecoProduto", "Cadastros/Parâmetros", "Tamanho das pizzas...", "", "Cadastro de tamanho das pizzas"},
    {"miPrecoTamanhoPizzas", "Cadastros/Parâmetros", "Preço por tamanho das pizzas...", "",
     "Preço por tamanho das pizzas"},
    {"MiCargos", "Cadastros/Parâmetros", "Cargos dos Funcionários...", "102", "Cadastro de cargos dos funcionários"},
    {"MiRegiao", "Cadastros/Parâmetros", "Regiões / Rotas da Cidade...", "116", "Cadastro de regiões"},
    {"MiBairros", "Cadastros/Parâmetros", "Bairros...", "801", "Cadastro de Bairros"},
    {"MiClientes", "Cadastros", "Clientes...", "11", "Cadastro de Clientes"},
    {"MiFornecedores", "Cadastros", "&Fornecedores e ou Fabricantes...", "12",
     "Cadastro de Fornecedores e ou Fabricantes"},
    {"MiFuncio", "Cadastros", "Funcionários...", "13", "Cadastro de Funcionários"},
    {"MiMesas", "Cadastros", "Mesas...", "811", "Cadastro de Mesas"},
    {"Horriosparaentregas1", "Cadastros", "Horários para entregas...", "101", "Cadastro de horários para entregas"},
    {"MiProdutos", "Cadastros", "Produtos...", "19", "Cadastro de produtos"},
    {"MiPedidos", "Movimentação", "Pedidos...", "802", "Pedidos"},
    {"MiPedidoRapido", "Movimentação", "Pedido Rápido...", "812", "Pedido Rápido"},
    {"MiEntregas", "Movimentação", "Entregas dos Pedidos...", "803", "Entregas dos Pedidos"},
    {"MiCancelamento", "Movimentação", "Cancelamento...", "807", "Cancelamento"},
    {"MiCaixa", "Movimentação", "Caixa...", "32", "Consulta de caixa - Lançamentos"},
    {"MiTop", "Gráficos", "Clientes que mais compraram...", "808", "Clientes que mais compraram"},
    {"MiGraficosProdutos", "Gráficos", "Produtos mais vendidos...", "809", "Produtos mais vendidos (Top 10)"},
    {"MIsaidasProdutos", "Relatórios", "Pedidos Efetuados...", "804", "Relatório de Pedidos"},
    {"ContagemdePedidos1", "Relatórios", "Contagem de Pedidos", "", "Contagem de Pedidos"},
    {"MiEntregaPedidos", "Relatórios", "Entregas dos Pedidos...", "805", "Entrega dos Pedidos"},
    {"MiReimpressao", "Relatórios", "Reimpressão de Pedido...", "413", "Reimpressão de Pedido"},
    {"MiComissaoMotoboy", "Relatórios", "Comissão...", "810", "Comissão"},
    {"MiVendasBairro", "Relatórios", "Vendas por bairro...", "804", "Vendas por bairro"},
    {"MiSenhas", "Utilitários", "Senhas...", "51", "Cadastro de Senhas"},
    {"MiConfigurar", "Utilitários/Gerenciais", "Configuração do Sistema...", "52", "Configurações do sistema"},
};

// Texts in the table have accents and need UTF-8; component names are plain ASCII, for which
// fromLatin1 is enough.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A window standing in for one a later part of the system registers.
class JanelaDeTeste : public QLabel {
public:
    JanelaDeTeste() : QLabel(QStringLiteral("teste"))
    {
        setObjectName(QStringLiteral("JanelaDeTeste"));
        setWindowTitle(QStringLiteral("Janela registrada"));
        resize(500, 300);
    }
};

class MenuPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        LimpaPermissoes();
        gTentativasLogin = 0;
        frame = std::make_unique<TFormPrincipal>();
        // Replaced with an empty callback, so closing the window does nothing beyond the window
        // itself.
        frame->aoTerminar = [] {};
        frame->resize(1600, 900);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        RespostasMensagem fecha;  // nothing may wait on a box while the frame goes
        frame.reset();
        // Windows registered by a test may refer to its local variables, so none of them may stay
        // for the next test.
        RegistroFilhas::remove(QStringLiteral("TFrmCdCliente"));
        RegistroFilhas::remove(QStringLiteral("TFrmPedidos"));
        LimpaPermissoes();
    }

    // Grants the user one right ("V" view, "A" alter, ...) of a tag.
    static void concede(const QString& tag, Permissoes::Celula direito = Permissoes::Visualizar)
    {
        // Uses the first row without a tag and writes a single right into it. Rows are not merged,
        // so five rights of one tag take five rows. With no free row nothing is granted.
        for (Permissoes::Linha& l : gPermissoes) {
            if (!l[Permissoes::Tag].isEmpty()) continue;
            l[Permissoes::Tag] = tag;
            l[direito] = QStringLiteral("X");
            return;
        }
    }

    QList<QMdiSubWindow*> filhas() const { return frame->areaFilhas()->subWindowList(); }
    QAction* item(const char* nome) const { return frame->acao(QString::fromLatin1(nome)); }
    template <typename T>
    T* achar(const char* nome) const
    {
        return frame->findChild<T*>(QString::fromLatin1(nome));
    }
    // Until this runs, a closed child still exists, so tests call it before they count children or
    // expect an item to be enabled again.
    static void liberaFechadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Where the item sits: "Top" or "Top/Sub".
    QString caminho(QAction* a) const
    {
        // Looks at two levels only. MiGrupos, found in the submenu Parâmetros of Cadastros, gives
        // "Cadastros/Parâmetros", and an item in neither level gives an empty string, which fails
        // the comparison.
        for (QAction* topo : frame->menuBar()->actions()) {
            if (!topo->menu()) continue;
            if (topo->menu()->actions().contains(a)) return topo->text();
            for (QAction* sub : topo->menu()->actions())
                if (sub->menu() && sub->menu()->actions().contains(a)) return topo->text() + u'/' + sub->text();
        }
        return {};
    }

    // Clicks the close box of a child window's title bar.
    static void clicaFechar(QMdiSubWindow* sub)
    {
        // The title bar is drawn by the style and has no button widget to click, so the style is
        // asked where it puts the close box. The option has to describe the window as it is drawn,
        // active and with all its controls, for the answer to fit.
        QStyleOptionTitleBar opcao;
        opcao.initFrom(sub);
        opcao.subControls = QStyle::SC_All;
        opcao.titleBarFlags = sub->windowFlags();
        opcao.titleBarState = sub->windowState() | Qt::WindowActive;
        opcao.state |= QStyle::State_Active;
        opcao.text = sub->windowTitle();
        // The height comes first because the rectangle of the bar, which the close box is measured
        // in, depends on it.
        const int altura = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, sub);
        opcao.rect = QRect(0, 0, sub->width(), altura);
        const QRect caixa =
            sub->style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarCloseButton, sub);
        // An empty rectangle would mean that there is no close box. The ASSERT leaves only this
        // helper, and the caller then fails on its own count of children.
        ASSERT_TRUE(caixa.isValid());
        // the title bar learns which button is under the mouse as it moves
        QTest::mouseMove(sub, caixa.center());
        QTest::mouseClick(sub, Qt::LeftButton, {}, caixa.center());
    }

    std::unique_ptr<TFormPrincipal> frame;
};

}  // namespace

TEST_F(MenuPrincipal, CadaItemComSeuLugarTextoPermissaoEJanela)
{
    for (const ItemEsperado& e : kMenu) {
        SCOPED_TRACE(e.componente);
        QAction* a = item(e.componente);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), u8(e.texto));
        EXPECT_EQ(caminho(a), u8(e.menu));
        // the hidden report item cannot be chosen; its handler is run instead
        const bool oculto = !a->isVisible();
        const auto escolhe = [&] {
            // Runs the handler by name, for example MiEntregaPedidosClick, through the meta-object
            // of the window.
            if (oculto) QMetaObject::invokeMethod(frame.get(), QByteArray(QByteArray(e.componente) + "Click").constData());
            else a->trigger();
        };
        if (!oculto) {
            // A disabled action ignores trigger(), and the checks below would then fail without
            // showing why.
            ASSERT_TRUE(a->isEnabled());
        }
        const QString tag = u8(e.tag);

        RespostasMensagem respostas;
        if (!tag.isEmpty()) {
            // no right at all, then every right but view: refused both times
            escolhe();
            // Each right is stored in a row of its own under the same tag, so the check has to
            // find no view right in any of the five.
            for (auto direito : {Permissoes::Incluir, Permissoes::Alterar, Permissoes::Excluir, Permissoes::Imprimir,
                                 Permissoes::Baixa})
                concede(tag, direito);
            escolhe();
            // One box for the attempt without rights and one for the attempt without view.
            ASSERT_EQ(respostas.exibidas.size(), 2);
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
            EXPECT_TRUE(filhas().isEmpty());
            if (!oculto) {
                EXPECT_TRUE(a->isEnabled());
            }
            // The five rights are dropped, so view alone has to be enough to open the window.
            LimpaPermissoes();
            concede(tag);
        }
        escolhe();
        ASSERT_EQ(filhas().size(), 1);
        EXPECT_EQ(filhas().first()->windowTitle(), u8(e.janela));
        // Grey while its window is open, whichever way the handler was started.
        EXPECT_FALSE(a->isEnabled());
        // An item without a tag opens although nothing was granted, and no box may have appeared
        // on the way.
        if (tag.isEmpty()) {
            EXPECT_TRUE(respostas.exibidas.isEmpty());
        }

        // Closing and then releasing the child is what enables the item again. This also leaves
        // the next row with no child open.
        filhas().first()->close();
        liberaFechadas();
        EXPECT_TRUE(filhas().isEmpty());
        if (!oculto) {
            EXPECT_TRUE(a->isEnabled());
        }
        LimpaPermissoes();
    }
}

TEST_F(MenuPrincipal, UmaTagGuardaExatamenteSeusItens)
{
    struct Caso {
        const char* tag;
        QStringList abrem;
    };
    const Caso casos[] = {
        {"101", {QStringLiteral("MiGrupos"), QStringLiteral("Horriosparaentregas1")}},
        {"804", {QStringLiteral("MIsaidasProdutos"), QStringLiteral("MiVendasBairro")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tag);
        LimpaPermissoes();
        concede(QString::fromLatin1(c.tag));
        RespostasMensagem respostas;
        QStringList abriram;
        for (const ItemEsperado& e : kMenu) {
            // Items without a tag open for everyone and would say nothing about this one.
            if (!*e.tag) continue;
            const auto antes = filhas().size();
            QMetaObject::invokeMethod(frame.get(), QByteArray(QByteArray(e.componente) + "Click").constData());
            // A refusal adds no child, so growth tells which items opened. With tag 101 the list
            // becomes MiGrupos, Horriosparaentregas1, in table order, and the expected lists have
            // to follow that order.
            if (filhas().size() > antes) abriram << QString::fromLatin1(e.componente);
        }
        EXPECT_EQ(abriram, c.abrem);
        // Closed before the next tag, since an item whose window is still open would add no child.
        for (QMdiSubWindow* f : filhas()) f->close();
        liberaFechadas();
    }
}

TEST_F(MenuPrincipal, ItensSemTagAbremParaQualquerUsuario)
{
    RespostasMensagem respostas;  // a user with no right at all
    for (const char* nome : {"Ingredientes1", "GrupodeIngrediente", "miPrecoProduto", "miPrecoTamanhoPizzas",
                             "ContagemdePedidos1"})
        item(nome)->trigger();
    // Nothing is closed in between, so the five windows are open side by side.
    EXPECT_EQ(filhas().size(), 5);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(MenuPrincipal, PedidosSemATag802NegaENaoAbre)
{
    // Rights to two other items, so the refusal comes from the missing tag and not from an empty
    // table.
    concede(QStringLiteral("11"));
    concede(QStringLiteral("812"));
    RespostasMensagem respostas;
    QTest::mouseClick(achar<QToolButton>("ToolButton9"), Qt::LeftButton);
    item("MiPedidos")->trigger();
    // One box from the tool button and one from the menu item.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_TRUE(filhas().isEmpty());
    // Open windows are looked up without the leading T, while the registry of windows to create
    // uses the name with it.
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmPedidos")), nullptr);
    EXPECT_TRUE(item("MiPedidos")->isEnabled());
    EXPECT_TRUE(achar<QToolButton>("ToolButton9")->isEnabled());
}

TEST_F(MenuPrincipal, ClientesFicaCinzaAteAJanelaFechar)
{
    concede(QStringLiteral("11"));
    QAction* clientes = item("MiClientes");
    auto* botao = achar<QToolButton>("TbMiClientes");
    ASSERT_TRUE(botao);

    // opened from the tool bar; a second click cannot open another
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_EQ(filhas().size(), 1);
    EXPECT_FALSE(clientes->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    // Item and button are both disabled now, so neither attempt may add a second child.
    clientes->trigger();
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(filhas().size(), 1);

    // the close box of the title bar
    QMdiSubWindow* sub = filhas().first();
    clicaFechar(sub);
    liberaFechadas();
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_TRUE(clientes->isEnabled());
    EXPECT_TRUE(botao->isEnabled());

    // closed by the window itself (its own exit button): the frame goes too
    clientes->trigger();
    ASSERT_EQ(filhas().size(), 1);
    // Gives the window inside the child frame, not the frame itself, which is why it is compared
    // with widget().
    QWidget* janela = RegistroFilhas::aberta(QStringLiteral("FrmCdCliente"));
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela, filhas().first()->widget());
    EXPECT_FALSE(botao->isEnabled());
    janela->close();
    // Released in two rounds: the first deletes what is already queued, the event pass lets the
    // child frame react to losing its window, and the second deletes what that reaction queued.
    liberaFechadas();
    QCoreApplication::processEvents();
    liberaFechadas();
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmCdCliente")), nullptr);
}

TEST_F(MenuPrincipal, PedidosAbreCom946DeLarguraEOBotaoCinza)
{
    concede(QStringLiteral("802"));
    concede(QStringLiteral("11"));
    item("MiPedidos")->trigger();
    ASSERT_EQ(filhas().size(), 1);
    QMdiSubWindow* pedidos = filhas().first();
    // The width is fixed, while the height follows the main window: with alturaFundo() at 700 it
    // is 695.
    EXPECT_EQ(pedidos->width(), 946);
    EXPECT_EQ(pedidos->height(), frame->alturaFundo() - 5);
    EXPECT_FALSE(achar<QToolButton>("ToolButton9")->isEnabled());
    EXPECT_TRUE(RegistroFilhas::aberta(QStringLiteral("FrmPedidos")));

    // cascading for the next window leaves its size alone
    item("MiClientes")->trigger();
    ASSERT_EQ(filhas().size(), 2);
    // Opening another window rearranges positions only. Read together with the next check, both
    // children have moved apart and this one has kept its width.
    EXPECT_EQ(pedidos->width(), 946);
    EXPECT_NE(filhas()[0]->pos(), filhas()[1]->pos());

    pedidos->close();
    liberaFechadas();
    EXPECT_TRUE(achar<QToolButton>("ToolButton9")->isEnabled());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmPedidos")), nullptr);
}

TEST_F(MenuPrincipal, JanelaRegistradaSubstituiAProvisoria)
{
    concede(QStringLiteral("11"));
    int criadas = 0;
    // Registered under the name with the leading T; the open window is then found under
    // FrmCdCliente, whatever its own object name is.
    RegistroFilhas::registra(QStringLiteral("TFrmCdCliente"), [&] {
        ++criadas;
        return new JanelaDeTeste;
    });
    item("MiClientes")->trigger();
    // Choosing the item once creates exactly one window.
    EXPECT_EQ(criadas, 1);
    ASSERT_EQ(filhas().size(), 1);
    auto* janela = qobject_cast<QLabel*>(filhas().first()->widget());
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->objectName(), QStringLiteral("JanelaDeTeste"));
    EXPECT_EQ(filhas().first()->windowTitle(), QStringLiteral("Janela registrada"));
    EXPECT_EQ(janela->size(), QSize(500, 300));  // the size it gave itself
    EXPECT_EQ(RegistroFilhas::aberta<QLabel>(QStringLiteral("FrmCdCliente")), janela);
}

TEST_F(MenuPrincipal, ErroAoCriarAJanelaMostraAMensagemEDeixaOItemHabilitado)
{
    concede(QStringLiteral("11"));
    concede(QStringLiteral("802"));
    // The return type has to be written out, since a lambda that only throws would be taken as
    // returning nothing.
    const auto falha = []() -> QWidget* { throw Erro(QStringLiteral("Tabela Cliente inacessível")); };
    RegistroFilhas::registra(QStringLiteral("TFrmCdCliente"), falha);
    RegistroFilhas::registra(QStringLiteral("TFrmPedidos"), falha);
    RespostasMensagem respostas;
    item("MiClientes")->trigger();
    item("MiPedidos")->trigger();
    // Each failed creation gives one box with the text of the exception. No empty child frame
    // stays behind, and the item does not stay grey for a window that never opened.
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Tabela Cliente inacessível"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(filhas().isEmpty());
    EXPECT_TRUE(item("MiClientes")->isEnabled());
    EXPECT_TRUE(item("MiPedidos")->isEnabled());
    EXPECT_TRUE(achar<QToolButton>("ToolButton9")->isEnabled());
}

TEST_F(MenuPrincipal, MenusNaOrdemDicasEItemOculto)
{
    QStringList topos;
    // The captions are compared as a complete list, so an added, missing or moved top menu fails
    // here.
    for (QAction* a : frame->menuBar()->actions()) topos << a->text();
    EXPECT_EQ(topos, (QStringList{QStringLiteral("Cadastros"), QStringLiteral("Movimentação"),
                                  QStringLiteral("Gráficos"), QStringLiteral("Relatórios"),
                                  QStringLiteral("Utilitários"), QStringLiteral("&Janela"), QStringLiteral("Ajuda")}));

    EXPECT_EQ(caminho(item("Sair1")), QStringLiteral("Cadastros"));
    EXPECT_EQ(caminho(item("MiUsuario")), QStringLiteral("Utilitários"));
    EXPECT_EQ(item("Sair1")->text(), QStringLiteral("Sair"));
    EXPECT_EQ(item("MiUsuario")->text(), QStringLiteral("Mudar de Usuário..."));

    struct Dica {
        const char* item;
        const char* dica;
    };
    const Dica dicas[] = {
        {"MiTpEmbalagem", "Cadastros dos tipos / tamanhos das embalagens"},
        {"Ingredientes1", "Cadastro de ingredientes."},
        {"miPrecoProduto", "Define a quantidade de fatias de cada pizza."},
        {"miPrecoTamanhoPizzas", "Define preço para os tamanhos das pizzas."},
        {"MiBairros", "Cadastro de bairros das cidades."},
        {"MiClientes", "Cadastro de Clientes"},
        {"MiFuncio", "Cadastro dos Funcionários..."},
        {"MiProdutos", "Cadastro dos Produtos..."},
        {"Sair1", "Fechar o sistema..."},
        {"MiPedidos", "Pedidos dos clientes..."},
        {"MiPedidoRapido", "Realiza pedidos de forma rápida (Somente para mesas)"},
        {"MiEntregas", "Andamento das Entregas dos Pedidos..."},
        {"MIsaidasProdutos", "Saídas dos Pedidos..."},
        {"MiReimpressao", "Reimpressão de Pedidos"},
        {"MiUsuario", "Trocar de usuario ou travar o Vesk"},
        {"MiConfigurar", "Configurações deste programa"},
    };
    // Compared letter by letter, final dots included, and the item's name is printed on failure.
    for (const Dica& d : dicas) EXPECT_EQ(item(d.item)->statusTip(), u8(d.dica)) << d.item;
    EXPECT_TRUE(item("MiCaixa")->statusTip().isEmpty());

    // the hint of the item under the mouse reaches the status bar
    item("MiBairros")->showStatusText(frame.get());
    EXPECT_EQ(frame->painelStatus(1)->text(), QStringLiteral("Cadastro de bairros das cidades."));

    // the hidden report item is not shown
    EXPECT_FALSE(item("MiEntregaPedidos")->isVisible());
    EXPECT_TRUE(item("MIsaidasProdutos")->isVisible());
}

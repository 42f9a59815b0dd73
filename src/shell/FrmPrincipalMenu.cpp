// The main menu MmPrincipal of the frame window: its items, their handlers
// and the child windows they open.
#include "core/Permissoes.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

using Handler = void (TFormPrincipal::*)();

// One item of MmPrincipal. `classe` empty: the item opens no child window.
struct ItemMenu {
    // The key that ties a row to its action and its handler: itemPorNome compares it exactly, case
    // included, with the literal each Click method passes to abreFuncao. It is compared as Latin-1
    // while the texts are decoded as UTF-8, so keep it to plain ASCII letters and digits.
    const char* componente;
    const char* menu;     // top menu, then "/" and the sub menu where there is one
    const char* texto;
    // Read in abreFuncao at the click, not while the menu is built, so montaMenuPrincipal adds the
    // item whatever the user's rights are. Two rows may share a tag: "101" covers MiGrupos and
    // Horriosparaentregas1, "804" covers MIsaidasProdutos and MiVendasBairro, and granting or
    // refusing it acts on both.
    const char* tag;      // "" opens for every logged-in user
    // Handed to RegistroFilhas::cria together with instancia and titulo, which is how the window
    // gets built without this file including its header.
    const char* classe;
    // Also the name under which abreFuncao records the open window through
    // RegistroFilhas::defineAberta.
    const char* instancia;
    const char* titulo;   // the child window's own caption
    const char* dica;
    // Holds no link to componente: the method names its row again by a string, so a new row needs
    // both the pointer here and the matching literal there.
    Handler handler;
    // Last and defaulted so that rows can leave it out. A hidden item still gets its action, its
    // connection and its place in the menu; it is merely not visible.
    bool oculto = false;
};

// Top to bottom, as the menu shows them.
const ItemMenu kItens[] = {
    {"MiUnidade", "Cadastros/Parâmetros", "Unidade dos Produtos...", "257", "TFrmCdUnidade", "FrmCdUnidade",
     "Cadastro de Unidade dos Produtos", "", &TFormPrincipal::MiUnidadeClick},
    {"MiGrupos", "Cadastros/Parâmetros", "&Grupos dos Produtos...", "101", "TFrmCdGrupo", "FrmCdGrupo",
     "Cadastro de grupo de produtos", "", &TFormPrincipal::MiGruposClick},
    {"MiSubgrupo", "Cadastros/Parâmetros", "&Sub Grupo dos Produtos...", "107", "TFrmSubGrupo", "FrmSubGrupo",
     "Cadastro de sub-grupo de produtos", "", &TFormPrincipal::MiSubgrupoClick},
    {"MiTpEmbalagem", "Cadastros/Parâmetros", "Tipos de Embalagens...", "800", "TFrmTipoEmbalagem",
     "FrmTipoEmbalagem", "Cadastro dos Tipos de Embalagens", "Cadastros dos tipos / tamanhos das embalagens",
     &TFormPrincipal::MiTpEmbalagemClick},
    {"Ingredientes1", "Cadastros/Parâmetros", "Ingredientes...", "", "TFrmCdIngrediente", "FrmCdIngrediente",
     "Cadastro de ingredientes", "Cadastro de ingredientes.", &TFormPrincipal::Ingredientes1Click},
    {"GrupodeIngrediente", "Cadastros/Parâmetros", "Grupo de Ingrediente...", "", "TFrmGrupoIngrediente",
     "FrmGrupoIngrediente", "Cadastro de Grupo de Ingrediente", "", &TFormPrincipal::GrupodeIngredienteClick},
    {"miPrecoProduto", "Cadastros/Parâmetros", "Tamanho das pizzas...", "", "TFrmcdTamanhoPizza",
     "FrmcdTamanhoPizza", "Cadastro de tamanho das pizzas", "Define a quantidade de fatias de cada pizza.",
     &TFormPrincipal::miPrecoProdutoClick},
    {"miPrecoTamanhoPizzas", "Cadastros/Parâmetros", "Preço por tamanho das pizzas...", "",
     "TFrmcdPrecoTamanhoPizza", "FrmcdPrecoTamanhoPizza", "Preço por tamanho das pizzas",
     "Define preço para os tamanhos das pizzas.", &TFormPrincipal::miPrecoTamanhoPizzasClick},
    {"MiCargos", "Cadastros/Parâmetros", "Cargos dos Funcionários...", "102", "TFrmCdCargos", "FrmCdCargos",
     "Cadastro de cargos dos funcionários", "", &TFormPrincipal::MiCargosClick},
    {"MiRegiao", "Cadastros/Parâmetros", "Regiões / Rotas da Cidade...", "116", "TFrmCdRegioes", "FrmCdRegioes",
     "Cadastro de regiões", "", &TFormPrincipal::MiRegiaoClick},
    {"MiBairros", "Cadastros/Parâmetros", "Bairros...", "801", "TFrmCdBairro", "FrmCdBairro", "Cadastro de Bairros",
     "Cadastro de bairros das cidades.", &TFormPrincipal::MiBairrosClick},

    {"MiClientes", "Cadastros", "Clientes...", "11", "TFrmCdCliente", "FrmCdCliente", "Cadastro de Clientes",
     "Cadastro de Clientes", &TFormPrincipal::MiClientesClick},
    {"MiFornecedores", "Cadastros", "&Fornecedores e ou Fabricantes...", "12", "TFrmCdFornecedor",
     "FrmCdFornecedor", "Cadastro de Fornecedores e ou Fabricantes", "", &TFormPrincipal::MiFornecedoresClick},
    {"MiFuncio", "Cadastros", "Funcionários...", "13", "TFrmCdFuncionarios", "FrmCdFuncionarios",
     "Cadastro de Funcionários", "Cadastro dos Funcionários...", &TFormPrincipal::MiFuncioClick},
    {"MiMesas", "Cadastros", "Mesas...", "811", "TFrmCdMesas", "FrmCdMesas", "Cadastro de Mesas", "",
     &TFormPrincipal::MiMesasClick},
    {"Horriosparaentregas1", "Cadastros", "Horários para entregas...", "101", "TFrmCdHora", "FrmCdHora",
     "Cadastro de horários para entregas", "", &TFormPrincipal::Horriosparaentregas1Click},
    {"MiProdutos", "Cadastros", "Produtos...", "19", "TFrmCdProduto", "FrmCdProduto", "Cadastro de produtos",
     "Cadastro dos Produtos...", &TFormPrincipal::MiProdutosClick},
    {"Sair1", "Cadastros", "Sair", "", "", "", "", "Fechar o sistema...", &TFormPrincipal::Sair1Click},

    {"MiPedidos", "Movimentação", "Pedidos...", "802", "TFrmPedidos", "FrmPedidos", "Pedidos",
     "Pedidos dos clientes...", &TFormPrincipal::MiPedidosClick},
    {"MiPedidoRapido", "Movimentação", "Pedido Rápido...", "812", "TFrmPedidoRapido", "FrmPedidoRapido",
     "Pedido Rápido", "Realiza pedidos de forma rápida (Somente para mesas)", &TFormPrincipal::MiPedidoRapidoClick},
    {"MiEntregas", "Movimentação", "Entregas dos Pedidos...", "803", "TFrmEntregas", "FrmEntregas",
     "Entregas dos Pedidos", "Andamento das Entregas dos Pedidos...", &TFormPrincipal::MiEntregasClick},
    {"MiCancelamento", "Movimentação", "Cancelamento...", "807", "TFrmCancelamento", "FrmCancelamento",
     "Cancelamento", "", &TFormPrincipal::MiCancelamentoClick},
    {"MiCaixa", "Movimentação", "Caixa...", "32", "TFrmCaixa", "FrmCaixa", "Consulta de caixa - Lançamentos", "",
     &TFormPrincipal::MiCaixaClick},

    {"MiTop", "Gráficos", "Clientes que mais compraram...", "808", "TFrmGrafClientes", "FrmGrafClientes",
     "Clientes que mais compraram", "", &TFormPrincipal::MiTopClick},
    {"MiGraficosProdutos", "Gráficos", "Produtos mais vendidos...", "809", "TFrmGrafProdutos", "FrmGrafProdutos",
     "Produtos mais vendidos (Top 10)", "", &TFormPrincipal::MiGraficosProdutosClick},

    {"MIsaidasProdutos", "Relatórios", "Pedidos Efetuados...", "804", "TFormSaidasProdutos", "FormSaidasProdutos",
     "Relatório de Pedidos", "Saídas dos Pedidos...", &TFormPrincipal::MIsaidasProdutosClick},
    {"ContagemdePedidos1", "Relatórios", "Contagem de Pedidos", "", "TFormContagemPedidos", "FormContagemPedidos",
     "Contagem de Pedidos", "", &TFormPrincipal::ContagemdePedidos1Click},
    {"MiEntregaPedidos", "Relatórios", "Entregas dos Pedidos...", "805", "TFormEntregaPedidos", "FormEntregaPedidos",
     "Entrega dos Pedidos", "", &TFormPrincipal::MiEntregaPedidosClick, true},
    {"MiReimpressao", "Relatórios", "Reimpressão de Pedido...", "413", "TFrmReimpressao", "FrmReimpressao",
     "Reimpressão de Pedido", "Reimpressão de Pedidos", &TFormPrincipal::MiReimpressaoClick},
    {"MiComissaoMotoboy", "Relatórios", "Comissão...", "810", "TFormComissaoMotoboy", "FormComissaoMotoboy",
     "Comissão", "", &TFormPrincipal::MiComissaoMotoboyClick},
    {"MiVendasBairro", "Relatórios", "Vendas por bairro...", "804", "TFormVendasBairro", "FormVendasBairro",
     "Vendas por bairro", "", &TFormPrincipal::MiVendasBairroClick},

    {"MiSenhas", "Utilitários", "Senhas...", "51", "TFrmCdSenha", "FrmCdSenha", "Cadastro de Senhas", "",
     &TFormPrincipal::MiSenhasClick},
    {"MiUsuario", "Utilitários", "Mudar de Usuário...", "", "", "", "", "Trocar de usuario ou travar o Vesk",
     &TFormPrincipal::MiUsuarioClick},
    {"MiConfigurar", "Utilitários/Gerenciais", "Configuração do Sistema...", "52", "TFrmConfigurar", "FrmConfigurar",
     "Configurações do sistema", "Configurações deste programa", &TFormPrincipal::MiConfigurarClick},
};

// The captions hold accented letters that take two bytes each in UTF-8; read as Latin-1, the "ó"
// of "Relatórios" would show as two wrong characters.
QString txt(const char* s) { return QString::fromUtf8(s); }

// Gives a pointer into the constant table, valid for the whole run and not to be freed, or null
// for an unknown name. With a duplicated componente the first row would win.
const ItemMenu* itemPorNome(const QString& componente)
{
    for (const ItemMenu& i : kItens)
        if (componente == QLatin1String(i.componente)) return &i;
    return nullptr;
}

// Finds or creates, so rows with the same path share one sub menu: the first
// "Cadastros/Parâmetros" row creates "Parâmetros" and the other ten find it. The caption must
// match to the letter, including any "&", or a second sub menu appears.
QMenu* subMenu(QMenu* pai, const QString& titulo)
{
    // Testing a->menu() first skips plain items and separators, so an ordinary item with the same
    // caption is not taken for the sub menu.
    for (QAction* a : pai->actions())
        if (a->menu() && a->text() == titulo) return a->menu();
    return pai->addMenu(titulo);
}

}  // namespace

// Walks kItens once, and the order of the rows becomes the order on screen. A sub menu takes its
// place when its first row is reached, which puts "Parâmetros" above "Clientes..." and
// "Gerenciais" below "Mudar de Usuário...".
void TFormPrincipal::montaMenuPrincipal()
{
    for (const ItemMenu& i : kItens) {
        QAction* a = novaAcao(txt(i.componente), txt(i.texto), txt(i.dica));
        a->setVisible(!i.oculto);
        connect(a, &QAction::triggered, this, i.handler);
        const QString caminho = txt(i.menu);
        // The part before the first "/" names the top menu: "Utilitários/Gerenciais" gives
        // "Utilitários", and a path without a slash, such as "Cadastros", is returned whole.
        QMenu* menu = menuTopo(caminho.section(u'/', 0, 0));
        // Takes everything after the first slash, so only one level of nesting exists; a second
        // slash would become part of the sub menu's caption.
        if (caminho.contains(u'/')) menu = subMenu(menu, caminho.section(u'/', 1));
        // Must come before addAction, since both append at the end: this way the line stands
        // between "Produtos..." and "Sair".
        if (a->objectName() == u"Sair1") menu->addSeparator();
        menu->addAction(a);
    }
}

// The frame takes over janela, and the returned sub window is freed when it closes, so a caller
// that keeps the pointer beyond its own call needs a guarded one.
QMdiSubWindow* TFormPrincipal::mostraFilha(QWidget* janela, QAction* item, Qt::WindowFlags bordas)
{
    // the size the window gave itself, if any; a new sub window starts at the
    // widget's size hint instead
    const QSize tamanho = janela->testAttribute(Qt::WA_Resized) ? janela->size() : QSize();
    // Without this, a window closing itself would only be hidden: destroyed would not fire and its
    // menu item would stay grey.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(janela, bordas);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The closing of sub is queued so that it runs from the event loop, after janela's destructor
    // has finished. The pointer is tested again there because sub may have gone in the meantime.
    QPointer<QMdiSubWindow> psub(sub);
    QPointer<QAction> pitem(item);
    // Closed by its own button or by the close box, the window is freed; then
    // the function may be opened again. Only guarded pointers here: this also
    // runs while the frame itself is being taken down.
    connect(janela, &QObject::destroyed, this, [psub, pitem] {
        // Empty when the caller passed no item, or when the action was destroyed before the
        // window.
        if (pitem) pitem->setEnabled(true);
        // a window that closed itself leaves its empty frame behind
        if (psub) QMetaObject::invokeMethod(psub.data(), [psub] { if (psub) psub->close(); }, Qt::QueuedConnection);
    });
    // Shown before the resize, because the next step measures the frame from the two sizes as they
    // are once laid out.
    sub->show();
    // Adds what janela lacks to the outer size, which keeps the frame's borders and title bar out
    // of the sum. If janela wanted 800x600 and now has 400x300 inside a 420x330 sub window, sub
    // becomes 820x630 and janela gets its 800x600. An unset tamanho is invalid and leaves the size
    // hint in force.
    if (tamanho.isValid()) sub->resize(sub->size() + (tamanho - janela->size()));
    return sub;
}

// Common path of the Click methods below: find the row and its action, check the permission, build
// the window, show it, record it, grey the item. Each early return leaves the item enabled, so the
// user can try again.
void TFormPrincipal::abreFuncao(const QString& componente)
{
    const ItemMenu* i = itemPorNome(componente);
    QAction* item = acao(componente);
    if (!i || !item) return;
    // An empty tag stops the test before VerificaPermissao is called. Only the answer "N" refuses;
    // any other value goes on to open the window.
    if (*i->tag && VerificaPermissao(txt(i->tag), QStringLiteral("V"), true) == u"N") return;

    const bool pedidos = componente == u"MiPedidos";
    // the order window: its item and its tool-bar button go grey before the
    // (slow) window is built, so a second click cannot open another
    if (pedidos) item->setEnabled(false);
    QWidget* janela = nullptr;
    // Building a window may throw, and an exception must not leave a slot into Qt's event loop.
    // Both handlers show the message and leave janela null, which leads to the clean-up below.
    try {
        janela = RegistroFilhas::cria(txt(i->classe), txt(i->instancia), txt(i->titulo));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    } catch (const std::exception& e) {
        Mensagem::erro(QString::fromUtf8(e.what()), this);
    }
    // Reached after a caught error and also when cria itself returns null, in which case no
    // message is shown here.
    if (!janela) {
        // Undoes the early greying of MiPedidos; for the other items it changes nothing.
        item->setEnabled(true);
        return;
    }
    QMdiSubWindow* sub = mostraFilha(janela, item);
    // Replaces the size mostraFilha settled on and applies to the outer window, frame included:
    // with a background 700 pixels high it becomes 946x695.
    if (pedidos) sub->resize(946, alturaFundo() - 5);
    RegistroFilhas::defineAberta(txt(i->instancia), janela);
    // The counterpart is the destroyed connection in mostraFilha, which enables the item again
    // when the window is freed.
    item->setEnabled(false);
    cascata();
}

// From here on each method passes the componente of its own row. A misspelt name would compile and
// then do nothing when clicked, as abreFuncao returns silently on an unknown one.
void TFormPrincipal::MiUnidadeClick() { abreFuncao(QStringLiteral("MiUnidade")); }
void TFormPrincipal::MiGruposClick() { abreFuncao(QStringLiteral("MiGrupos")); }
void TFormPrincipal::MiSubgrupoClick() { abreFuncao(QStringLiteral("MiSubgrupo")); }
void TFormPrincipal::MiTpEmbalagemClick() { abreFuncao(QStringLiteral("MiTpEmbalagem")); }
// No permission tag in its row, as with GrupodeIngrediente, miPrecoProduto, miPrecoTamanhoPizzas
// and ContagemdePedidos1: the window opens without a check.
void TFormPrincipal::Ingredientes1Click() { abreFuncao(QStringLiteral("Ingredientes1")); }
void TFormPrincipal::GrupodeIngredienteClick() { abreFuncao(QStringLiteral("GrupodeIngrediente")); }
// Despite its name this opens the pizza sizes (TFrmcdTamanhoPizza); the prices by size belong to
// the next method.
void TFormPrincipal::miPrecoProdutoClick() { abreFuncao(QStringLiteral("miPrecoProduto")); }
void TFormPrincipal::miPrecoTamanhoPizzasClick() { abreFuncao(QStringLiteral("miPrecoTamanhoPizzas")); }
void TFormPrincipal::MiCargosClick() { abreFuncao(QStringLiteral("MiCargos")); }
void TFormPrincipal::MiRegiaoClick() { abreFuncao(QStringLiteral("MiRegiao")); }
void TFormPrincipal::MiBairrosClick() { abreFuncao(QStringLiteral("MiBairros")); }
void TFormPrincipal::MiClientesClick() { abreFuncao(QStringLiteral("MiClientes")); }
void TFormPrincipal::MiFornecedoresClick() { abreFuncao(QStringLiteral("MiFornecedores")); }
void TFormPrincipal::MiFuncioClick() { abreFuncao(QStringLiteral("MiFuncio")); }
void TFormPrincipal::MiMesasClick() { abreFuncao(QStringLiteral("MiMesas")); }
void TFormPrincipal::Horriosparaentregas1Click() { abreFuncao(QStringLiteral("Horriosparaentregas1")); }
void TFormPrincipal::MiProdutosClick() { abreFuncao(QStringLiteral("MiProdutos")); }
// The one name abreFuncao treats apart, with early greying and a fixed size. MiPedidoRapido below
// follows the ordinary path.
void TFormPrincipal::MiPedidosClick() { abreFuncao(QStringLiteral("MiPedidos")); }
void TFormPrincipal::MiPedidoRapidoClick() { abreFuncao(QStringLiteral("MiPedidoRapido")); }
void TFormPrincipal::MiEntregasClick() { abreFuncao(QStringLiteral("MiEntregas")); }
void TFormPrincipal::MiCancelamentoClick() { abreFuncao(QStringLiteral("MiCancelamento")); }
void TFormPrincipal::MiCaixaClick() { abreFuncao(QStringLiteral("MiCaixa")); }
void TFormPrincipal::MiTopClick() { abreFuncao(QStringLiteral("MiTop")); }
void TFormPrincipal::MiGraficosProdutosClick() { abreFuncao(QStringLiteral("MiGraficosProdutos")); }
void TFormPrincipal::MIsaidasProdutosClick() { abreFuncao(QStringLiteral("MIsaidasProdutos")); }
void TFormPrincipal::ContagemdePedidos1Click() { abreFuncao(QStringLiteral("ContagemdePedidos1")); }
// Its row is marked oculto, so the menu does not show the item, yet the slot stays connected and
// checks tag "805" like any other.
void TFormPrincipal::MiEntregaPedidosClick() { abreFuncao(QStringLiteral("MiEntregaPedidos")); }
void TFormPrincipal::MiReimpressaoClick() { abreFuncao(QStringLiteral("MiReimpressao")); }
void TFormPrincipal::MiComissaoMotoboyClick() { abreFuncao(QStringLiteral("MiComissaoMotoboy")); }
void TFormPrincipal::MiVendasBairroClick() { abreFuncao(QStringLiteral("MiVendasBairro")); }
void TFormPrincipal::MiSenhasClick() { abreFuncao(QStringLiteral("MiSenhas")); }
void TFormPrincipal::MiConfigurarClick() { abreFuncao(QStringLiteral("MiConfigurar")); }

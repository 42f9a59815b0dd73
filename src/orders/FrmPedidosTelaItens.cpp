// The order window's controls below the header: item entry, the lines, the
// values, the buttons, the menus and the scale timer; and the layout of the
// whole window (the settlement panel is FrmPedidosTelaBaixa.cpp's).
#include "orders/CodigosPedido.h"
#include "orders/FrmPedidos.h"
#include "orders/FrmPedidosComponentes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace ComponentesPedidos;

namespace {

// Assembles the whole order window and builds the part below the header. montaTela calls the
// methods that make each area, places what they return and creates the timer; the areas made here
// are item entry, the grid of lines with its footer, the column of values, the buttons and the two
// context menus. The order of those calls matters, since some areas need widgets that an earlier
// one created. The value edits start as formatted text because CalculaTotais and CalculaDescontos
// use these texts as their storage, reading them back and writing over them.
QLineEdit* campoValorPedido(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    QLineEdit* e = edit(pai, nome, 0, dica);
    e->setText(texto);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

// Two orders must hold here: PnlCabecalho is created before the three pages that take it as
// parent, and montaComposicao runs before montaMenus, which attaches a menu to SgDados. Moving
// either call would use a pointer that has not been set.
void TFrmPedidos::montaTela()
{
    setObjectName(QStringLiteral("FrmPedidos"));
    setWindowTitle(QStringLiteral("Pedidos"));
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(montaCabecalho());

    PnlCabecalho = cria<QStackedWidget>(this, "PnlCabecalho");
    GBDadosCliente = montaDadosCliente();
    GBMesa = montaMesa();
    GBDadosBalcao = montaDadosBalcao();
    // The pages get indexes 0, 1 and 2 for customer, table and counter. The first page added is
    // the one shown, which agrees with RgOpcao starting at OpcaoDelivery.
    PnlCabecalho->addWidget(GBDadosCliente);
    PnlCabecalho->addWidget(GBMesa);
    PnlCabecalho->addWidget(GBDadosBalcao);
    corpo->addWidget(PnlCabecalho);

    corpo->addWidget(montaItens());
    auto* meio = new QHBoxLayout;
    meio->addWidget(montaComposicao(), 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(montaValores());
    direita->addWidget(montaBotoes());
    direita->addStretch();
    meio->addLayout(direita);
    // Only the middle band has a stretch, so extra window height goes to the grid of lines and not
    // to the header or the item entry.
    corpo->addLayout(meio, 1);
    corpo->addWidget(montaBaixa());
    montaMenus();
    tmrCapturar = new QTimer(this);
    tmrCapturar->setObjectName(QStringLiteral("tmrCapturar"));
    // A tick each 1000 ms, one second, once the timer runs; it is only prepared here and not
    // started.
    tmrCapturar->setInterval(1000);
}

QGroupBox* TFrmPedidos::montaItens()
{
    GBItens = cria<QGroupBox>(this, "GBItens");
    GBItens->setTitle(QStringLiteral("Itens do Pedido"));
    QGroupBox* g = GBItens;
    auto* l = new QHBoxLayout(g);
    EdtCodigo = edit(g, "EdtCodigo", 20, QStringLiteral("Atalhos: (*) Produtos individuais, (-) Acompanhamentos"));
    coluna(l, rotulo(g, QStringLiteral("Código")), EdtCodigo);
    CbxDescricao = cria<QComboBox>(g, "CbxDescricao");
    CbxDescricao->setEditable(true);
    // A description typed in the combo and closed with Enter is used as text only and does not
    // become a new entry in the list.
    CbxDescricao->setInsertPolicy(QComboBox::NoInsert);
    coluna(l, rotulo(g, QStringLiteral("Descrição")), CbxDescricao, 4);
    CbxTpEmbalagem = cria<QComboBox>(g, "CbxTpEmbalagem");
    coluna(l, rotulo(g, QStringLiteral("Tipo")), CbxTpEmbalagem, 1);
    EdtCdTpEmbalagem = edit(g, "EdtCdTpEmbalagem");
    EdtCdTpEmbalagem->setEnabled(false);
    EdtCdTpEmbalagem->setMaximumWidth(40);
    coluna(l, nullptr, EdtCdTpEmbalagem);
    EdtQtd = edit(g, "EdtQtd", 10);
    // Starts as "0" and not blank, so code that reads the quantity finds a number before anything
    // is typed.
    EdtQtd->setText(QStringLiteral("0"));
    EdtQtd->setMaximumWidth(70);
    coluna(l, rotulo(g, QStringLiteral("Qtd")), EdtQtd);
    btnLerPeso = cria<QPushButton>(g, "btnLerPeso");
    btnLerPeso->setText(QStringLiteral("!"));
    btnLerPeso->setToolTip(QStringLiteral("Ativa a leitura de peso da balança"));
    btnLerPeso->setMaximumWidth(24);
    btnLerPeso->hide();
    coluna(l, nullptr, btnLerPeso);
    EdtPreco = campoValorPedido(g, "EdtPreco", QStringLiteral("0,00"));
    // The helper sets no length limit, so the limit of 10 is given here; the "0,00" already in the
    // field is shorter and is kept.
    EdtPreco->setMaxLength(10);
    EdtPreco->setEnabled(false);
    EdtPreco->setMaximumWidth(80);
    coluna(l, rotulo(g, QStringLiteral("Preço")), EdtPreco);
    EdtQtdAcompanhamentos = edit(g, "EdtQtdAcompanhamentos");
    EdtQtdAcompanhamentos->setReadOnly(true);
    EdtQtdAcompanhamentos->setMaximumWidth(50);
    coluna(l, rotulo(g, QStringLiteral("Acomp.")), EdtQtdAcompanhamentos);
    // The member is a line edit in spite of its prefix. Hidden, it takes no room in the row and
    // simply carries a text for other code.
    LblTipoItem = edit(g, "LblTipoItem");
    LblTipoItem->hide();
    l->addWidget(LblTipoItem);
    btnMultiSabor = cria<QPushButton>(g, "btnMultiSabor");
    btnMultiSabor->setText(QStringLiteral("Montagem de pizza"));
    btnMultiSabor->hide();
    coluna(l, nullptr, btnMultiSabor);
    return g;
}

// Builds the grid whose cell texts CalculaTotais adds up, so a line counts in the order only once
// it is written there. The notes and the paid mark share one row under it.
QGroupBox* TFrmPedidos::montaComposicao()
{
    GBComposicao = cria<QGroupBox>(this, "GBComposicao");
    GBComposicao->setTitle(QStringLiteral("Composição do Pedido"));
    auto* l = new QVBoxLayout(GBComposicao);
    SgDados = cria<QTableWidget>(GBComposicao, "SgDados");
    montaGrade();
    l->addWidget(SgDados, 1);
    auto* rodape = new QHBoxLayout;
    EdtObs = edit(GBComposicao, "EdtObs", 200, QStringLiteral("Dados adicionais deste pedido."));
    rodape->addWidget(EdtObs, 1);
    CbxQuitado = cria<QCheckBox>(GBComposicao, "CbxQuitado");
    CbxQuitado->setText(QStringLiteral("Quitado"));
    rodape->addWidget(CbxQuitado);
    l->addLayout(rodape);
    return GBComposicao;
}

QGroupBox* TFrmPedidos::montaValores()
{
    GroupBox1 = cria<QGroupBox>(this, "GroupBox1");
    QGroupBox* g = GroupBox1;
    auto* l = new QVBoxLayout(g);
    // Places a caption on the left and its field on the right, with the stretch between them
    // taking the slack so that all the fields line up at the right edge.
    const auto linha = [&](const QString& titulo, QWidget* campo) {
        auto* h = new QHBoxLayout;
        QLabel* r = rotulo(g, titulo);
        r->setBuddy(campo);
        h->addWidget(r);
        h->addStretch();
        h->addWidget(campo);
        l->addLayout(h);
    };
    const QString zero = QStringLiteral("0,00");
    EdtVlItens = campoValorPedido(g, "EdtVlItens", zero);
    EdtVlItens->setEnabled(false);
    linha(QStringLiteral("Itens"), EdtVlItens);
    // Open to typing. In delivery mode CalculaTotais adds it to the items: 50,00 of items, a fee
    // of 5,00 and a discount of 10,00 give a subtotal of 55,00 and a net total of 45,00.
    EdtVlEntrega = campoValorPedido(g, "EdtVlEntrega", zero);
    linha(QStringLiteral("Taxa de Entrega"), EdtVlEntrega);
    EdtTxServico = campoValorPedido(g, "EdtTxServico", zero);
    // Written by CalculaTotais only in table mode and only when gCobrarServico is set: a tenth of
    // the items if the service is on the order, such as 8,00 on 80,00, and otherwise zero.
    EdtTxServico->setEnabled(false);
    linha(QStringLiteral("Taxa de Serviço"), EdtTxServico);
    EdtBruto = campoValorPedido(g, "EdtBruto", zero);
    EdtBruto->setEnabled(false);
    linha(QStringLiteral("SubTotal"), EdtBruto);
    EdtDescontoReal = campoValorPedido(g, "EdtDescontoReal", zero, QStringLiteral("Desconto R$"));
    linha(QStringLiteral("Desconto"), EdtDescontoReal);
    EdtDesconto = campoValorPedido(g, "EdtDesconto", QStringLiteral("0,0000"), QStringLiteral("Desconto %"));
    // Hidden but still in use: in table mode the discount is worked out from this percentage. With
    // 80,00 of items, 8,00 of service, no delivery fee and 5,0000 here, the discount is 4,40 and
    // the total 83,60. It is added without a caption so that no title is left standing alone.
    EdtDesconto->hide();
    l->addWidget(EdtDesconto);
    // Left enabled, unlike the subtotal. CalculaDescontos takes the net total from this text and
    // derives the percentage from it: 60,00 net on 80,00 of items, with no fees, gives 25,0000.
    EdtTotal = campoValorPedido(g, "EdtTotal", zero, QStringLiteral("O desconto aplica-se somente ao valor dos Itens"));
    linha(QStringLiteral("Total Líquido"), EdtTotal);
    CbxFormaPgto = cria<QComboBox>(g, "CbxFormaPgto");
    CbxFormaPgto->addItems(FormaPgto::entradas());
    CbxFormaPgto->setCurrentIndex(0);
    linha(QStringLiteral("Forma de Pgto"), CbxFormaPgto);
    EdtTrocoPara = campoValorPedido(g, "EdtTrocoPara", zero);
    linha(QStringLiteral("Troco Para"), EdtTrocoPara);
    return g;
}

// Stacks the buttons in the order of the calls and sets their starting state, which suits the
// delivery mode the window opens in: closing a table and viewing tables or the counter are
// disabled.
QFrame* TFrmPedidos::montaBotoes()
{
    PnlBotoes = cria<QFrame>(this, "PnlBotoes");
    auto* l = new QVBoxLayout(PnlBotoes);
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = cria<QPushButton>(PnlBotoes, nome);
        b->setText(texto);
        l->addWidget(b);
        return b;
    };
    BtnConfirmar = botao("BtnConfirmar", QStringLiteral("  Con&firmar"));
    btnFecharMesa = botao("btnFecharMesa", QStringLiteral("Fechar &Mesa "));
    btnFecharMesa->setEnabled(false);
    BtnVerMesas = botao("BtnVerMesas", QStringLiteral("  &Ver Mesas"));
    BtnVerMesas->setEnabled(false);
    // The three "Ver" buttons share Alt+V. This is the only one enabled at the start, so the key
    // reaches it.
    BtnVerEntregas = botao("BtnVerEntregas", QStringLiteral("  &Ver Entregas"));
    btnVerBalcao = botao("btnVerBalcao", QStringLiteral("  &Ver Balcao"));
    btnVerBalcao->setEnabled(false);
    BtnCancelar = botao("BtnCancelar", QStringLiteral("   &Cancelar "));
    BtnCancelar->hide();
    BtnSair = botao("BtnSair", QStringLiteral("   Sai&r       "));
    return PnlBotoes;
}

void TFrmPedidos::montaMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Alterar1 = PopupMenu1->addAction(QStringLiteral("Excluir"));
    Alterar1->setObjectName(QStringLiteral("Alterar1"));
    Alterar1->setShortcut(Qt::Key_F3);
    SgDados->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area such as the grid reports the click in its viewport's coordinates, so the
    // viewport does the mapping; mapping from SgDados would shift the menu by the size of the
    // headers. popup() returns at once and does not wait for a choice.
    connect(SgDados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(SgDados->viewport()->mapToGlobal(p)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = PopupMenu2->addAction(QStringLiteral("Confirmar"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(Qt::Key_F2);
    // The grid has its own policy and menu, so a right click there opens PopupMenu1 and does not
    // reach the window.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(mapToGlobal(p)); });

    // the shortcuts act anywhere in the window, as the menus' own did
    for (QAction* a : {Alterar1, MenuItem1}) {
        // This context looks for keyboard focus in a widget the action was added to, or in its
        // children. A closed popup menu cannot supply that, so the actions are also added to the
        // window; without it F3 and F2 would do nothing.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

// The order window's settlement panel ("Valores Para Baixa do Pedido"): the
// order and the table, the payer, the comanda list with its lines or the
// single order's item grid, the totals, the amount of each payment kind, the
// due date and the panel's buttons.
#include "orders/FrmPedidos.h"
#include "orders/FrmPedidosComponentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ComponentesPedidos;

namespace {

// Builds the panel where an order is settled and leaves it hidden. A helper makes the money edits,
// right aligned and starting at 0,00; montaBaixa then stacks four bands: the order and payer, the
// lists with their totals, the payment amounts, and the buttons. The middle band holds both the
// comanda view and the single order's grid, and visibility alone decides which is seen. The
// widgets are kept in members of TFrmPedidos, and montaTela places the returned group box at the
// bottom of the window.
QLineEdit* campoValorBaixa(QWidget* pai, const char* nome)
{
    QLineEdit* e = edit(pai, nome, 15);
    e->setText(QStringLiteral("0,00"));
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

// Stores the group box in GBBaixa and also returns it, so that montaTela can add it to the
// window's layout. The children are created once here and afterwards only shown, hidden or filled.
QGroupBox* TFrmPedidos::montaBaixa()
{
    GBBaixa = cria<QGroupBox>(this, "GBBaixa");
    GBBaixa->setTitle(QStringLiteral("Valores Para Baixa do Pedido"));
    auto* corpo = new QVBoxLayout(GBBaixa);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(GBBaixa, QStringLiteral("Pedido:")));
    LblNrOrcamento = rotulo(GBBaixa, QString(), "LblNrOrcamento");
    topo->addWidget(LblNrOrcamento);
    topo->addWidget(rotulo(GBBaixa, QStringLiteral("Mesa:")));
    LblNrMesa = rotulo(GBBaixa, QString(), "LblNrMesa");
    topo->addWidget(LblNrMesa);
    topo->addWidget(rotulo(GBBaixa, QStringLiteral("Cliente")));
    EdtCdPessoaBaixa = edit(GBBaixa, "EdtCdPessoaBaixa", 10, QStringLiteral("(*) Pesquisa de clientes"));
    EdtCdPessoaBaixa->setMaximumWidth(80);
    topo->addWidget(EdtCdPessoaBaixa);
    CbxPessoaBaixa = cria<QComboBox>(GBBaixa, "CbxPessoaBaixa");
    CbxPessoaBaixa->setEditable(true);
    // Text typed in the combo and closed with Enter is not added to its list, so the list holds
    // only what code puts there.
    CbxPessoaBaixa->setInsertPolicy(QComboBox::NoInsert);
    topo->addWidget(CbxPessoaBaixa, 1);
    corpo->addLayout(topo);

    auto* meio = new QHBoxLayout;
    Pnl1 = cria<QFrame>(GBBaixa, "Pnl1");
    auto* p1 = new QVBoxLayout(Pnl1);
    p1->addWidget(rotulo(Pnl1, QStringLiteral("Lista de Comandas da Mesa")));
    CLBPedidos = cria<QListWidget>(Pnl1, "CLBPedidos");
    // This is a dynamic property, found by its name at run time. The compiler does not check the
    // spelling, so a change here has to be made wherever the name is read.
    CLBPedidos->setProperty("marcavel", true);
    p1->addWidget(CLBPedidos);
    CbxTodos = cria<QCheckBox>(Pnl1, "CbxTodos");
    CbxTodos->setText(QStringLiteral("Todos"));
    p1->addWidget(CbxTodos);
    meio->addWidget(Pnl1, 1);

    Pnl2 = cria<QFrame>(GBBaixa, "Pnl2");
    auto* p2 = new QVBoxLayout(Pnl2);
    p2->addWidget(rotulo(Pnl2, QStringLiteral("Itens da comanda selecionada")));
    DbGridItensPedido = cria<QTableView>(Pnl2, "DbGridItensPedido");
    // In spite of its name this is an in-memory model, created with three columns and no rows. The
    // view does not take ownership through setModel; the parent given here is what frees the model
    // with the grid.
    QryProdutos = new QStandardItemModel(0, 3, DbGridItensPedido);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Produto"), QStringLiteral("Valor (R$)")});
    DbGridItensPedido->setModel(QryProdutos);
    DbGridItensPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridItensPedido->horizontalHeader()->setStretchLastSection(true);
    p2->addWidget(DbGridItensPedido);
    meio->addWidget(Pnl2, 1);

    SgDadosPedido = cria<QTableWidget>(GBBaixa, "SgDadosPedido");
    // The count comes before the titles and the hiding, because both act only on columns that
    // exist. The seven titles match the seven columns; the last two are blank as those columns are
    // hidden, though code can still read and write their cells.
    SgDadosPedido->setColumnCount(7);
    SgDadosPedido->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição do Item"),
                                              QStringLiteral("Qtd"), QStringLiteral("VL Unit"),
                                              QStringLiteral("Total"), QString(), QString()});
    SgDadosPedido->setColumnHidden(5, true);
    SgDadosPedido->setColumnHidden(6, true);
    // One blank row is there from the start, so a row count of 1 does not mean one item. Its cells
    // have no item object yet, and item(0, 0) returns null until something is set.
    SgDadosPedido->setRowCount(1);
    SgDadosPedido->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDadosPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    meio->addWidget(SgDadosPedido, 2);

    Pnl3 = cria<QFrame>(GBBaixa, "Pnl3");
    auto* p3 = new QVBoxLayout(Pnl3);
    LblTotComanda = rotulo(Pnl3, QStringLiteral("Total da Comanda"), "LblTotComanda");
    LblVlComanda = rotulo(Pnl3, QStringLiteral("0,00"), "LblVlComanda");
    EdtTot = campoValorBaixa(Pnl3, "EdtTot");
    // Read-only, and not disabled: the attendant can still select and copy the total, and only
    // code can change it.
    EdtTot->setReadOnly(true);
    edtTotMesa = campoValorBaixa(Pnl3, "edtTotMesa");
    edtTotMesa->setReadOnly(true);
    p3->addWidget(LblTotComanda);
    p3->addWidget(LblVlComanda);
    p3->addWidget(EdtTot);
    p3->addWidget(rotulo(Pnl3, QStringLiteral("Total da Mesa")));
    p3->addWidget(edtTotMesa);
    p3->addStretch();
    meio->addWidget(Pnl3);
    corpo->addLayout(meio, 1);

    auto* valores = new QGridLayout;
    // Makes one payment field with its caption in row 0 and the edit in row 1 of the same grid
    // column: valor(1, ...) puts "Cartão" at (0, 1) and EdtCartao at (1, 1). Column numbers must
    // not repeat, or two fields would overlap. Inside the lambda the parameter coluna hides the
    // helper of that name.
    const auto valor = [&](int coluna, const QString& titulo, const char* nome) {
        QLineEdit* e = campoValorBaixa(GBBaixa, nome);
        QLabel* r = rotulo(GBBaixa, titulo);
        r->setBuddy(e);
        valores->addWidget(r, 0, coluna);
        valores->addWidget(e, 1, coluna);
        return e;
    };
    EdtDinheiro = valor(0, QStringLiteral("A vista"), "EdtDinheiro");
    EdtCartao = valor(1, QStringLiteral("Cartão"), "EdtCartao");
    EdtChequeV = valor(2, QStringLiteral("Cheque"), "EdtChequeV");
    EdtPrazo = valor(3, QStringLiteral("A Prazo"), "EdtPrazo");
    EdtTransferencia = valor(4, QStringLiteral("Dep / PIX / Transf"), "EdtTransferencia");
    EdtCredito = valor(5, QStringLiteral("Crédito"), "EdtCredito");
    EdtTroco = valor(6, QStringLiteral("Troco"), "EdtTroco");
    EdtTroco->setReadOnly(true);
    // Takes column 7, the first one free after the seven amounts in 0 to 6. With no date set here
    // it stands at 01/01/2000, QDateEdit's default.
    DtVencimento = cria<QDateEdit>(GBBaixa, "DtVencimento");
    DtVencimento->setCalendarPopup(true);
    DtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    valores->addWidget(rotulo(GBBaixa, QStringLiteral("Vencimento")), 0, 7);
    valores->addWidget(DtVencimento, 1, 7);
    // Kept in no layout and hidden at once, so it serves only as a holder of text that starts at
    // 0,00; shown as it is, it would be drawn over the corner of the panel.
    EdtServico = campoValorBaixa(GBBaixa, "EdtServico");
    EdtServico->hide();
    corpo->addLayout(valores);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // Buttons appear from left to right in the order of the calls, pushed to the right edge by the
    // stretch added before them. An empty dica means no tooltip.
    const auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = cria<QPushButton>(GBBaixa, nome);
        b->setText(texto);
        b->setToolTip(dica);
        botoes->addWidget(b);
        return b;
    };
    BtnAprazo = botao("BtnAprazo", QStringLiteral(" &Pagamento"), QStringLiteral("Selecionar a forma de pagamento."));
    btnConfirma = botao("btnConfirma", QStringLiteral("C&onfirmar"), {});
    BtnCancel = botao("BtnCancel", QStringLiteral("C&ancelar"), {});
    corpo->addLayout(botoes);

    // shown only where the shop uses comandas
    for (QWidget* w : {static_cast<QWidget*>(Pnl1), static_cast<QWidget*>(Pnl2), static_cast<QWidget*>(Pnl3),
                       static_cast<QWidget*>(CLBPedidos), static_cast<QWidget*>(DbGridItensPedido),
                       static_cast<QWidget*>(LblTotComanda), static_cast<QWidget*>(LblVlComanda),
                       static_cast<QWidget*>(EdtTot)})
        w->hide();
    // Showing GBBaixa later does not bring back the children hidden above, so by itself it gives
    // the single order's view with SgDadosPedido. For the comanda view both panel and child need
    // showing: Pnl3 alone brings back edtTotMesa, while LblTotComanda, LblVlComanda and EdtTot
    // stay hidden until shown themselves.
    GBBaixa->hide();
    return GBBaixa;
}

/*
 * Shows the open counter orders in a grid and lets the attendant open one or print its bill. The
 * first show, the timer and a click on a column title all lead to AtualizaPedidosBalcao, which
 * reads the orders, turns them into ready-made texts and hands them to the model in one go. Beside
 * the texts the model keeps the order and customer numbers, which the actions read back from the
 * current row. The chosen ordering and the last clicked row live in the window, so they outlast
 * the replacement of the rows.
 */
#include "orders/FrmPedidosBalcao.h"

#include "core/FuncoesTexto.h"
#include "core/RelogioServidor.h"
#include "orders/DaoPedidosBalcao.h"
#include "orders/FrmPedidos.h"
#include "orders/ImpressaoRecibo.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/RegistroFilhas.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each column's field, as a title click names it.
const char* const kCamposPedidosBalcao[] = {"nrOrcamento", "nmPessoa", "dtDataPedido", "Permanencia", "vlValor"};

// Shows an Erro's own text, or else the exception's what() read as UTF-8, over the given window.
void mostraErroPedidosBalcao(const std::exception& e, QWidget* janela)
{
    const auto* erro = dynamic_cast<const Erro*>(&e);
    Mensagem::erro(erro ? erro->texto() : QString::fromUtf8(e.what()), janela);
}

}  // namespace

// The list's rows as the grid shows them. The texts are made once per refresh
// and the rows replaced in one removal and one insertion, so the grid lays
// itself out twice per refresh rather than once per row and cell; the columns
// stay, and with them the widths the attendant set.
class ModeloPedidosBalcao : public QAbstractTableModel {
public:
    // textos follows the order of the window's Coluna values. The two numbers sit beside it so
    // that no action has to parse a displayed text.
    struct Linha {
        QString textos[5];
        int nrOrcamento = 0;
        int cdPessoa = 0;
    };

    explicit ModeloPedidosBalcao(QObject* pai) : QAbstractTableModel(pai) {}

    // Each step is skipped when it has no rows, because the begin calls need a last row not below
    // the first, and an empty list would give -1. Removing the rows also drops the view's current
    // index, which is why AtualizaPedidosBalcao sets it again.
    void defineLinhas(QList<Linha> linhas)
    {
        if (!m_linhas.isEmpty()) {
            beginRemoveRows({}, 0, int(m_linhas.size()) - 1);
            m_linhas.clear();
            endRemoveRows();
        }
        if (linhas.isEmpty()) return;
        beginInsertRows({}, 0, int(linhas.size()) - 1);
        // The rows must change between the begin and end calls; the view learns from those what to
        // lay out again.
        m_linhas = std::move(linhas);
        endInsertRows();
    }

    // A valid parent means a question about a cell's children. A flat table has none, so both
    // counts are 0 there.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override
    {
        if (!i.isValid() || i.row() >= m_linhas.size()) return {};
        const Linha& l = m_linhas[i.row()];
        switch (papel) {
        case Qt::DisplayRole:
            return l.textos[i.column()];
        case Qt::TextAlignmentRole: {
            const bool numero = i.column() == TFrmPedidosBalcao::ColPedido ||
                                i.column() == TFrmPedidosBalcao::ColDuracao ||
                                i.column() == TFrmPedidosBalcao::ColValor;
            return QVariant::fromValue(Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        }
        // Gives the raw order number in the order column and the customer code in the customer
        // column. pedidoAtual and clienteAtual ask for this role; the other columns answer with an
        // empty value.
        case Qt::UserRole:
            if (i.column() == TFrmPedidosBalcao::ColPedido) return l.nrOrcamento;
            if (i.column() == TFrmPedidosBalcao::ColCliente) return l.cdPessoa;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override
    {
        static const char* const titulos[] = {"Pedido", "Cliente", "Data", "Duração", "Valor (R$)"};
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= 5) return {};
        // The titles carry accents, as in "Duração", so they have to be decoded as UTF-8.
        return QString::fromUtf8(titulos[secao]);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    QList<Linha> m_linhas;
};

// Builds the widgets, wires them and starts the timer, but reads no orders; the first showEvent
// does that. The widgets, the model and the timer are children of the window and are freed with
// it.
TFrmPedidosBalcao::TFrmPedidosBalcao(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmPedidosBalcao"));
    setWindowTitle(QStringLiteral("Pedidos do balcão"));
    setAttribute(Qt::WA_DeleteOnClose);

    LblTitulo = new QLabel(QStringLiteral("Pedidos Balcão"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setStyleSheet(QStringLiteral("background-color: #A6CAF0; font-weight: bold; font-size: 14pt;"
                                            " padding: 6px;"));

    // One object behind two pointers: defineLinhas does not exist on QAbstractItemModel, so
    // m_linhas keeps the concrete type, while AdoQryConsulta offers the plain model interface.
    m_linhas = new ModeloPedidosBalcao(this);
    AdoQryConsulta = m_linhas;
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(AdoQryConsulta);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // With this policy the grid emits customContextMenuRequested instead of handling the right
    // click itself, and the connection below opens the menu.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ImprimirConta = PopupMenu1->addAction(QStringLiteral("Imprimir conta"));
    ImprimirConta->setObjectName(QStringLiteral("ImprimirConta"));

    BtnSair = new QPushButton(QStringLiteral("Fechar "), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(LblTitulo);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(botoes);

    connect(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DBGrid1TitleClick(coluna); });
    // For a scrolling view the position arrives in viewport coordinates. Mapping it from the grid
    // itself would shift the menu by the height of the header.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(ImprimirConta, &QAction::triggered, this, [this] { ImprimirContaClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { BtnSairClick(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    resize(520, 400);
}

// Qt sends a show event each time the window is shown again, so m_mostrada limits this first load
// to once.
void TFrmPedidosBalcao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_mostrada) return;
    m_mostrada = true;
    AtualizaPedidosBalcao();
}

void TFrmPedidosBalcao::AtualizaPedidosBalcao()
{
    QList<PedidoBalcaoAberto> pedidos;
    // The orders are read in full before the model is touched, so a failure returns with the old
    // rows still in place.
    try {
        pedidos = TDaoPedidosBalcao::lista(ordemPedidosBalcao, RelogioServidor::agora());
    } catch (const std::exception& e) {
        mostraErroPedidosBalcao(e, this);
        return;
    }
    QList<ModeloPedidosBalcao::Linha> linhas;
    linhas.reserve(pedidos.size());
    // The braces fill Linha by position: the five texts in column order, then the order number,
    // then the customer code. Reordering the struct's fields means reordering this too.
    for (const PedidoBalcaoAberto& p : pedidos)
        linhas.append({{QString::number(p.nrOrcamento), p.nmPessoa, Datas::dataHora(p.dtDataPedido),
                        QString::number(p.Permanencia) + QStringLiteral(" min"), FormataValor(2, p.vlValor)},
                       p.nrOrcamento,
                       p.cdPessoa});
    m_linhas->defineLinhas(std::move(linhas));
    // What is remembered is the position, not the order: with 3 stored and five rows, index 2
    // becomes current, whichever order now stands there. With two rows none is made current, but
    // the 3 is kept for a later refresh.
    if (registroPedidosBalcao >= 1 && AdoQryConsulta->rowCount() >= registroPedidosBalcao)
        DBGrid1->setCurrentIndex(AdoQryConsulta->index(registroPedidosBalcao - 1, ColPedido));
}

// Stores the row counted from 1, so the first row is 1 and AtualizaPedidosBalcao subtracts 1
// again.
void TFrmPedidosBalcao::DBGrid1CellClick()
{
    if (DBGrid1->currentIndex().isValid()) registroPedidosBalcao = DBGrid1->currentIndex().row() + 1;
}

void TFrmPedidosBalcao::DBGrid1TitleClick(int coluna)
{
    // The title's index picks the field at the same place in kCamposPedidosBalcao, so column 3
    // orders by Permanencia. The array must therefore follow the column order. The choice stays
    // for the timer's refreshes as well.
    if (coluna < 0 || coluna >= int(std::size(kCamposPedidosBalcao))) return;
    ordemPedidosBalcao = QString::fromLatin1(kCamposPedidosBalcao[coluna]);
    AtualizaPedidosBalcao();
}

// Reads the number through Qt::UserRole rather than the shown text. The 0 returned without a
// current row is what the actions test before doing anything.
int TFrmPedidosBalcao::pedidoAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? AdoQryConsulta->index(i.row(), ColPedido).data(Qt::UserRole).toInt() : 0;
}

int TFrmPedidosBalcao::clienteAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? AdoQryConsulta->index(i.row(), ColCliente).data(Qt::UserRole).toInt() : 0;
}

QString TFrmPedidosBalcao::nomeAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? AdoQryConsulta->index(i.row(), ColCliente).data().toString() : QString();
}

// Works on an order window that is already open; when none is registered under FrmPedidos, the
// double click does nothing.
void TFrmPedidosBalcao::DBGrid1DblClick()
{
    const int nr = pedidoAtual();
    if (nr == 0) return;
    auto* pedidos = RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    if (!pedidos) return;
    // Customer and name are copied before the order is opened, so the callback does not depend on
    // the current row, which a refresh can change. The callback captures these locals by reference
    // and is valid just while this method runs.
    const int cdPessoa = clienteAtual();
    const QString nome = nomeAtual();
    pedidos->AbrePedidoParaAlteracao(nr, [&] {
        pedidos->EdtCdClienteBalcao->setText(QString::number(cdPessoa));
        pedidos->EdtNomeSolicitante->setText(nome);
    });
}

void TFrmPedidosBalcao::ImprimirContaClick()
{
    const int nr = pedidoAtual();
    if (nr == 0) return;
    try {
        // Prints the bill with no comanda and a null payment, as a counter order listed here is
        // still open, and needs nothing done by the callback.
        TImpressaoRecibo::ImprimeOrcamento(TFrmPedidos::numeroPedidoNaTela(nr), QString(), OpcaoPedido::Balcao, nullptr, [] {});
    } catch (const std::exception& e) {
        mostraErroPedidosBalcao(e, this);
    }
}

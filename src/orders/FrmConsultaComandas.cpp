/*
 * Lists one table's comandas and writes the chosen number into the order window's comanda field.
 * The constructor copies the table from the order window, builds the controls and runs the list at
 * once. Keys pressed in the grid pass through the event filter to DBGrid1KeyPress, which writes
 * the field and closes; "Sai&r" does the same with an empty text. The closing itself gives the
 * order window back in closeEvent. That window is looked up again at each use, so it may be gone
 * by then and each use checks for null.
 */
#include "orders/FrmConsultaComandas.h"

#include "core/DataModulo.h"
#include "orders/DaoMesasUso.h"
#include "orders/FrmEntregasCampos.h"
#include "orders/FrmPedidos.h"
#include "platform/FiltroMensagens.h"
#include "platform/ListaConsulta.h"
#include "platform/Mensagens.h"
#include "shell/RegistroFilhas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

}  // namespace

TFrmConsultaComandas::TFrmConsultaComandas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmConsultaComandas"));
    setWindowTitle(QStringLiteral("Consulta de comandas da mesa"));
    auto* raiz = new QVBoxLayout(this);
    DBGrid1 = CamposEntregas::nomeado(new QTableView(this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The grid has the focus and handles its own keys, so Enter, Esc and typed characters must be
    // caught here before it sees them.
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    BtnPrimeiro = CamposEntregas::nomeado(new QPushButton(QStringLiteral("|<"), this), "BtnPrimeiro");
    BtnAnterior = CamposEntregas::nomeado(new QPushButton(QStringLiteral("<"), this), "BtnAnterior");
    BtnProximo = CamposEntregas::nomeado(new QPushButton(QStringLiteral(">"), this), "BtnProximo");
    BtnUltimo = CamposEntregas::nomeado(new QPushButton(QStringLiteral(">|"), this), "BtnUltimo");
    BtnSair = CamposEntregas::nomeado(new QPushButton(QStringLiteral("Sai&r"), this), "BtnSair");
    // Without a focus policy a click on these moves the row but leaves the focus in the grid, so
    // Enter still picks the row just reached.
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo}) {
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    botoes->addWidget(BtnSair);
    raiz->addLayout(botoes);
    resize(360, 300);

    // Must come before the list runs, since its statement is built from cdMesa. With no order
    // window open cdMesa stays empty.
    if (TFrmPedidos* p = pedidos()) cdMesa = p->EdtCdMesa->text();
    m_lista = new ListaConsulta(
        DBGrid1, [] { return DModulo->Conexao; }, [this] { return TDaoMesasUso::consultaComandas(cdMesa); });
    m_lista->modelo()->defineTitulo(QStringLiteral("cdmesa"), QStringLiteral("Nº Mesa"));
    m_lista->modelo()->defineTitulo(QStringLiteral("nrOrcamento"), QStringLiteral("Nº Pedido"));
    m_lista->modelo()->defineTitulo(QStringLiteral("nrComanda"), QStringLiteral("Nº Comanda"));
    connect(BtnPrimeiro, &QPushButton::clicked, m_lista, &ListaConsulta::primeiro);
    connect(BtnAnterior, &QPushButton::clicked, m_lista, &ListaConsulta::anterior);
    connect(BtnProximo, &QPushButton::clicked, m_lista, &ListaConsulta::proximo);
    connect(BtnUltimo, &QPushButton::clicked, m_lista, &ListaConsulta::ultimo);
    connect(BtnSair, &QPushButton::clicked, this, &TFrmConsultaComandas::BtnSairClick);
    m_lista->executa();
}

TFrmConsultaComandas::~TFrmConsultaComandas() = default;

TFrmPedidos* TFrmConsultaComandas::pedidos() const
{
    return RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
}

void TFrmConsultaComandas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    DBGrid1->setFocus();
}

bool TFrmConsultaComandas::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo != DBGrid1 || e->type() != QEvent::KeyPress) return QWidget::eventFilter(alvo, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // Stays null for keys the list keeps for itself: "5" becomes the character 5 and goes on to
    // DBGrid1KeyPress, while Ctrl+C or an arrow leaves it null and the grid handles the key as
    // usual.
    QChar tecla;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = QChar(u'\r');
    else if (k->key() == Qt::Key_Escape) tecla = QChar(0x1b);
    else if (k->key() == Qt::Key_Backspace) tecla = QChar(u'\b');
    else if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && k->text().size() == 1
             && k->text()[0] >= u' ' && k->text()[0] != QChar(0x7f))
        tecla = k->text()[0];
    if (tecla.isNull()) return false;  // arrows and the like move in the list
    DBGrid1KeyPress(tecla);
    return true;
}

// Each character that arrives here closes the window, but only Enter and Esc touch the comanda
// field. Any other character, or Enter on an empty list, leaves the field as it was.
void TFrmConsultaComandas::DBGrid1KeyPress(QChar tecla)
{
    if (tecla == u'\r') {
        // the Tab the Enter queued would carry the focus past the comanda field
        FiltroMensagens::descartaTabPendente();
        if (m_lista->linhaAtual() >= 0) escreveComanda(m_lista->valorAtual(QStringLiteral("nrComanda")).toString());
    } else if (tecla == QChar(0x1b)) {
        escreveComanda(QString());
        if (TFrmPedidos* p = pedidos()) p->EdtNrComanda->setFocus();
    }
    close();
}

void TFrmConsultaComandas::BtnSairClick()
{
    escreveComanda(QString());
    close();
}

void TFrmConsultaComandas::escreveComanda(const QString& texto)
{
    TFrmPedidos* p = pedidos();
    if (!p) return;
    // Named so that it lives until the end of the method and covers the setText below.
    const SuspendeEnter semEnter;
    p->EdtNrComanda->setText(texto);
}

// Runs for each way of closing, after the comanda field has been written, so the selectAll below
// covers the new number.
void TFrmConsultaComandas::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    TFrmPedidos* p = pedidos();
    if (!p) return;
    // The order window is wrapped in a subwindow only when it sits in an MDI area. It is restored
    // and activated first, and the field focused last, so that the activation cannot leave the
    // focus on another control.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(p->parentWidget())) {
        moldura->showNormal();
        if (moldura->mdiArea()) moldura->mdiArea()->setActiveSubWindow(moldura);
    }
    p->EdtNrComanda->selectAll();
    p->EdtNrComanda->setFocus();
}

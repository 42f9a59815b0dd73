/*
 * Provides the common search dialog and the radio group it filters with. The dialog keeps the
 * keyboard focus in the filter text: an event filter there turns the arrows into moves through the
 * result list, Enter into a choice and Esc into a cancel. A search asks montaConsulta for its
 * statement, fills the grid and then updates the count. A choice passes the current row's code to
 * escolhe, and the dialog closes as accepted only if that succeeds.
 */
#include "domain/FrmBuscaBase.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "platform/Erros.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------

GrupoOpcoes::GrupoOpcoes(const QString& titulo, const QStringList& itens, QWidget* pai, Qt::Orientation orientacao)
    : QGroupBox(titulo, pai), m_grupo(new QButtonGroup(this))
{
    // A layout built with the group box as parent installs itself on it. The casts give both
    // branches one common type.
    QBoxLayout* l = orientacao == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                 : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        // The button's id is its position, which is what lets itemIndex and botao work with plain
        // indexes.
        m_grupo->addButton(b, i);
        l->addWidget(b);
    }
    // idClicked comes from a user's click, not from setChecked, so setItemIndex changes the choice
    // without raising itemIndexChanged.
    connect(m_grupo, &QButtonGroup::idClicked, this, &GrupoOpcoes::itemIndexChanged);
}

// Answers -1 when no option is ticked.
int GrupoOpcoes::itemIndex() const { return m_grupo->checkedId(); }

void GrupoOpcoes::setItemIndex(int i)
{
    // An index without a button, such as -1, falls through and clears the choice.
    if (auto* b = m_grupo->button(i)) {
        b->setChecked(true);
        return;
    }
    // an exclusive group cannot untick its choice while it is exclusive
    m_grupo->setExclusive(false);
    for (QAbstractButton* b : m_grupo->buttons()) b->setChecked(false);
    m_grupo->setExclusive(true);
}

// Null for an index outside the group.
QRadioButton* GrupoOpcoes::botao(int i) const { return qobject_cast<QRadioButton*>(m_grupo->button(i)); }

int GrupoOpcoes::quantidade() const { return int(m_grupo->buttons().size()); }

void GrupoOpcoes::dispoeEmColunas(int colunas)
{
    const int n = quantidade();
    // Rounds up, and takes a column count below 1 as 1. Five options in 2 columns need (5 + 2 - 1)
    // / 2 = 3 rows; the options then run down each column, so option 3 lands at row 3 % 3 = 0,
    // column 3 / 3 = 1. With no options the loop does not run, so the zero row count never
    // divides.
    const int linhas = (n + qMax(1, colunas) - 1) / qMax(1, colunas);
    // A widget holds one layout at a time, so the old one must go before the grid is made.
    // Deleting a layout leaves its buttons alive.
    delete layout();
    auto* grade = new QGridLayout(this);
    for (int i = 0; i < n; ++i) grade->addWidget(botao(i), i % linhas, i / linhas);
}

void GrupoOpcoes::defineItens(const QStringList& itens)
{
    // buttons() answers a copy of the list, so removing and deleting inside the loop is fine. The
    // ticked option goes with its button: afterwards nothing is chosen until setItemIndex is
    // called.
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        m_grupo->addButton(b, i);
        layout()->addWidget(b);
    }
}

// ---------------------------------------------------------------------------

TFormBuscaBase::TFormBuscaBase(QWidget* pai, Situacao situacaoInicial)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Pesquisar"));

    PnlConsulta = new QWidget(this);
    PnlConsulta->setObjectName(QStringLiteral("PnlConsulta"));
    m_corpo = new QVBoxLayout(PnlConsulta);

    m_areaFiltros = new QHBoxLayout;
    RGAtvInatv = new GrupoOpcoes(QStringLiteral("Situação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                 PnlConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    // The enum value is used directly as the option's position, so Situacao must keep the order of
    // the labels above.
    RGAtvInatv->setItemIndex(situacaoInicial);
    m_areaFiltros->addWidget(RGAtvInatv);
    m_corpo->addLayout(m_areaFiltros);

    LblMdConsulta = new QLabel(QStringLiteral("Texto Para Filtro"), PnlConsulta);
    LblMdConsulta->setObjectName(QStringLiteral("LblMdConsulta"));
    EdtConsulta = new QLineEdit(PnlConsulta);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    LblMdConsulta->setBuddy(EdtConsulta);
    m_corpo->addWidget(LblMdConsulta);
    m_corpo->addWidget(EdtConsulta);

    DBGrid1 = new QTableView(PnlConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The list receives functions instead of values, so it can ask for the connection and the
    // statement when it needs them. Both it and the hook below use this dialog, which must outlive
    // any search.
    m_lista = new ListaConsulta(DBGrid1, [] { return DModulo->Conexao; }, [this] { return montaConsulta(); });
    m_lista->depoisDaConsulta = [this] {
        // The dialog's own step runs first and the count is written last.
        depoisDaConsulta();
        if (m_contagem)
            LblListados->setText(QStringLiteral("Listados -> ") + QString::number(AdoQryConsulta->totalLinhas()));
    };
    AdoQryConsulta = m_lista->modelo();
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setShowGrid(true);
    DBGrid1->verticalHeader()->hide();
    // The row height follows the grid's font, with 6 pixels to spare.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    {
        // info-tip background; the current row stays marked when the grid
        // has no focus (the focus lives in the filter edit)
        QPalette p = DBGrid1->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
        DBGrid1->setPalette(p);
    }
    // The stretch of 1 gives the grid the spare height when the window grows.
    m_corpo->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    LblListados = new QLabel(QStringLiteral("Listados -> "), PnlConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    Label1 = new QLabel(QStringLiteral("Pressione Esc para sair"), PnlConsulta);
    Label1->setObjectName(QStringLiteral("Label1"));
    rodape->addWidget(LblListados);
    rodape->addStretch(1);
    rodape->addWidget(Label1);
    m_corpo->addLayout(rodape);

    // The panel is created hidden and outside any layout; mostraNavegacao is what places and shows
    // it.
    PnlMoBotoes = new QFrame(this);
    PnlMoBotoes->setObjectName(QStringLiteral("PnlMoBotoes"));
    BtnMdProximo = new QPushButton(PnlMoBotoes);
    BtnMdProximo->setObjectName(QStringLiteral("BtnMdProximo"));
    BtnMdAnterior = new QPushButton(PnlMoBotoes);
    BtnMdAnterior->setObjectName(QStringLiteral("BtnMdAnterior"));
    for (QPushButton* b : {BtnMdProximo, BtnMdAnterior}) {
        // Inside a dialog an auto-default button would be pressed by Enter, which here belongs to
        // the filter text.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    PnlMoBotoes->hide();
    connect(BtnMdProximo, &QPushButton::clicked, this, &TFormBuscaBase::BtnMdProximoClick);
    connect(BtnMdAnterior, &QPushButton::clicked, this, &TFormBuscaBase::BtnMdAnteriorClick);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PnlConsulta);

    connect(DBGrid1, &QTableView::clicked, this, &TFormBuscaBase::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormBuscaBase::DBGrid1DblClick);
    EdtConsulta->installEventFilter(this);

    resize(780, 480);
}

TFormBuscaBase::~TFormBuscaBase() = default;

QString TFormBuscaBase::condicaoSituacao(int situacao)
{
    if (situacao == Ativos) return QStringLiteral(" AND P.dsAtivo = 'S'");
    if (situacao == Inativos) return QStringLiteral(" AND P.dsAtivo = 'N'");
    return {};
}

void TFormBuscaBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; the first search runs only the first time.
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

void TFormBuscaBase::FormShow()
{
    EdtConsulta->setFocus();
    executaConsulta();
}

void TFormBuscaBase::executaConsulta()
{
    // When executa answers false the count is set to zero here, so the label does not keep the
    // number of an earlier search.
    if (!m_lista->executa() && m_contagem) LblListados->setText(QStringLiteral("Listados -> 0"));
    EdtConsulta->setFocus();
}

int TFormBuscaBase::linhaAtual() const { return m_lista->linhaAtual(); }

QVariant TFormBuscaBase::valorAtual(const QString& coluna) const { return m_lista->valorAtual(coluna); }

int TFormBuscaBase::codigoAtual() const
{
    const QVariant v = valorAtual(m_colunaCodigo);
    // -1 means there is no value to read. A value that is present but is not a number, or is NULL,
    // gives 0.
    return v.isValid() ? v.toInt() : -1;
}

void TFormBuscaBase::BtnMdProximoClick() { m_lista->proximo(); }

void TFormBuscaBase::BtnMdAnteriorClick() { m_lista->anterior(); }

// A click moves the focus to the grid; it goes back to the text so that typing and the arrow keys
// go on working.
void TFormBuscaBase::DBGrid1CellClick() { EdtConsulta->setFocus(); }

void TFormBuscaBase::DBGrid1DblClick() { escolheLinhaAtual(); }

void TFormBuscaBase::escolheLinhaAtual()
{
    if (AdoQryConsulta->rowCount() == 0) return;
    try {
        // If escolhe raises an Erro, the message is shown and the dialog stays open for another
        // choice. Other exceptions are not caught here.
        escolhe(codigoAtual());
    } catch (const Erro& e) {
        mostraFalhaNaEscolha(e);
        return;
    }
    accept();
}

void TFormBuscaBase::mostraFalhaNaEscolha(const Erro& e) { Mensagem::erro(e.texto(), this); }

// Moves the search panel from the dialog's layout into the first tab. The panel gets a new object
// name, so a lookup by "PnlConsulta" no longer finds it afterwards.
TFormBuscaBase::Abas TFormBuscaBase::poeEmAbas()
{
    Abas a;
    a.paginas = new QTabWidget(this);
    a.paginas->setObjectName(QStringLiteral("PgCtrolMdCadastro"));
    layout()->removeWidget(PnlConsulta);
    a.consulta = PnlConsulta;
    a.consulta->setObjectName(QStringLiteral("TBSheetMdCadastroConsulta"));
    a.paginas->addTab(a.consulta, QStringLiteral("Consulta em &Lista"));
    a.relatorio = new QWidget;
    a.relatorio->setObjectName(QStringLiteral("TBSheetMdCdRelatorio"));
    a.paginas->addTab(a.relatorio, QStringLiteral("Imprime Dad&os"));
    // The report tab starts hidden; whoever fills it has to make it visible.
    a.paginas->setTabVisible(1, false);
    layout()->addWidget(a.paginas);
    return a;
}

void TFormBuscaBase::ajustaFiltroTeclas()
{
    // The filter is set only when this runs, so call it again whenever the answer of filtraDigitos
    // changes.
    if (filtraDigitos())
        InstalaFiltroTecla(EdtConsulta, FiltroTecla::Numero);
    else
        RemoveFiltroTecla(EdtConsulta);
}

void TFormBuscaBase::defineTextoFiltro(const QString& texto)
{
    // With signals blocked, setting the text does not set off whatever is connected to the edit's
    // changes.
    const QSignalBlocker bloqueio(EdtConsulta);
    EdtConsulta->setText(texto);
}

void TFormBuscaBase::keyPressEvent(QKeyEvent* e)
{
    // without keys of its own, Esc is not the dialog's way out
    if (!m_teclasProprias && e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool TFormBuscaBase::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta && !m_teclasProprias) {
        // Without keys of its own the dialog swallows Down, Up and Esc in the filter text and lets
        // everything else, Enter included, take its normal way.
        if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(alvo, e);
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_Escape: return true;
        default: return QDialog::eventFilter(alvo, e);
        }
    }
    if (alvo == EdtConsulta) {
        switch (e->type()) {
        // The m_semEnter object exists only while the filter text has the focus. These cases break
        // instead of returning true, so the edit still receives its focus events.
        case QEvent::FocusIn: m_semEnter.emplace(); break;
        case QEvent::FocusOut: m_semEnter.reset(); break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
            case Qt::Key_Down: BtnMdProximoClick(); return true;
            case Qt::Key_Up: BtnMdAnteriorClick(); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter is consumed even when the list is empty, so it never reaches the dialog's
                // default handling.
                if (AdoQryConsulta->rowCount() > 0) escolheLinhaAtual();
                return true;
            case Qt::Key_Escape: reject(); return true;
            default: break;
            }
            break;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TFormBuscaBase::dispoeFiltroComLista(QFrame* painel, QLabel* rotulo, QWidget* lista)
{
    // The widgets are taken out of their old layouts before joining the new one; removeWidget
    // neither deletes nor hides them. The panel passed in must not have a layout yet.
    corpo()->removeWidget(LblMdConsulta);
    corpo()->removeWidget(EdtConsulta);
    areaFiltros()->removeWidget(RGAtvInatv);

    auto* filtro = new QHBoxLayout(painel);
    auto* colLista = new QVBoxLayout;
    colLista->addWidget(rotulo);
    colLista->addWidget(lista);
    auto* colTexto = new QVBoxLayout;
    colTexto->addWidget(LblMdConsulta);
    colTexto->addWidget(EdtConsulta);
    filtro->addLayout(colLista);
    filtro->addLayout(colTexto, 1);
    filtro->addWidget(RGAtvInatv);
    // The panel takes the place the situation group had in the filter area, with the list on the
    // left, the text in the middle and the group on the right.
    areaFiltros()->addWidget(painel, 1);
}

void TFormBuscaBase::ligaMenuDeContexto(QMenu* menu)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Two connections are needed because the positions differ: the dialog reports a point in its
    // own coordinates, the grid one in its viewport's. The menu is held by plain pointer and must
    // live as long as the dialog can ask for it.
    connect(this, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(mapToGlobal(p)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(DBGrid1->viewport()->mapToGlobal(p)); });
}

TFormBuscaBase::Navegacao TFormBuscaBase::mostraNavegacao(bool proximoAntes)
{
    auto botao = [this](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, PnlMoBotoes);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    // The clicks of these three buttons are not connected here; the caller gets them back for
    // that. Next and previous were already connected in the constructor.
    const Navegacao n{botao(QStringLiteral("&Primeiro"), "BtnMdPrimeiro"),
                      botao(QStringLiteral("Últi&mo"), "BtnMdUltimo"),
                      botao(QStringLiteral("Sai&r"), "BtnMdSair")};
    BtnMdAnterior->setText(QStringLiteral("An&terior"));
    BtnMdProximo->setText(QStringLiteral("Pró&ximo"));
    // With proximoAntes the row reads first, next, previous, last, exit; without it, previous
    // comes before next.
    QPushButton* meio1 = proximoAntes ? BtnMdProximo : BtnMdAnterior;
    QPushButton* meio2 = proximoAntes ? BtnMdAnterior : BtnMdProximo;
    // This installs the panel's only layout, so the method is meant to be called once per dialog.
    auto* botoes = new QHBoxLayout(PnlMoBotoes);
    for (QPushButton* b : {n.primeiro, meio1, meio2, n.ultimo, n.sair}) {
        // the focus stays in the search text
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    // The bar is appended to the dialog's layout. Call poeEmAbas before this if the tabs are to
    // stand above it, since that method appends too.
    layout()->addWidget(PnlMoBotoes);
    PnlMoBotoes->show();
    return n;
}

QComboBox* TFormBuscaBase::filtroPorColuna(QLabel*& rotulo)
{
    // The label is handed back through the reference and the combo box as the result. The combo is
    // empty and unconnected: its entries and their effect are up to the caller.
    rotulo = new QLabel(QStringLiteral("Filtrar Por:"), PnlConsulta);
    rotulo->setObjectName(QStringLiteral("LblCmbConsulta"));
    auto* escolha = new QComboBox(PnlConsulta);
    escolha->setObjectName(QStringLiteral("CmbConsulta"));
    rotulo->setBuddy(escolha);

    // The filter text leaves the body for the filter area, just as in dispoeFiltroComLista, so a
    // dialog uses one of the two arrangements.
    m_corpo->removeWidget(LblMdConsulta);
    m_corpo->removeWidget(EdtConsulta);
    auto* colEscolha = new QVBoxLayout;
    colEscolha->addWidget(rotulo);
    colEscolha->addWidget(escolha);
    auto* colTexto = new QVBoxLayout;
    colTexto->addWidget(LblMdConsulta);
    colTexto->addWidget(EdtConsulta);
    // The columns are added after the situation group, which stays at the left; the text column
    // takes the remaining width.
    m_areaFiltros->addLayout(colEscolha);
    m_areaFiltros->addLayout(colTexto, 1);
    return escolha;
}

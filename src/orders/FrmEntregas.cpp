/*
 * Builds the delivery window, wires its controls and keeps its order list current. The constructor
 * creates the stacked panels, fills the combos and only then connects the signals, while
 * m_montando holds queries back until construction ends. After that a filter change, the refresh
 * button or showing the window runs AtualizaConsulta, which executes the list again and totals its
 * values; filtro() turns the state of the controls into the filter record. Row actions read the
 * current row when they fire and pass it to handlers that check it, switch panels or write.
 */
#include "orders/FrmEntregas.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "domain/FrmBuscaBase.h"
#include "orders/CodigosPedido.h"
#include "platform/ListaConsulta.h"
#include "shell/BuscaObjetos.h"
#include "shell/FrmCadEstados.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Entry added after the names in both filter combos. The comparison in ligaFiltros ignores case,
// and choosing it leaves the hidden code edit empty.
const QString kTodosEntregas = QStringLiteral("TODOS");

}  // namespace

TFrmEntregas::TFrmEntregas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmEntregas"));
    setWindowTitle(QStringLiteral("Entregas dos Pedidos"));

    auto* titulo = new QLabel(QStringLiteral("Entrega dos Pedidos"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background: %1; font-weight: bold; font-size: 14pt; padding: 6px;")
                              .arg(DestaqueLinhaAtual::cor().name()));

    // The panel builders create the controls, whose member pointers have no initial value, so
    // nothing below may move above these calls.
    m_paineis = new QStackedWidget(this);
    m_paineis->addWidget(montaGeral());
    m_paineis->addWidget(montaMotoboy());
    m_paineis->addWidget(montaBaixa());
    m_paineis->addWidget(montaMapa());
    montaMenu();

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addWidget(m_paineis, 1);

    // Lists and date are set before ligaFiltros connects anything: adding the first item to an
    // empty combo already changes its current index and would otherwise reach the slots.
    preencheListas();
    DtInicial->setDate(RelogioEstacao::agora().date());
    InverterStatusdopagamento1->setVisible(layoutMirtaleVelmoris());
    Visualizarprodutos1->setEnabled(TBuscaObjeto::RelatorioPedidosAnaliticoRegistrado());
    mostraPainel(PnlGeral);
    ligaFiltros();
    resize(1000, 580);
    // Stays last: until here AtualizaConsulta returns at once, and the first show of the window
    // then runs the list.
    m_montando = false;
}

TFrmEntregas::~TFrmEntregas() = default;

// CbxMotoboy holds the names alone, in the order of m_motoboys, because CbxMotoboyChange uses the
// combo's row as an index into that list. Sorting the combo or adding an entry before the names
// would pick the wrong courier.
void TFrmEntregas::preencheListas()
{
    m_motoboys = TDaoEntregas::Motoboys();
    m_regioes = TDaoEntregas::Regioes();
    for (const TOpcaoEntregas& m : m_motoboys) {
        CbxMotoboy->addItem(m.nome);
        CbxMotoFiltro->addItem(m.nome);
    }
    CbxMotoFiltro->addItem(kTodosEntregas);
    for (const TOpcaoEntregas& r : m_regioes) CbxRegiao->addItem(r.nome);
    CbxRegiao->addItem(kTodosEntregas);
    CbxRegiao->setCurrentIndex(CbxRegiao->count() - 1);
    CbxMotoFiltro->setCurrentIndex(CbxMotoFiltro->count() - 1);
    CbxMotoboy->setCurrentIndex(-1);
}

// Meant to run once, from the constructor; a second call would connect the slots again and run
// every action twice.
void TFrmEntregas::ligaFiltros()
{
    // clicked fires for the button the user presses, while toggled would also fire for the one
    // that loses its mark and query twice.
    for (QRadioButton* r : {RbTodos, RbNaoEntregues, RbEmEntrega, RbEntregues})
        connect(r, &QRadioButton::clicked, this, &TFrmEntregas::AtualizaConsulta);
    connect(RgEntrega, &GrupoOpcoes::itemIndexChanged, this, &TFrmEntregas::AtualizaConsulta);
    for (QLineEdit* e : {EdtSeq, EdtOrcamento, EdtNome, EdtTelefone})
        connect(e, &QLineEdit::textChanged, this, &TFrmEntregas::AtualizaConsulta);
    connect(DtInicial, &QDateEdit::dateChanged, this, &TFrmEntregas::AtualizaConsulta);
    connect(CbxOrdenar, &QComboBox::currentIndexChanged, this, &TFrmEntregas::AtualizaConsulta);
    connect(BtnAtualizar, &QToolButton::clicked, this, &TFrmEntregas::AtualizaConsulta);

    // The code of a listed name other than TODOS goes to the hidden edit;
    // anything else clears it. The first row of that name gives the code.
    auto codigoDaLista = [this](QComboBox* lista, const QList<TOpcaoEntregas>* opcoes, QLineEdit* codigo) {
        connect(lista, &QComboBox::currentTextChanged, this, [this, opcoes, codigo](const QString& texto) {
            QString cd;
            if (!texto.isEmpty() && texto.compare(kTodosEntregas, Qt::CaseInsensitive) != 0)
                for (const TOpcaoEntregas& o : *opcoes)
                    if (o.nome.compare(texto, Qt::CaseInsensitive) == 0) {
                        cd = QString::number(o.codigo);
                        break;
                    }
            // Set before the query, because filtro() reads the code from this edit and not the
            // name from the combo.
            codigo->setText(cd);
            AtualizaConsulta();
        });
    };
    codigoDaLista(CbxRegiao, &m_regioes, EdtCdRegiao);
    codigoDaLista(CbxMotoFiltro, &m_motoboys, EdtCdMotoFiltro);

    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    // For a table this signal carries viewport coordinates, so the position is mapped from the
    // viewport; mapping from the table would shift the menu by the headers.
    connect(DBGrid1, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // Adapts a handler that takes order, customer and status to signals without such arguments.
    // The row is read when the signal fires, not when it is connected, so button and menu entry
    // both act on the row current at that moment.
    auto linhaAtual = [this](void (TFrmEntregas::*acao)(int, const QString&, const QString&)) {
        return [this, acao] {
            (this->*acao)(nrAtual(), textoAtual(QStringLiteral("nmPessoa")), textoAtual(QStringLiteral("dsStatus")));
        };
    };
    connect(btnConfirmaSaida, &QPushButton::clicked, this, linhaAtual(&TFrmEntregas::ConfirmaSaida));
    connect(ConfirmarSadaparaEntrega1, &QAction::triggered, this, linhaAtual(&TFrmEntregas::ConfirmaSaida));
    connect(btnConfirmaEntrega, &QPushButton::clicked, this, linhaAtual(&TFrmEntregas::ConfirmaEntrega));
    connect(ConfirmarEntrega1, &QAction::triggered, this, linhaAtual(&TFrmEntregas::ConfirmaEntrega));
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(CancelarEntregadoPedido1, &QAction::triggered, this, &TFrmEntregas::CancelarEntregadoPedido1Click);
    connect(CancelarSadaparaEntrega1, &QAction::triggered, this, &TFrmEntregas::CancelarSadaparaEntrega1Click);
    connect(InverterStatusdopagamento1, &QAction::triggered, this, &TFrmEntregas::InverterStatusdopagamento1Click);
    connect(VisualizarMapadoendereodocliente1, &QAction::triggered, this,
            &TFrmEntregas::VisualizarMapadoendereodocliente1Click);
    connect(Visualizarprodutos1, &QAction::triggered, this, &TFrmEntregas::Visualizarprodutos1Click);

    connect(CbxMotoboy, &QComboBox::currentIndexChanged, this, &TFrmEntregas::CbxMotoboyChange);
    connect(BtnConfirmaMotoboy, &QPushButton::clicked, this, &TFrmEntregas::BtnConfirmaMotoboyClick);
    connect(btnCancelaMotoBoy, &QPushButton::clicked, this, &TFrmEntregas::btnCancelaMotoBoyClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmEntregas::BitBtn1Click);
}

void TFrmEntregas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // does not query again; a show made by the program does.
    if (!evento->spontaneous()) AtualizaConsulta();
}

// With RbTodos checked no branch applies and dsStatus keeps its default. Region and courier come
// from the hidden code edits, and index 1 of RgEntrega selects the orders fetched at the counter.
TFiltroEntregas TFrmEntregas::filtro() const
{
    TFiltroEntregas f;
    f.data = DtInicial->date();
    if (RbNaoEntregues->isChecked())
        f.dsStatus = AndamentoPedido::Aberto;
    else if (RbEmEntrega->isChecked())
        f.dsStatus = AndamentoPedido::EmEntrega;
    else if (RbEntregues->isChecked())
        f.dsStatus = AndamentoPedido::Finalizado;
    f.balcao = RgEntrega->itemIndex() == 1;
    f.mirtaleVelmoris = layoutMirtaleVelmoris();
    f.cdRegiao = EdtCdRegiao->text();
    f.cdMotoboy = EdtCdMotoFiltro->text();
    f.nome = EdtNome->text();
    f.telefone = SoNumeros(EdtTelefone->text());
    f.nrOrcamento = EdtOrcamento->text();
    f.nrOrcamentoDia = EdtSeq->text();
    f.porNome = CbxOrdenar->currentIndex() == 1;
    return f;
}

void TFrmEntregas::AtualizaConsulta()
{
    if (m_montando) return;
    Moeda soma;
    // When the query does not run, the sum stays zero and the label is still rewritten, so the
    // total of an earlier filter does not remain on screen.
    if (m_lista->executa()) {
        m_lista->ultimo();
        for (int l = 0; l < AdoQryConsulta->rowCount(); ++l)
            soma += Moeda::deVariant(AdoQryConsulta->valor(l, QStringLiteral("vlValor")));
    }
    LblVlMotoboy->setText(QStringLiteral("R$ ") + FormataValor(2, soma));
}

// Columns are found by field name, so their order in the query does not matter here. Visibility is
// applied on each call, widths only on the first.
void TFrmEntregas::ajustaColunas()
{
    // Hidden but still needed in the result: the actions read dsStatus and dsEntregaResidencia of
    // the current row through textoAtual.
    for (const char* oculta : {"dsStatus", "cdCliente", "dsEntregaResidencia"})
        DBGrid1->setColumnHidden(AdoQryConsulta->indiceColuna(QString::fromLatin1(oculta)), true);
    // MIRTALE and VELMORIS follow the promised delivery and the attendant
    // instead of the courier, the departure and the region
    const bool invertidas = layoutMirtaleVelmoris();
    for (const char* c : {"dtEntregaPrevista", "Atendente"})
        DBGrid1->setColumnHidden(AdoQryConsulta->indiceColuna(QString::fromLatin1(c)), !invertidas);
    for (const char* c : {"nmFuncionario", "hrSaida", "dsRegiao"})
        DBGrid1->setColumnHidden(AdoQryConsulta->indiceColuna(QString::fromLatin1(c)), invertidas);
    // widths fixed once: measuring every row at each keystroke would cost more than the list
    if (m_larguras) return;
    m_larguras = true;
    QFont negrito = DBGrid1->font();  // the current row's
    negrito.setBold(true);
    const QFontMetrics fm(negrito);
    // Each width is that of a sample text in bold plus 16 pixels, so a row does not get cut when
    // it becomes current. The samples hold accented letters and are read as UTF-8. Columns missing
    // from this list keep the width they have.
    for (const auto& [coluna, amostra] : {std::pair{"nrOrcamentoDia", "00000"}, std::pair{"nrOrcamento", "Nº Pedido"},
                                          std::pair{"nmPessoa", "JOSÉ DA SILVA SAURO"},
                                          std::pair{"dtDataPedido", "00/00/0000 00:00:00"},
                                          std::pair{"dtEntregaPrevista", "00/00/0000 00:00:00"},
                                          std::pair{"hrSaida", "Hora Saída"}, std::pair{"vlValor", "00000,00"}})
        DBGrid1->setColumnWidth(AdoQryConsulta->indiceColuna(QString::fromLatin1(coluna)),
                                fm.horizontalAdvance(QString::fromUtf8(amostra)) + 16);
}

// painel must be one of the widgets added to the stack in the constructor; each builder therefore
// has to return the same frame it stores in its member.
void TFrmEntregas::mostraPainel(QFrame* painel) { m_paineis->setCurrentWidget(painel); }

// A null or non-numeric cell also converts to 0, which the actions treat as having no order.
int TFrmEntregas::nrAtual() const { return m_lista->valorAtual(QStringLiteral("nrOrcamento")).toInt(); }

QString TFrmEntregas::textoAtual(const QString& coluna) const { return m_lista->valorAtual(coluna).toString(); }

// The flag is compared in upper case, so its spelling in small letters counts too, and it is read
// again at each call.
bool TFrmEntregas::layoutMirtaleVelmoris()
{
    const QString f = gFlagEmpresa.texto().toUpper();
    return f == u"MIRTALE" || f == u"VELMORIS";
}

bool TFrmEntregas::pagamentoMirtale() { return gFlagEmpresa.texto().toUpper() == u"MIRTALE"; }

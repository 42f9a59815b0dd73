// The tables-in-use window: its controls, the list and its refresh, the table
// filter and the painting of the rows.
#include "orders/FrmMesasUso.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/DestaqueLinhaAtual.h"
#include "core/FuncoesTexto.h"
#include "core/RegistroErros.h"
#include "orders/DaoMesasUso.h"
#include "orders/FrmEntregasCampos.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/ModeloConsulta.h"
#include "platform/Moeda.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace {

// The orange-red of a table that asked for its bill.
QColor corContaSolicitada() { return QColor(255, 69, 0); }

// The list's columns as the statement names them, in order, with their
// titles; the last four are hidden.
struct ColunaMesasUso {
    // Also the value given to the statement as its ordering when the title is clicked.
    const char* nome;
    // Null marks a hidden column; the refresh reads both the title and the visibility from here.
    const char* titulo;
};
// The order is a contract with the statement: hiding and sorting go by position in this table. A
// column moved in one place must move in the other, and nrComanda must stay at index 1, which the
// refresh tests by number.
const ColunaMesasUso kColunasMesasUso[] = {
    {"cdMesa", "Mesa"},          {"nrComanda", "Comanda"},         {"dtDataPedido", "Abertura"},
    {"Permanencia", "Permanência"}, {"TempoSemConsumo", "S/ Consumo"}, {"vlValor", "Valor (R$)"},
    {"dsMesa", nullptr},          {"UltimoPedido", nullptr},        {"nrOrcamento", nullptr},
    {"solicitouConta", nullptr},
};

// The rows of a table that asked for its bill in orange-red, the selected
// row bold on sky blue, the opening as a date and time and the value with
// two decimals.
class CelulasMesasUso : public DestaqueLinhaAtual {
public:
    using DestaqueLinhaAtual::DestaqueLinhaAtual;

    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        DestaqueLinhaAtual::initStyleOption(opcao, indice);
        const auto* m = qobject_cast<const ModeloConsulta*>(indice.model());
        if (!m) return;
        // Read from a hidden column of the row, so each of its cells takes the colour. A null
        // counts as 0 and leaves the row as it was.
        if (m->valor(indice.row(), QStringLiteral("solicitouConta")).toInt() == 1)
            for (QPalette::ColorRole papel : {QPalette::Text, QPalette::HighlightedText}) {
                // Both text roles are set so that the row keeps its orange-red when selected, and
                // both groups so that it keeps it when the window loses the focus. This must
                // follow the base call, which prepares the palette.
                opcao->palette.setColor(QPalette::Active, papel, corContaSolicitada());
                opcao->palette.setColor(QPalette::Inactive, papel, corContaSolicitada());
            }
        const QVariant v = m->data(indice);
        const int c = indice.column();
        // Checked after the colouring, so an empty cell still belongs to its coloured row but is
        // not formatted as a zero value or a false date.
        if (v.isNull()) return;
        if (c == m->indiceColuna(QStringLiteral("vlValor")))
            opcao->text = FormataValor(2, Moeda::deVariant(v));
        else if (c == m->indiceColuna(QStringLiteral("dtDataPedido")))
            opcao->text = Datas::dataHora(Datas::dataHoraDoBanco(v));
    }
};

}  // namespace

// The order matters: the controls exist before their signals are connected, the tables are loaded
// before the first query, and the timer starts last, so its first tick comes ten seconds after the
// list was first read.
TFrmMesasUso::TFrmMesasUso(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmMesasUso"));
    setWindowTitle(QStringLiteral("Mesas em uso"));
    montaTela();
    ligaSinais();
    // A failure to load the tables is logged and shown, and the window still opens, with whatever
    // the combo received.
    protegido("FormCreate", [this] { carregaMesas(); });
    AtualizaQryConsulta();
    Timer1->start();
}

TFrmMesasUso::~TFrmMesasUso() = default;

void TFrmMesasUso::montaTela()
{
    auto* raiz = new QVBoxLayout(this);

    GBCombo = CamposEntregas::nomeado(new QGroupBox(QStringLiteral("Selecione a Mesa:"), this), "GBCombo");
    auto* filtro = new QHBoxLayout(GBCombo);
    EdtCDmesa = CamposEntregas::nomeado(new QLineEdit(GBCombo), "EdtCDmesa");
    // Nine digits at most give 999999999, which fits a 32-bit int, so the conversion in
    // EdtCDmesaChange cannot overflow.
    EdtCDmesa->setMaxLength(9);
    EdtCDmesa->setFixedWidth(EdtCDmesa->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    InstalaFiltroTecla(EdtCDmesa, FiltroTecla::Numero);
    CbxMesa = CamposEntregas::nomeado(new QComboBox(GBCombo), "CbxMesa");
    // a name typed that is no table's empties the code
    CbxMesa->setEditable(true);
    // Entries typed by the user must not enter the list: row i of the combo has to remain entry i
    // of m_mesas, because EdtCDmesaChange uses one index for both.
    CbxMesa->setInsertPolicy(QComboBox::NoInsert);
    CbxMesa->setMinimumContentsLength(16);
    filtro->addWidget(EdtCDmesa);
    filtro->addWidget(CbxMesa, 1);
    raiz->addWidget(GBCombo);

    DBGrid1 = CamposEntregas::nomeado(new QTableView(this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setItemDelegate(new CelulasMesasUso(DBGrid1));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette fundo = DBGrid1->palette();
    fundo.setColor(QPalette::Base, fundo.color(QPalette::ToolTipBase));
    DBGrid1->setPalette(fundo);
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    auto* quadrado = CamposEntregas::nomeado(new QFrame(this), "ShpContaSolicitada");
    quadrado->setFixedSize(14, 14);
    // The legend takes its colour from the function that paints the rows, so the two can't drift
    // apart; name() gives it as "#ff4500".
    quadrado->setStyleSheet(QStringLiteral("background-color: %1;").arg(corContaSolicitada().name()));
    rodape->addWidget(quadrado);
    rodape->addWidget(CamposEntregas::nomeado(new QLabel(QStringLiteral("Mesa / Comanda que solicitou conta"), this),
                                      "LblContaSolicitada"));
    rodape->addStretch(1);
    BtnSair = CamposEntregas::nomeado(new QPushButton(QStringLiteral("Fechar "), this), "BtnSair");
    BtnSair->setToolTip(QStringLiteral("Fecha esta janela"));
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    Timer1 = CamposEntregas::nomeado(new QTimer(this), "Timer1");
    Timer1->setInterval(10000);

    PopupMenu1 = CamposEntregas::nomeado(new QMenu(this), "PopupMenu1");
    ImprimirSomenteEstaConta = PopupMenu1->addAction(QStringLiteral("Imprimir somente esta conta"));
    ImprimirSomenteEstaConta->setObjectName(QStringLiteral("ImprimirSomenteEstaConta"));
    ImprimirTodasContasMesa = PopupMenu1->addAction(QStringLiteral("Imprimir todas as contas dessa mesa (Unidas)"));
    ImprimirTodasContasMesa->setObjectName(QStringLiteral("ImprimirTodasContasMesa"));
    FecharMesaSelecionada = PopupMenu1->addAction(QStringLiteral("Fechar Mesa Selecionada"));
    FecharMesaSelecionada->setObjectName(QStringLiteral("FecharMesaSelecionada"));
    resize(560, 480);
}

// Slots wrapped in protegido may fail: an exception must not travel through Qt's event loop, so it
// is caught, logged and shown there. A new handler that reaches the database needs the same
// wrapping.
void TFrmMesasUso::ligaSinais()
{
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &TFrmMesasUso::Timer1Timer);
    // Both this signal and textChanged below also fire when code changes the text, not only the
    // user. That is why the two handlers block each other's control while they write to it.
    connect(CbxMesa, &QComboBox::currentTextChanged, this, [this] { protegido("CbxMesaChange", [this] { CbxMesaChange(); }); });
    connect(EdtCDmesa, &QLineEdit::textChanged, this, [this] { protegido("EdtCDmesaChange", [this] { EdtCDmesaChange(); }); });
    // The header sends the logical section, which is the column's index in the model whatever its
    // place on screen, and so an index into kColunasMesasUso.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { protegido("DBGrid1TitleClick", [this, coluna] { DBGrid1TitleClick(coluna); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { protegido("DBGrid1DblClick", [this] { DBGrid1DblClick(); }); });
    // The point arrives in the coordinates of the viewport, not of the whole view with its header,
    // so it is mapped from there.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(ponto)); });
    connect(ImprimirSomenteEstaConta, &QAction::triggered, this,
            [this] { protegido("ImprimirSomenteEstaConta", [this] { ImprimirSomenteEstaContaClick(); }); });
    connect(ImprimirTodasContasMesa, &QAction::triggered, this,
            [this] { protegido("ImprimirTodasContasMesa", [this] { ImprimirTodasContasMesaClick(); }); });
    connect(FecharMesaSelecionada, &QAction::triggered, this,
            [this] { protegido("FecharMesaSelecionada", [this] { FecharMesaSelecionadaClick(); }); });
}

// Fills the list of codes and the combo side by side, in the same order. Signals are blocked
// because clearing the combo and adding its first item change its text, and each change would run
// the filter and a query.
void TFrmMesasUso::carregaMesas()
{
    m_mesas.clear();
    const QSignalBlocker semFiltro(CbxMesa);
    CbxMesa->clear();
    for (const TDaoMesasUso::MesaCadastrada& m : TDaoMesasUso::mesas()) {
        m_mesas.append({m.cdMesa, m.dsMesa});
        CbxMesa->addItem(m.dsMesa);
    }
    // Adding the first item selected it; the window must start with no table chosen.
    CbxMesa->setCurrentIndex(-1);
}

// The new model is loaded completely before the view is touched, so a failed query leaves the old
// list, selection included, on screen. Only then are the models swapped and the remembered row
// selected again. Filter and ordering are read afresh from EdtCDmesa and campoOrdenacao.
void TFrmMesasUso::AtualizaQryConsulta()
{
    auto novo = std::make_unique<ModeloConsulta>(this);
    novo->defineLeituraInteira(true);
    try {
        novo->defineConsulta(DModulo->Conexao, TDaoMesasUso::consulta(Conexoes::motor(DModulo->Conexao), gUsaComanda,
                                                                      EdtCDmesa->text(), campoOrdenacao));
    } catch (const std::exception&) {
        return;  // the list as it was; the next tick tries again
    }
    for (const ColunaMesasUso& c : kColunasMesasUso)
        if (c.titulo) novo->defineTitulo(QLatin1String(c.nome), QString::fromUtf8(c.titulo));

    // While this is set guardaLinha ignores row changes, so those caused by the swap can't
    // overwrite the row to be restored.
    m_restaurando = true;
    // The old model is held until the function ends, when the view already uses the new one.
    // Locals are destroyed in reverse order, so the old selection model goes before the model it
    // refers to.
    std::unique_ptr<ModeloConsulta> anterior(m_consulta);
    // the view leaves its old selection model to whoever set the model
    std::unique_ptr<QItemSelectionModel> selecaoAnterior(DBGrid1->selectionModel());
    m_consulta = novo.release();
    DBGrid1->setModel(m_consulta);
    // A column without a title is hidden, such as dsMesa at index 6; the comanda at index 1 has a
    // title but shows only when gUsaComanda is set.
    for (int i = 0; i < int(std::size(kColunasMesasUso)); ++i)
        DBGrid1->setColumnHidden(i, !kColunasMesasUso[i].titulo || (i == 1 && !gUsaComanda));
    // setModel created a new selection model, so the connection has to be made again at each
    // refresh; the former one ends with its object.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmMesasUso::guardaLinha);
    // linhaSelecionada counts from 1, the model from 0: a remembered 3 selects index 2. With only
    // two rows left nothing is selected, and the 3 stays remembered for a later, longer list. What
    // is kept is the position, not the order shown there.
    if (linhaSelecionada >= 1 && linhaSelecionada <= m_consulta->rowCount())
        DBGrid1->setCurrentIndex(m_consulta->index(linhaSelecionada - 1, 0));
    m_restaurando = false;
}

void TFrmMesasUso::guardaLinha()
{
    if (m_restaurando || !DBGrid1->currentIndex().isValid()) return;
    linhaSelecionada = DBGrid1->currentIndex().row() + 1;
}

// With no current row the first one answers. An empty list gives an invalid QVariant, which
// converts to 0 or to an empty string.
QVariant TFrmMesasUso::valorSelecionado(const QString& coluna) const
{
    if (!m_consulta || m_consulta->rowCount() == 0) return {};
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    return m_consulta->valor(linha, coluna);
}

void TFrmMesasUso::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(std::size(kColunasMesasUso))) return;
    campoOrdenacao = QLatin1String(kColunasMesasUso[coluna].nome);
    AtualizaQryConsulta();
}

// From name to code. The text must match a table's name exactly, capitals included; of two tables
// with the same name the first wins, and no match gives an empty code.
void TFrmMesasUso::CbxMesaChange()
{
    QString codigo;
    for (const auto& [cdMesa, dsMesa] : std::as_const(m_mesas))
        if (dsMesa == CbxMesa->currentText()) {
            codigo = QString::number(cdMesa);
            break;
        }
    {
        // Unblocked, an emptied code would run EdtCDmesaChange, which blanks the combo and would
        // wipe out a name still being typed.
        const QSignalBlocker semVolta(EdtCDmesa);
        EdtCDmesa->setText(codigo);
    }
    // Comes after the code is written, since the query filters by EdtCDmesa and not by the combo.
    AtualizaQryConsulta();
}

// From code to name, the reverse of CbxMesaChange. The text is compared as a number, so "007"
// finds table 7. An empty or non-numeric text leaves ok false, the search is skipped and the combo
// ends up empty. The query still receives the text as typed, even when no table has that code.
void TFrmMesasUso::EdtCDmesaChange()
{
    int indice = -1;
    bool ok = false;
    const int codigo = EdtCDmesa->text().trimmed().toInt(&ok);
    for (int i = 0; ok && i < m_mesas.size(); ++i)
        if (m_mesas[i].first == codigo) {
            indice = i;
            break;
        }
    {
        const QSignalBlocker semVolta(CbxMesa);
        CbxMesa->setCurrentIndex(indice);
        if (indice < 0) CbxMesa->setEditText(QString());
    }
    AtualizaQryConsulta();
}

void TFrmMesasUso::MarcaContaSolicitada(int nrOrcamento) { TDaoMesasUso::MarcaContaSolicitada(nrOrcamento); }

// Runs an action and turns an exception into a log entry and a message, so the window goes on
// working. origem completes the log's source, as in "TFrmMesasUso.CbxMesaChange".
void TFrmMesasUso::protegido(const char* origem, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const std::exception& e) {
        // The program's own errors carry their text as a QString; for other exceptions what() is
        // read as UTF-8.
        const auto* erro = dynamic_cast<const Erro*>(&e);
        const QString texto = erro ? erro->texto() : QString::fromUtf8(e.what());
        RegistraErroNoLog(QStringLiteral("TFrmMesasUso.") + QLatin1String(origem), texto);
        Mensagem::erro(texto, this);
    }
}

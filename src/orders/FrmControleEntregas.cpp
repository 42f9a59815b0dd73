// The delivery control list: its controls, the list and its refresh, and the
// painting of its rows.
#include "orders/FrmControleEntregas.h"

#include "core/DataModulo.h"
#include "core/DestaqueLinhaAtual.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "orders/CoresAndamento.h"
#include "orders/DaoControleEntregas.h"
#include "orders/FrmEntregasCampos.h"
#include "platform/Datas.h"
#include "platform/ModeloConsulta.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace {

// The list's columns as the statement names them, in order, with their
// titles; the last two are hidden.
struct ColunaControleEntregas {
    const char* nome;
    // Null marks a column that is hidden but still read by the code.
    const char* titulo;
};
// AtualizaLista hides columns and restores widths by index into this table, so its order must
// match the statement's columns exactly.
const ColunaControleEntregas kColunasControleEntregas[] = {
    {"nrOrcamentoDia", "Seq"}, {"nmPessoa", "Cliente"},  {"dsBairro", "Bairro"}, {"nmFuncionario", "Motoboy"},
    {"dtDataPedido", "Hr Pedido"}, {"Duracao", "Duração"}, {"hrSaida", "Saída"},  {"nrOrcamento", nullptr},
    {"dsStatus", nullptr},
};

// RGStatus's choices and the progress letter each lists.
const char* const kStatusControleEntregas[] = {"", "A", "E", "F"};

// The rows in their progress colour, the selected row bold on sky blue, the
// moment the order was taken as its time of day.
class CelulasControleEntregas : public DestaqueLinhaAtual {
public:
    using DestaqueLinhaAtual::DestaqueLinhaAtual;

    // The base style is set first and the progress colour is applied over it. The colour comes
    // from the hidden dsStatus of the same row, so that column must stay in the statement.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        DestaqueLinhaAtual::initStyleOption(opcao, indice);
        const auto* m = qobject_cast<const ModeloConsulta*>(indice.model());
        // A model of another type keeps the base painting alone.
        if (!m) return;
        pintaAndamento(opcao, m->valor(indice.row(), QStringLiteral("dsStatus")).toString());
        const QVariant v = m->data(indice);
        // Only the text drawn changes, the model keeping the full date and time; an order without
        // a moment is left as the base shows it.
        if (indice.column() == m->indiceColuna(QStringLiteral("dtDataPedido")) && !v.isNull())
            opcao->text = Datas::dataHoraDoBanco(v).time().toString(QStringLiteral("hh:mm:ss"));
    }
};

}  // namespace

// The order matters: the controls must exist before their signals are connected and the lists
// loaded, and the remembered row is set before the first list runs, because AtualizaLista selects
// from it.
TFrmControleEntregas::TFrmControleEntregas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrmControleEntregas"));
    setWindowTitle(QStringLiteral("Entregas"));
    // The window frees itself on closing, so nobody should keep a pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    ligaSinais();
    protegido("FormCreate", [this] { carregaListas(); });
    // Counted from 1, so each new window starts on the first row.
    registroControleEntregas = 1;
    AtualizaLista();
    // Started after the first list, so the first automatic refresh comes a full interval later.
    Timer1->start();
}

TFrmControleEntregas::~TFrmControleEntregas() = default;

void TFrmControleEntregas::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    LblTitulo = CamposEntregas::nomeado(new QLabel(QStringLiteral("Entregas"), this), "LblTitulo");
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setStyleSheet(QStringLiteral("background: %1; font-weight: bold; font-size: 14pt; padding: 6px;")
                                 .arg(DestaqueLinhaAtual::cor().name()));
    raiz->addWidget(LblTitulo);

    montaFiltros(raiz);

    DBGrid1 = CamposEntregas::nomeado(new QTableView(this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setItemDelegate(new CelulasControleEntregas(DBGrid1));
    // A right click on the grid is reported by a signal instead of being handled by the view.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    LblListados = CamposEntregas::nomeado(new QLabel(this), "LblListados");
    rodape->addWidget(LblListados);
    rodape->addStretch(1);
    BtnSair = CamposEntregas::nomeado(new QPushButton(QStringLiteral("Fechar "), this), "BtnSair");
    BtnSair->setToolTip(QStringLiteral("Fecha esta janela"));
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    Timer1 = CamposEntregas::nomeado(new QTimer(this), "Timer1");
    // Refreshes the list every five seconds once the constructor has started it.
    Timer1->setInterval(5000);
    PopupMenu1 = CamposEntregas::nomeado(new QMenu(this), "PopupMenu1");
    ImprimirConta = PopupMenu1->addAction(QStringLiteral("Imprimir conta"));
    ImprimirConta->setObjectName(QStringLiteral("ImprimirConta"));
    resize(420, 640);
}

void TFrmControleEntregas::montaFiltros(QVBoxLayout* raiz)
{
    // The items must keep the order of kStatusControleEntregas, which AtualizaLista indexes with
    // the item chosen: "Em Entrega" is item 2 and gives "E".
    RGStatus = CamposEntregas::nomeado(
        new GrupoOpcoes(QStringLiteral("Pedidos"),
                        {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Em Entrega"),
                         QStringLiteral("Entregues")},
                        this),
        "RGStatus");
    RGStatus->dispoeEmColunas(2);
    RGStatus->setItemIndex(Todos);
    raiz->addWidget(RGStatus);

    EdtSeq = CamposEntregas::nomeado(new QLineEdit(this), "EdtSeq");
    EdtOrcamento = CamposEntregas::nomeado(new QLineEdit(this), "EdtOrcamento");
    EdtNome = CamposEntregas::nomeado(new QLineEdit(this), "EdtNome");
    EdtNome->setMaxLength(40);
    MaiusculasAoDigitar(EdtNome);
    EdtTelefone = CamposEntregas::nomeado(new QLineEdit(this), "EdtTelefone");
    CbxMotoFiltro = CamposEntregas::nomeado(new QComboBox(this), "CbxMotoFiltro");
    EdtCdMotoFiltro = CamposEntregas::nomeado(new QLineEdit(this), "EdtCdMotoFiltro");
    CbxBairro = CamposEntregas::nomeado(new QComboBox(this), "CbxBairro");
    EdtCdBairro = CamposEntregas::nomeado(new QLineEdit(this), "EdtCdBairro");
    // Hidden fields that carry the codes of the two combos; AtualizaLista filters by these and not
    // by the names shown.
    for (QLineEdit* codigo : {EdtCdMotoFiltro, EdtCdBairro}) codigo->hide();
    for (QComboBox* c : {CbxMotoFiltro, CbxBairro}) {
        // a name can be typed, or the text emptied to filter nothing
        c->setEditable(true);
        // A name typed and confirmed with Enter is not added to the choices.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(12);
    }

    auto* grade = new QGridLayout;
    // Each row of fields takes two rows of the grid, the label above its control: row 2 puts its
    // labels in grid row 4 and its controls in row 5.
    const auto campo = [&](int linha, int coluna, const QString& rotulo, QWidget* controle) {
        auto* texto = new QLabel(rotulo, this);
        texto->setBuddy(controle);
        grade->addWidget(texto, linha * 2, coluna);
        grade->addWidget(controle, linha * 2 + 1, coluna);
    };
    campo(0, 0, QStringLiteral("Seq Diário"), EdtSeq);
    campo(0, 1, QStringLiteral("Nº do Pedido"), EdtOrcamento);
    campo(1, 0, QStringLiteral("Nome do Cliente"), EdtNome);
    campo(1, 1, QStringLiteral("Telefone"), EdtTelefone);
    campo(2, 0, QStringLiteral("Motoboy"), CbxMotoFiltro);
    campo(2, 1, QStringLiteral("Bairro"), CbxBairro);
    raiz->addLayout(grade);
}

void TFrmControleEntregas::AtualizaLista()
{
    // Built apart: a statement that fails empties its model, and the rows
    // on screen must stay.
    auto novo = std::make_unique<ModeloConsulta>(this);
    novo->defineLeituraInteira(true);
    try {
        TFiltroControleEntregas f;
        // The day listed comes from the workstation's clock, the current moment from the server's,
        // so the two can disagree when the clocks differ.
        f.dia = RelogioEstacao::agora().date();
        f.agora = RelogioServidor::agora();
        const int status = RGStatus->itemIndex();
        if (status >= 0 && status < int(std::size(kStatusControleEntregas)))
            f.dsStatus = QLatin1String(kStatusControleEntregas[status]);
        f.cdMotoboy = EdtCdMotoFiltro->text();
        f.nome = EdtNome->text();
        f.telefone = EdtTelefone->text();
        f.nrOrcamento = EdtOrcamento->text();
        f.cdBairro = EdtCdBairro->text();
        f.nrOrcamentoDia = EdtSeq->text();
        // A statement that fails throws here, before anything on screen is touched, and the
        // unfinished model is freed on return.
        novo->defineConsulta(DModulo->Conexao,
                             TDaoControleEntregas::consulta(f, Conexoes::motor(DModulo->Conexao)));
    } catch (const std::exception&) {
        return;  // the list as it was; the next tick tries again
    }
    for (const ColunaControleEntregas& c : kColunasControleEntregas)
        if (c.titulo) novo->defineTitulo(QLatin1String(c.nome), QString::fromUtf8(c.titulo));

    // the widths the attendant gave the columns outlive the model
    QList<int> larguras;
    // On the first run there is no model yet and the list of widths stays empty. Hidden columns
    // are read too, which keeps each width at its column's index.
    for (int i = 0; m_consulta && i < int(std::size(kColunasControleEntregas)); ++i)
        larguras << DBGrid1->columnWidth(i);

    // Setting the current row below counts as a change of column, which would record that row as
    // the attendant's. With this set it does not: if row 7 is remembered and the list shrinks to
    // 3, the first row is selected but 7 is kept for when the list grows again.
    m_restaurando = true;
    // Keeps the old model alive until the view has moved to the new one; it is deleted at the end
    // of the method, after its selection model.
    std::unique_ptr<ModeloConsulta> anterior(m_consulta);
    // the view leaves its old selection model to whoever set the model
    std::unique_ptr<QItemSelectionModel> selecaoAnterior(DBGrid1->selectionModel());
    // From here the window holds the model, until the next successful refresh takes it over in the
    // same way.
    m_consulta = novo.release();
    DBGrid1->setModel(m_consulta);
    // Applied to each new model; a hidden column gets no width back.
    for (int i = 0; i < int(std::size(kColunasControleEntregas)); ++i) {
        DBGrid1->setColumnHidden(i, !kColunasControleEntregas[i].titulo);
        if (kColunasControleEntregas[i].titulo && i < larguras.size()) DBGrid1->setColumnWidth(i, larguras[i]);
    }
    // Setting a model gives the view a new selection model, so this must be connected again after
    // each refresh; the old connection goes with the old selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& antes) {
                if (atual.column() != antes.column()) DBGrid1ColEnter();
            });
    LblListados->setText(QStringLiteral("Listados: ") + QString::number(m_consulta->rowCount()));
    if (m_consulta->rowCount() > 0) {
        // From a count starting at 1 to a row starting at 0: remembering 3 in a list of 10 selects
        // row 2, and remembering 12 falls back to row 0. The qMax below turns a remembered 0 into
        // the first row too.
        const int linha = registroControleEntregas <= m_consulta->rowCount() ? registroControleEntregas - 1 : 0;
        DBGrid1->setCurrentIndex(m_consulta->index(qMax(linha, 0), 0));
    }
    m_restaurando = false;
}

// Gives -1 when there is no list or it is empty, and the first row when there are rows but none is
// current.
int TFrmControleEntregas::linhaAtual() const
{
    if (!m_consulta || m_consulta->rowCount() == 0) return -1;
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
}

// Remembers the current row for the next refresh, counted from 1. An empty list leaves the earlier
// value alone, so a refresh that finds nothing does not lose the place.
void TFrmControleEntregas::DBGrid1CellClick()
{
    if (!m_restaurando && linhaAtual() >= 0) registroControleEntregas = linhaAtual() + 1;
}

void TFrmControleEntregas::DBGrid1ColEnter() { DBGrid1CellClick(); }

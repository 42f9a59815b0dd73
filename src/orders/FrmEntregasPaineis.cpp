// The delivery window's panels, its grid's painting and its menu, as they
// are built.
#include "orders/FrmEntregas.h"

#include "core/DataModulo.h"
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"
#include "orders/CoresAndamento.h"
#include "orders/FrmEntregasCampos.h"
#include "platform/Datas.h"
#include "platform/ListaConsulta.h"
#include "shell/FrmCadEstados.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// The name typed in EdtNome, in capitals as it is typed.
class MaiusculasEntregas : public QValidator {
public:
    using QValidator::QValidator;
    // The text is rewritten through the reference and accepted whatever it holds, so the field
    // shows "MARIA" for a typed "maria" and no key is refused here. The cursor position is left as
    // it came.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The list's cells: the text colour of the order's progress (open red, out
// purple, delivered green), the current row bold on sky blue, and the values
// as the shop reads them (six-digit order numbers, money with two decimals).
class CelulasEntregas : public DestaqueLinhaAtual {
public:
    using DestaqueLinhaAtual::DestaqueLinhaAtual;

    // The base class fills in the option first, and the lines after it replace only the colour and
    // the text. A model of another type keeps the base look. The stored value is untouched: only
    // what is painted changes.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        DestaqueLinhaAtual::initStyleOption(opcao, indice);
        const auto* m = qobject_cast<const ModeloConsulta*>(indice.model());
        if (!m) return;
        // The status comes from the row, not from the cell being painted, so the cells of a row
        // share one colour. It is read from dsStatus, not from the StatusCaixa column that the
        // grid titles "Status".
        pintaAndamento(opcao, m->valor(indice.row(), QStringLiteral("dsStatus")).toString());
        const QVariant v = m->data(indice);
        const int c = indice.column();
        // Columns are found by name, so the statement may reorder them without breaking the
        // formats. Order 42 is shown as "000042"; a number with more than six digits is shown
        // whole.
        if (c == m->indiceColuna(QStringLiteral("nrOrcamento")))
            opcao->text = QString::number(v.toInt()).rightJustified(6, u'0');
        else if (c == m->indiceColuna(QStringLiteral("vlValor")))
            opcao->text = FormataValor(2, Moeda::deVariant(v));
        else if (!v.isNull()
                 && (c == m->indiceColuna(QStringLiteral("dtDataPedido"))
                     || c == m->indiceColuna(QStringLiteral("dtEntregaPrevista"))))
            opcao->text = dataHora(Datas::dataHoraDoBanco(v));
    }

private:
    // A moment without its time when it falls on midnight.
    static QString dataHora(const QDateTime& dt)
    {
        // A moment at exactly midnight can't be told from a date stored without a time, so it too
        // loses its hour: 00:00 gives the date alone, 00:01 gives both.
        return dt.time() == QTime(0, 0) ? Datas::texto(dt.date()) : Datas::dataHora(dt);
    }
};

}  // namespace

using CamposEntregas::nomeado;

// PnlGeral must exist before this runs, as it is the parent of the filters; montaGeral creates it
// and then places the widget returned. Controls are only built and given their starting state
// here, with no signal connected.
QWidget* TFrmEntregas::montaFiltros()
{
    auto* filtros = new QWidget(PnlGeral);
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(0, 0, 0, 0);

    RgEntrega = nomeado(
        new GrupoOpcoes(QStringLiteral("Filtrar somente"),
                        {QStringLiteral("Pedidos para entrega (Vizeruvo)"), QStringLiteral("Pedidos para balcão")},
                        filtros),
        "RgEntrega");
    RgEntrega->setItemIndex(0);

    auto* exibir = new QGroupBox(QStringLiteral("Exibir"), filtros);
    auto* le = new QHBoxLayout(exibir);
    // The four buttons share the group box as parent, which makes them exclusive: checking one
    // unchecks the others. They must stay children of the same box for that to hold.
    RbTodos = nomeado(new QRadioButton(QStringLiteral("Todos Pedidos"), exibir), "RbTodos");
    RbNaoEntregues = nomeado(new QRadioButton(QStringLiteral("Pedidos Abertos"), exibir), "RbNaoEntregues");
    RbEmEntrega = nomeado(new QRadioButton(QStringLiteral("Pedidos Em Entrega"), exibir), "RbEmEntrega");
    RbEntregues = nomeado(new QRadioButton(QStringLiteral("Pedidos Entregues"), exibir), "RbEntregues");
    for (QRadioButton* r : {RbTodos, RbNaoEntregues, RbEmEntrega, RbEntregues}) le->addWidget(r);
    RbNaoEntregues->setChecked(true);

    EdtSeq = nomeado(new QLineEdit(filtros), "EdtSeq");
    EdtOrcamento = nomeado(new QLineEdit(filtros), "EdtOrcamento");
    for (QLineEdit* e : {EdtSeq, EdtOrcamento}) {
        e->setMaxLength(10);
        InstalaFiltroTecla(e, FiltroTecla::Numero);
    }
    EdtNome = nomeado(new QLineEdit(filtros), "EdtNome");
    EdtNome->setMaxLength(40);
    // The field is the validator's parent and destroys it; setValidator itself takes no ownership.
    EdtNome->setValidator(new MaiusculasEntregas(EdtNome));
    EdtTelefone = nomeado(new QLineEdit(filtros), "EdtTelefone");
    // A "0" in the mask allows a digit without requiring it, and "_" marks the blanks. The hyphen
    // is part of the text even with nothing typed, so an empty field reads "-" and a test for an
    // empty string would miss it.
    EdtTelefone->setInputMask(QStringLiteral("00000-0000;_"));
    // Measured on a text one digit longer than the mask, plus 12 pixels for the frame, so that a
    // complete number fits without scrolling.
    EdtTelefone->setMinimumWidth(EdtTelefone->fontMetrics().horizontalAdvance(QStringLiteral("00000-00000")) + 12);

    CbxRegiao = nomeado(new QComboBox(filtros), "CbxRegiao");
    EdtCdRegiao = nomeado(new QLineEdit(filtros), "EdtCdRegiao");
    CbxMotoFiltro = nomeado(new QComboBox(filtros), "CbxMotoFiltro");
    EdtCdMotoFiltro = nomeado(new QLineEdit(filtros), "EdtCdMotoFiltro");
    for (QComboBox* c : {CbxRegiao, CbxMotoFiltro}) {
        // a name typed that is not in the list filters nothing
        c->setEditable(true);
        // Enter on an unknown name must not add it to the list, which is what an editable combo
        // does by default.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(16);
    }
    // The two code fields go into no layout. Left visible, they would be drawn at the panel's top
    // left corner, over the other controls.
    EdtCdRegiao->hide();
    EdtCdMotoFiltro->hide();

    // No date is set here: until one is, the field holds QDateEdit's own default, 1 January 2000.
    DtInicial = nomeado(new QDateEdit(filtros), "DtInicial");
    DtInicial->setCalendarPopup(true);
    DtInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    BtnAtualizar = nomeado(new QToolButton(filtros), "BtnAtualizar");
    BtnAtualizar->setText(QStringLiteral("↻"));
    BtnAtualizar->setToolTip(QStringLiteral("Atualizar lista dos Pedidos"));
    CbxOrdenar = nomeado(new QComboBox(filtros), "CbxOrdenar");
    // The first item added to an empty combo becomes the current one, so the choice starts on the
    // order number. Code that reads the index depends on this order: 0 for the number, 1 for the
    // name.
    CbxOrdenar->addItems({QStringLiteral("Nº Orçamento"), QStringLiteral("Nome do cliente")});

    grade->addWidget(RgEntrega, 0, 0, 1, 3);
    grade->addWidget(exibir, 0, 3, 1, 5);
    // The grid has eight columns: the groups above take 3 + 5, and each field below takes one.
    // campo moves the control into a wrapper with its caption, so afterwards the field's parent is
    // that wrapper and no longer filtros.
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Seq Diário"), EdtSeq), 1, 0);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Nº Pedido"), EdtOrcamento), 1, 1);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Nome do Cliente"), EdtNome), 1, 2);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Telefone"), EdtTelefone), 1, 3);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Região / Rota"), CbxRegiao), 1, 4);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("MotoBoy"), CbxMotoFiltro), 1, 5);
    // The date and its refresh button share one cell. The bottom alignment puts the button level
    // with the date field instead of centring it against field and caption together.
    auto* data = new QWidget(filtros);
    auto* ld = new QHBoxLayout(data);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(CamposEntregas::campo(data, QStringLiteral("Data"), DtInicial));
    ld->addWidget(BtnAtualizar, 0, Qt::AlignBottom);
    grade->addWidget(data, 1, 6);
    grade->addWidget(CamposEntregas::campo(filtros, QStringLiteral("Ordenar por"), CbxOrdenar), 1, 7);
    // The client's name, in column 2, gets the spare width.
    grade->setColumnStretch(2, 1);
    return filtros;
}

// The panel is created first because the filters, the grid and the footer take it as parent. The
// caller receives it and decides where it goes.
QWidget* TFrmEntregas::montaGeral()
{
    PnlGeral = nomeado(new QFrame(this), "PnlGeral");
    auto* l = new QVBoxLayout(PnlGeral);
    l->addWidget(montaFiltros());

    DBGrid1 = nomeado(new QTableView(PnlGeral), "DBGrid1");
    // The connection and the statement are passed as functions, not as values: each call reads the
    // connection and the filters as they are then, so a changed filter needs no new list object.
    m_lista = new ListaConsulta(
        DBGrid1, [] { return DModulo->Conexao; },
        [this] { return TDaoEntregas::ConsultaLista(filtro(), Conexoes::motor(DModulo->Conexao)); });
    m_lista->depoisDaConsulta = [this] { ajustaColunas(); };
    // The model comes from m_lista; this member is a second pointer to the same object, not one to
    // be created or replaced separately.
    AdoQryConsulta = m_lista->modelo();
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    // a day's orders in one reading: the sum and the last row need them all
    AdoQryConsulta->defineTamanhoPagina(1000);
    // Titles are tied to column names, not to positions. The names are plain ASCII, while titles
    // such as "Nº Pedido" hold accented characters, hence the different conversions in the loop
    // below.
    const std::pair<const char*, const char*> titulos[] = {{"nrOrcamentoDia", "Seq"},
                                                           {"nrOrcamento", "Nº Pedido"},
                                                           {"nmPessoa", "Cliente"},
                                                           {"dtDataPedido", "Data Pedido"},
                                                           {"dtEntregaPrevista", "Data Entrega"},
                                                           {"Atendente", "Atendente"},
                                                           {"nmFuncionario", "Motoboy"},
                                                           {"hrSaida", "Hora Saída"},
                                                           {"dsRegiao", "Região"},
                                                           {"dsBairro", "Bairro"},
                                                           {"vlValor", "Valor"},
                                                           {"StatusCaixa", "Status"}};
    for (const auto& [coluna, texto] : titulos)
        AdoQryConsulta->defineTitulo(QString::fromLatin1(coluna), QString::fromUtf8(texto));
    // The view doesn't own its delegate, so the grid is also given as parent to destroy it.
    DBGrid1->setItemDelegate(new CelulasEntregas(DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setWordWrap(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // With this policy the view only emits customContextMenuRequested; the menu from montaMenu
    // opens when a handler of that signal pops it up.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(DBGrid1, 1);

    auto* rodape = new QHBoxLayout;
    auto* valor = new QGroupBox(QStringLiteral("Valor a Declarar:"), PnlGeral);
    auto* lv = new QHBoxLayout(valor);
    LblVlMotoboy = nomeado(new QLabel(QStringLiteral("R$ 0,00"), valor), "LblVlMotoboy");
    LblVlMotoboy->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
    lv->addWidget(LblVlMotoboy);
    // The letters after "&" are Alt shortcuts: S, E and R here. A letter repeated among controls
    // visible together becomes ambiguous and only moves the focus between them.
    btnConfirmaSaida =
        nomeado(new QPushButton(QStringLiteral("Confirmar &Saída"), PnlGeral), "btnConfirmaSaida");
    btnConfirmaEntrega =
        nomeado(new QPushButton(QStringLiteral("Confirmar &Entrega"), PnlGeral), "btnConfirmaEntrega");
    BtnSair = nomeado(new QPushButton(QStringLiteral("Sai&r"), PnlGeral), "BtnSair");
    rodape->addWidget(valor);
    rodape->addStretch(1);
    for (QPushButton* b : {btnConfirmaSaida, btnConfirmaEntrega, BtnSair}) rodape->addWidget(b);
    l->addLayout(rodape);
    return PnlGeral;
}

// Builds the panel that asks who takes the order out. The combo shows the names, and a hidden
// field beside it is there for the code.
QWidget* TFrmEntregas::montaMotoboy()
{
    PnlMotoBoy = nomeado(new QFrame(this), "PnlMotoBoy");
    auto* l = new QVBoxLayout(PnlMotoBoy);
    // This stretch of 1 and the final one of 2 share the spare height: with 300 pixels left over,
    // 100 go above the controls and 200 below, which keeps them a little above the middle.
    l->addStretch(1);
    auto* rotulo = new QLabel(QStringLiteral("Selecione o Funcionário que realizará a entrega"), PnlMotoBoy);
    CbxMotoboy = nomeado(new QComboBox(PnlMotoBoy), "CbxMotoboy");
    CbxMotoboy->setMinimumContentsLength(30);
    rotulo->setBuddy(CbxMotoboy);
    EdtcdMotoboy = nomeado(new QLineEdit(PnlMotoBoy), "EdtcdMotoboy");
    EdtcdMotoboy->hide();
    BtnConfirmaMotoboy =
        nomeado(new QPushButton(QStringLiteral("Con&firma"), PnlMotoBoy), "BtnConfirmaMotoboy");
    btnCancelaMotoBoy = nomeado(new QPushButton(QStringLiteral("&Cancelar"), PnlMotoBoy), "btnCancelaMotoBoy");
    l->addWidget(rotulo, 0, Qt::AlignHCenter);
    l->addWidget(CbxMotoboy, 0, Qt::AlignHCenter);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConfirmaMotoboy);
    botoes->addWidget(btnCancelaMotoBoy);
    botoes->addStretch(1);
    l->addLayout(botoes);
    l->addStretch(2);
    return PnlMotoBoy;
}

QWidget* TFrmEntregas::montaMapa()
{
    PnlMapa = nomeado(new QFrame(this), "PnlMapa");
    auto* l = new QVBoxLayout(PnlMapa);
    auto* dados = new QGridLayout;
    LblNrOrcamentoMP = nomeado(new QLabel(PnlMapa), "LblNrOrcamentoMP");
    LblnmClienteMP = nomeado(new QLabel(PnlMapa), "LblnmClienteMP");
    LblEnderecoMP = nomeado(new QLabel(PnlMapa), "LblEnderecoMP");
    int linha = 0;
    // Each pass fills one grid row. The counter moves only in the second addWidget, so caption and
    // value land on the same row: 0 for the number, 1 for the client, 2 for the address.
    for (const auto& [rotulo, valor] : {std::pair{QStringLiteral("Nº do Pedido:"), LblNrOrcamentoMP},
                                        std::pair{QStringLiteral("Cliente..........:"), LblnmClienteMP},
                                        std::pair{QStringLiteral("Endereço.....:"), LblEnderecoMP}}) {
        // These labels receive an order's data. As plain text, a "<" in a name or address is shown
        // as typed; the default setting would guess and might read it as markup.
        valor->setTextFormat(Qt::PlainText);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        dados->addWidget(new QLabel(rotulo, PnlMapa), linha, 0);
        dados->addWidget(valor, linha++, 1);
    }
    dados->setColumnStretch(1, 1);
    // Despite its name this is a label, not a browser: it shows rich text, and a clicked link
    // opens outside the program. Whatever is set here is read as HTML, so a "<" or "&" in a plain
    // value must be escaped first.
    WebBrowser1 = nomeado(new QLabel(PnlMapa), "WebBrowser1");
    WebBrowser1->setTextFormat(Qt::RichText);
    WebBrowser1->setOpenExternalLinks(true);
    WebBrowser1->setWordWrap(true);
    BitBtn1 = nomeado(new QPushButton(QStringLiteral("Voltar"), PnlMapa), "BitBtn1");
    l->addLayout(dados);
    l->addWidget(WebBrowser1, 1, Qt::AlignTop);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    return PnlMapa;
}

void TFrmEntregas::montaMenu()
{
    PopupMenu1 = nomeado(new QMenu(this), "PopupMenu1");
    // Creates an entry, names it and registers it with the window. Without a hint the tooltip
    // repeats the entry's text and the status tip stays empty; with one, both show the hint.
    auto entrada = [this](const char* nome, const QString& texto, const QString& dica = {}) {
        QAction* a = nomeado(PopupMenu1->addAction(texto), nome);
        a->setToolTip(dica.isEmpty() ? texto : dica);
        a->setStatusTip(dica);
        // the shortcuts work wherever the focus is in the window
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The action already belongs to the menu, but a shortcut with this context is heard only
        // inside the widgets that hold the action. Adding it to the window makes Ctrl+S work while
        // the menu is closed.
        addAction(a);
        return a;
    };
    ConfirmarSadaparaEntrega1 = entrada("ConfirmarSadaparaEntrega1", QStringLiteral("Confirmar Saída para Entrega"));
    ConfirmarSadaparaEntrega1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ConfirmarEntrega1 = entrada("ConfirmarEntrega1", QStringLiteral("Confirmar Entrega"));
    ConfirmarEntrega1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    CancelarEntregadoPedido1 = entrada("CancelarEntregadoPedido1", QStringLiteral("Cancelar Entrega do Pedido"));
    CancelarSadaparaEntrega1 = entrada("CancelarSadaparaEntrega1", QStringLiteral("Cancelar Saída para Entrega"),
                                       QStringLiteral("Deixa o pedido como Aberto"));
    VisualizarMapadoendereodocliente1 =
        entrada("VisualizarMapadoendereodocliente1", QStringLiteral("Visualizar Mapa do endereço do cliente"),
                QStringLiteral("Auxilia o motoboy na entrega dos pedidos"));
    Visualizarprodutos1 = entrada("Visualizarprodutos1", QStringLiteral("Visualizar produtos"));
    InverterStatusdopagamento1 = entrada("InverterStatusdopagamento1", QStringLiteral("Inverter Status do Pagamento"));
    // A QMenu does not show its actions' tooltips unless told to, and the hints set above would
    // stay unseen.
    PopupMenu1->setToolTipsVisible(true);
}

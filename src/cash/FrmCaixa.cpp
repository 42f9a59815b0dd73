// The cash window: its controls and the layout of the query tab.
#include "cash/FrmCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "cash/FrmCaixaControles.h"
#include "cash/GradeLancamentosCaixa.h"
#include "core/FuncoesTexto.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "Ch a Vista", "Ch a Prazo" and "Dinheiro" are the same texts the daily closing looks for in
// dsExtenso, so look there before rewording an entry.
const QStringList kFormasPagamento = {
    QStringLiteral("<Todos>"),         QStringLiteral("Cartão"),        QStringLiteral("Ch a Vista"),
    QStringLiteral("Ch a Prazo"),      QStringLiteral("Compra Prazo"),  QStringLiteral("Credito"),
    QStringLiteral("Depóst Bancário"), QStringLiteral("Depóst Cartão"), QStringLiteral("Dinheiro"),
    QStringLiteral("Dupl Banco"),      QStringLiteral("Vend Prazo")};

// The daily closing compares "Venda de Produtos" whole and knows "Abertura", "Sangria" and
// "Suprimento" by their first three letters, so these entries are more than labels. The one taken
// from ConsultaCaixa follows that constant when its text changes.
const QStringList kCategorias = {
    QStringLiteral("<Todos>"),   QStringLiteral("Venda de Produtos"),   QStringLiteral("Entrada"),
    QStringLiteral("Recebimento de Contas"), QStringLiteral("Pagamento de Contas"), ConsultaCaixa::kCategoriaNotaFiscal,
    QStringLiteral("Abertura"),  QStringLiteral("Sangria"),             QStringLiteral("Suprimento")};

// The same eight words, in the same sequence, as the column titles set in montaAbaConsulta; a
// renamed column has to be changed in both places.
const QStringList kOrdens = {QStringLiteral("Data"),       QStringLiteral("Lançamento"), QStringLiteral("Recibo"),
                             QStringLiteral("Histórico"),  QStringLiteral("Forma Pag."), QStringLiteral("Valor"),
                             QStringLiteral("Tipo"),       QStringLiteral("Pessoa")};

QStringList tilsDoCaixa()
{
    QStringList itens{QStringLiteral("<Todos>")};
    for (int i = 0; i <= 50; ++i) itens << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return itens;
}

// A panel of amounts under a coloured bar: a caption over each box.
QFrame* painelValores(const QString& titulo, const QColor& cor, const QList<std::pair<QString, QLineEdit*>>& caixas,
                      QWidget* pai)
{
    auto* painel = new QFrame(pai);
    painel->setFrameShape(QFrame::StyledPanel);
    auto* barra = new QLabel(titulo, painel);
    barra->setAlignment(Qt::AlignCenter);
    barra->setAutoFillBackground(true);
    // cor.name() returns the "#rrggbb" form a style sheet accepts; QColor(0, 128, 0) becomes
    // "#008000".
    barra->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(cor.name()));
    auto* grade = new QGridLayout;
    // One column per pair, with the caption in row 0 and its box in row 1, so the order of the
    // list is the order on screen.
    for (int i = 0; i < caixas.size(); ++i) {
        grade->addWidget(new QLabel(caixas[i].first, painel), 0, i);
        // The boxes arrive as children of another widget. From here on the panel owns them and
        // deletes them with itself.
        caixas[i].second->setParent(painel);
        grade->addWidget(caixas[i].second, 1, i);
    }
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(barra);
    v->addLayout(grade);
    return painel;
}

// A balance in green when zero or positive, in red when negative.
void pintaSaldo(QLineEdit* saldo)
{
    Moeda m;
    // When the text is not an amount, && skips the comparison, so an empty or unreadable balance
    // is painted like a positive one.
    const bool negativo = Moeda::tentaTexto(saldo->text(), &m) && m < Moeda();
    // Works on a copy of the palette, so the field's other colours stay as they were.
    QPalette p = saldo->palette();
    p.setColor(QPalette::Text, negativo ? QColor(Qt::red) : QColor(Qt::darkGreen));
    saldo->setPalette(p);
}

}  // namespace

// The tabs must be built before ligaSinais, which connects their fields, and FormCreate runs when
// both are done. A value FormCreate changes in a connected field can therefore already fire its
// slot. The call is made during construction, so it reaches this class's FormCreate and not an
// override in a class derived from it.
TFrmCaixa::TFrmCaixa(QWidget* pai) : TFrmMdCadastro(pai)
{
    setObjectName(QStringLiteral("FrmCaixa"));
    setWindowTitle(QStringLiteral("Consulta de caixa - Lançamentos"));
    resize(1000, 640);
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão detalhada dos lançamentos"));
    BtnMdResumo = new QPushButton(QStringLiteral("Resumo &1"), PnlMoBotoes);
    BtnMdResumo->setObjectName(QStringLiteral("BtnMdResumo"));
    BtnMdResumo->setToolTip(QStringLiteral("Impressão do resumo dos lançamentos por funcionário"));
    BtnResumo2 = new QPushButton(QStringLiteral("Resumo &2"), PnlMoBotoes);
    BtnResumo2->setObjectName(QStringLiteral("BtnResumo2"));
    BtnResumo2->setToolTip(QStringLiteral("Impressão do resumo dos lançamentos"));
    // If the button panel has another kind of layout the cast gives null, and the two buttons
    // exist without being placed in it.
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout())) {
        // Both inserts use the same index, so the button inserted last ends up on top. With the
        // print button at 3, BtnResumo2 goes in at 4 and BtnMdResumo then pushes it to 5. A print
        // button absent from the layout gives -1 + 1, the top of the column.
        const int depoisDoImprimir = coluna->indexOf(BtnMdImprimir) + 1;
        coluna->insertWidget(depoisDoImprimir, BtnResumo2);
        coluna->insertWidget(depoisDoImprimir, BtnMdResumo);
    }
    // the print of the list and the two summaries come with their reports
    for (QPushButton* b : {BtnMdImprimir, BtnMdResumo, BtnResumo2}) b->setEnabled(false);

    ProcuraLanamentos1 = PopupMenu1->addAction(QStringLiteral("Procura Lançamentos..."));
    ProcuraLanamentos1->setObjectName(QStringLiteral("ProcuraLanamentos1"));
    ProcuraLanamentos1->setShortcut(QKeySequence(Qt::Key_F3));
    // This context makes F3 work while the focus is in the window or one of its children. It
    // applies to the widgets that hold the action, hence the addAction on the window itself
    // besides the menu's.
    ProcuraLanamentos1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ProcuraLanamentos1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the window's coordinates, but popup expects screen
    // coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    montaAbaConsulta();
    montaOutrasAbas();
    ligaSinais();
    FormCreate();
}

TFrmCaixa::~TFrmCaixa() = default;

void TFrmCaixa::montaAbaConsulta()
{
    using namespace ControlesCaixa;
    ADOQryConsulta->defineLeituraInteira(true);
    GradeLancamentos = new GradeLancamentosCaixa(this);
    GradeLancamentos->setObjectName(QStringLiteral("GradeLancamentos"));
    lista()->defineVisao(GradeLancamentos);
    // The list's hook and the window's method share a name; the lambda calls the window's method.
    // It captures this, so it must not be called once the window is gone.
    lista()->depoisDaConsulta = [this] { depoisDaConsulta(); };
    using namespace ConsultaCaixa;
    // Titles are attached by column name, so the order of the pairs has no effect on the grid.
    // Mind the names: the column Caixa is shown as "Forma Pag." and Descricao as "Histórico".
    const std::pair<Coluna, const char*> titulos[] = {
        {Data, "Data"},         {Lancamento, "Lançamento"}, {Recibo, "Recibo"}, {Descricao, "Histórico"},
        {Caixa, "Forma Pag."},  {Valor, "Valor"},           {Tipo, "Tipo"},     {Nome, "Pessoa"}};
    // The titles are plain char strings with accents, so fromUtf8 is right only while they are
    // encoded as UTF-8.
    for (const auto& [coluna, titulo] : titulos) ADOQryConsulta->defineTitulo(nomeColuna(coluna), QString::fromUtf8(titulo));
    // The row height follows the grid's font with 6 pixels to spare: a font 16 pixels high gives
    // rows of 22.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);

    // the operator list stands among the filters; the template's text
    // filter stays hidden (the detailed report reads the cash credits there)
    PnlMdConsulta->hide();
    // The template's query page must have a QVBoxLayout, as the panels are inserted straight into
    // it. Positions 0 and 1 put the filters and the search boxes above what the template placed
    // there.
    auto* pagina = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout());
    pagina->insertWidget(0, montaFiltros());
    pagina->insertWidget(1, montaBusca());

    pnlFiltroHora = new QFrame(TBSheetMdCadastroConsulta);
    pnlFiltroHora->setObjectName(QStringLiteral("pnlFiltroHora"));
    pnlFiltroHora->setFrameShape(QFrame::StyledPanel);
    MskEdtHora1 = campoTexto("MskEdtHora1", pnlFiltroHora);
    MskEdtHora2 = campoTexto("MskEdtHora2", pnlFiltroHora);
    for (QLineEdit* h : {MskEdtHora1, MskEdtHora2}) {
        // Each 9 requires a digit, the colon is fixed, and the character after the semicolon, a
        // space, marks the blanks. The mask does not limit the range, since 29:75 fits it, so the
        // handler in ligaSinais asks horasValidas before it queries.
        h->setInputMask(QStringLiteral("99:99; "));
        h->setMaximumWidth(60);
    }
    // The first hour is later than the second because the period crosses midnight: from yesterday
    // to today it runs from 18:00 of one day to 06:00 of the next. No signal is connected yet, so
    // setting the defaults runs no query.
    MskEdtHora1->setText(QStringLiteral("18:00"));
    MskEdtHora2->setText(QStringLiteral("06:00"));
    auto* horas = new QHBoxLayout(pnlFiltroHora);
    horas->addWidget(rotulo(QStringLiteral("Filtrar Hora"), pnlFiltroHora));
    horas->addWidget(MskEdtHora1);
    horas->addWidget(rotulo(QStringLiteral("às"), pnlFiltroHora));
    horas->addWidget(MskEdtHora2);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(pnlFiltroHora, 0, Qt::AlignTop);
    // The stretch of 1 gives the totals the spare width, while the hour panel keeps its own size.
    rodape->addWidget(montaTotais(), 1);
    pagina->addLayout(rodape);
}

QWidget* TFrmCaixa::montaFiltros()
{
    using namespace ControlesCaixa;
    auto* painel = new QFrame(TBSheetMdCadastroConsulta);
    painel->setObjectName(QStringLiteral("pnlFiltros"));
    LblCmbConsulta->setText(QStringLiteral("Operador de caixa"));
    // The label and the operator list belong to the template, so they are moved here instead of
    // created. setParent hides a widget that is already visible, so this has to happen before the
    // window is first shown.
    LblCmbConsulta->setParent(painel);
    CmbConsulta->setParent(painel);
    CmbConsulta->setToolTip(QString());
    CmbConsulta->setMinimumWidth(200);
    CmbCodigo = campoLista("CmbCodigo", painel);
    CmbCodigo->setStyleSheet(QStringLiteral("QComboBox { background-color: #ffffe1; }"));
    CmbCodigo->setMaximumWidth(80);
    DtInicial = campoData("DtInicial", painel);
    DtFinal = campoData("DtFinal", painel);
    cbxFormaPag = campoLista("cbxFormaPag", painel, kFormasPagamento);
    cbxTurno = campoLista("cbxTurno", painel,
                     {QStringLiteral("<Todos>"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                      QStringLiteral("04")});
    cbxECF = campoLista("cbxECF", painel, tilsDoCaixa());
    cbxTipo = campoLista("cbxTipo", painel,
                    {QStringLiteral("<Todos>"), QStringLiteral("Crédito"), QStringLiteral("Débito")});
    cbxCategoria = campoLista("cbxCategoria", painel, kCategorias);
    cbxOrdem = campoLista("cbxOrdem", painel, kOrdens);

    auto* g = new QGridLayout(painel);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(LblCmbConsulta, 0, 0);
    g->addWidget(CmbConsulta, 0, 1, 1, 2);
    g->addWidget(CmbCodigo, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Período"), painel), 0, 4);
    g->addWidget(DtInicial, 0, 5);
    g->addWidget(rotulo(QStringLiteral("até"), painel), 0, 6);
    g->addWidget(DtFinal, 0, 7);
    g->addWidget(rotulo(QStringLiteral("Forma de pagamento"), painel), 1, 0);
    g->addWidget(cbxFormaPag, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Turno"), painel), 1, 2);
    g->addWidget(cbxTurno, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Caixa"), painel), 1, 4);
    g->addWidget(cbxECF, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Tipo de operação"), painel), 1, 6);
    g->addWidget(cbxTipo, 1, 7);
    g->addWidget(rotulo(QStringLiteral("Categoria"), painel), 2, 0);
    g->addWidget(cbxCategoria, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Ordem da lista"), painel), 2, 2);
    g->addWidget(cbxOrdem, 2, 3, 1, 3);
    // Column 8 holds no widget; it takes the spare width, so the filters stay together on the left
    // when the window grows.
    g->setColumnStretch(8, 1);
    return painel;
}

QWidget* TFrmCaixa::montaBusca()
{
    using namespace ControlesCaixa;
    auto* painel = new QFrame(TBSheetMdCadastroConsulta);
    painel->setObjectName(QStringLiteral("pnlBusca"));
    edtbuscaRecibo = campoTexto("edtbuscaRecibo", painel);
    // Of the four search boxes, the receipt and the value get a key filter; the entry and the
    // addressee take free text.
    InstalaFiltroTecla(edtbuscaRecibo, FiltroTecla::Numero);
    edtBuscaLancto = campoTexto("edtBuscaLancto", painel);
    edtBuscaDestinatario = campoTexto("edtBuscaDestinatario", painel);
    BtnFornecedor = new QPushButton(QStringLiteral("..."), painel);
    BtnFornecedor->setObjectName(QStringLiteral("BtnFornecedor"));
    BtnFornecedor->setToolTip(QStringLiteral("Pesquisar o Fornecedor"));
    BtnFornecedor->setMaximumWidth(30);
    edtbuscaValor = campoTexto("edtbuscaValor", painel);
    InstalaFiltroTecla(edtbuscaValor, FiltroTecla::Valor);

    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(rotulo(QStringLiteral("Recibo:"), painel));
    h->addWidget(edtbuscaRecibo);
    h->addWidget(rotulo(QStringLiteral("Lançamento:"), painel));
    h->addWidget(edtBuscaLancto);
    h->addWidget(rotulo(QStringLiteral("Destinatário:"), painel));
    // The one box with a stretch factor, so it takes the extra width of the row.
    h->addWidget(edtBuscaDestinatario, 2);
    h->addWidget(BtnFornecedor);
    h->addWidget(rotulo(QStringLiteral("Valor:"), painel));
    h->addWidget(edtbuscaValor);
    return painel;
}

QWidget* TFrmCaixa::montaTotais()
{
    using namespace ControlesCaixa;
    pnlTotais = new QFrame(TBSheetMdCadastroConsulta);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    // The boxes start as children of the whole panel. painelValores then moves those of the
    // credits and debits into their own frames, while the two balances and the labels stay here.
    QWidget* p = pnlTotais;
    edtCredDinheiro = campoValor("edtCredDinheiro", p);
    EdtChVista = campoValor("EdtChVista", p);
    EdtChPrazo = campoValor("EdtChPrazo", p);
    EdtCartao = campoValor("EdtCartao", p);
    EdtVPrazo = campoValor("EdtVPrazo", p);
    EdtDeposito = campoValor("EdtDeposito", p);
    EdtDupbanco = campoValor("EdtDupbanco", p);
    EdtTicket = campoValor("EdtTicket", p);
    // Edit18 is the money box of the debits and Edit19, created further down, their "Pgto Crédito"
    // box; their names do not say so, but the captions below do.
    Edit18 = campoValor("Edit18", p);
    EdtSangDin = campoValor("EdtSangDin", p);
    EdtPgtoCheque = campoValor("EdtPgtoCheque", p);
    EdtSangChe = campoValor("EdtSangChe", p);
    EdtCompAPrazo = campoValor("EdtCompAPrazo", p);
    EdtCompDep = campoValor("EdtCompDep", p);
    EdtDuplBancoDeb = campoValor("EdtDuplBancoDeb", p);
    EdtCartaoDebito = campoValor("EdtCartaoDebito", p);
    Edit19 = campoValor("Edit19", p);
    EdtSaldo = campoValor("EdtSaldo", p);
    EdtSaldoCheque = campoValor("EdtSaldoCheque", p);
    lblTotalCredito = rotulo(QStringLiteral("0,00"), p, "lblTotalCredito");
    lblTotalDebito = rotulo(QStringLiteral("0,00"), p, "lblTotalDebito");
    LblListados = rotulo(QStringLiteral("Listados --> 0"), p, "LblListados");

    // Each caption is paired here with its box, so a wrong pair would show an amount under another
    // form's name. Several captions, such as "Dinheiro" and "Dep Bancário", occur in both panels
    // with different boxes.
    auto* creditos = painelValores(
        QStringLiteral("Créditos"), QColor(0, 128, 0),
        {{QStringLiteral("Dinheiro"), edtCredDinheiro}, {QStringLiteral("Cheq à Vista"), EdtChVista},
         {QStringLiteral("Cheq à Prazo"), EdtChPrazo}, {QStringLiteral("Recb Cartão"), EdtCartao},
         {QStringLiteral("Vend a Prazo"), EdtVPrazo}, {QStringLiteral("Dep Bancário"), EdtDeposito},
         {QStringLiteral("Dup Banco"), EdtDupbanco}, {QStringLiteral("Credito/Ticket"), EdtTicket}},
        p);
    auto* debitos = painelValores(
        QStringLiteral("Débitos"), QColor(255, 0, 0),
        {{QStringLiteral("Dinheiro"), Edit18}, {QStringLiteral("Sang Dinheiro"), EdtSangDin},
         {QStringLiteral("Pgto Cheque"), EdtPgtoCheque}, {QStringLiteral("Sang Cheque"), EdtSangChe},
         {QStringLiteral("Comp a Prazo"), EdtCompAPrazo}, {QStringLiteral("Dep Bancário"), EdtCompDep},
         {QStringLiteral("Dup Banco"), EdtDuplBancoDeb}, {QStringLiteral("Pgto Cartão"), EdtCartaoDebito},
         {QStringLiteral("Pgto Crédito"), Edit19}},
        p);

    auto* saldos = new QHBoxLayout;
    saldos->addWidget(rotulo(QStringLiteral("Saldo Dinheiro"), p));
    saldos->addWidget(EdtSaldo);
    saldos->addWidget(rotulo(QStringLiteral("Saldo Cheque"), p));
    saldos->addWidget(EdtSaldoCheque);
    saldos->addSpacing(12);
    saldos->addWidget(rotulo(QStringLiteral("Total de Créditos"), p));
    saldos->addWidget(lblTotalCredito);
    saldos->addSpacing(12);
    saldos->addWidget(rotulo(QStringLiteral("Total de Débitos"), p));
    saldos->addWidget(lblTotalDebito);
    saldos->addStretch();
    saldos->addWidget(LblListados);

    auto* v = new QVBoxLayout(pnlTotais);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(creditos);
    v->addWidget(debitos);
    // saldos was created without a parent; adding it here hands the layout to v and its widgets to
    // pnlTotais.
    v->addLayout(saldos);
    return pnlTotais;
}

void TFrmCaixa::ligaSinais()
{
    // The operator's name list and code list share one slot, so CmbConsultaChange has to cope with
    // a change coming from either.
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, &TFrmCaixa::CmbConsultaChange);
    connect(CmbCodigo, &QComboBox::currentIndexChanged, this, &TFrmCaixa::CmbConsultaChange);
    connect(DtInicial, &QDateEdit::dateChanged, this, &TFrmCaixa::DtInicialChange);
    connect(DtFinal, &QDateEdit::dateChanged, this, &TFrmCaixa::DtFinalChange);
    connect(cbxFormaPag, &QComboBox::currentIndexChanged, this, [this] { filtroAlterado(cbxFormaPag, true); });
    connect(cbxTurno, &QComboBox::currentIndexChanged, this, [this] { filtroAlterado(cbxTurno, true); });
    // The flag is filtroAlterado's destaca. Of the five lists connected this way, cbxECF is the
    // one that passes false.
    connect(cbxECF, &QComboBox::currentIndexChanged, this, [this] { filtroAlterado(cbxECF, false); });
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this] { filtroAlterado(cbxTipo, true); });
    connect(cbxCategoria, &QComboBox::currentIndexChanged, this, [this] { filtroAlterado(cbxCategoria, true); });
    connect(cbxOrdem, &QComboBox::currentIndexChanged, this, &TFrmCaixa::cbxOrdemChange);
    // a half-typed hour runs no query: the list stays as it was
    for (QLineEdit* h : {MskEdtHora1, MskEdtHora2})
        connect(h, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires on setText, so an hour set by code runs the query just as a
            // typed one does.
            if (horasValidas()) ConsultaLancamentos();
        });
    for (QLineEdit* b : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario, edtbuscaValor})
        connect(b, &QLineEdit::textChanged, this, [this] {
            // A query resets search boxes while it runs. Without this test each box emptied would
            // filter the rows once more in the middle of that reset.
            if (!m_consultando) FiltraBusca();
        });
    connect(BtnFornecedor, &QPushButton::clicked, this, &TFrmCaixa::BtnFornecedorClick);
    connect(ProcuraLanamentos1, &QAction::triggered, this, &TFrmCaixa::ProcuraLanamentos1Click);
    // the detailed report reads the cash credits from the hidden filter box
    connect(edtCredDinheiro, &QLineEdit::textChanged, EdtConsulta, &QLineEdit::setText);
    for (QLineEdit* saldo : {EdtSaldo, EdtSaldoCheque}) {
        // The box is its own context object, so the connection ends with it and the captured
        // pointer cannot outlive it. pintaSaldo changes the palette and not the text, so it does
        // not set itself off again.
        connect(saldo, &QLineEdit::textChanged, saldo, [saldo] { pintaSaldo(saldo); });
        // The connection reacts to changes only, so the first colour has to be set by hand.
        pintaSaldo(saldo);
    }
    // The entry tabs and the closing connect their own fields, still before the constructor calls
    // FormCreate.
    ligaSinaisSuprimentos();
    ligaSinaisFechamento();
}

// The report tab "Imprime Dad&os": the kind of report, its filter (a list of
// groups, makers, suppliers, subgroups or customer types whose chosen code
// the reports bind) and the options of each kind.
#include "products/FrmCdProduto.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "core/CamposValor.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "products/ControlesProduto.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace ControlesProduto;

// These captions also identify the kind of report: tipoRelatorio returns the text of the chosen
// button and RGPTipoClick compares it with them. Positions would not do, because criaRelatorio may
// take Validade out of the list and move the later kinds up by one.
const QString kTipoTabela = QStringLiteral("Tabela de Preço");
const QString kTipoInventario = QStringLiteral("Inventário");
const QString kTipoValidade = QStringLiteral("Validade");

// The filter lists, by the position of the filter in RGPImprimir (Nenhum has none).
const char* const kListasFiltroRelatorio[] = {
    nullptr,
    "SELECT G.nmGrupo AS Nomgrupo, G.cdGrupo AS CodGrupo FROM Grupo G ORDER BY G.nmGrupo",
    "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
    "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY P.nmPessoa",
    "SELECT P.nmPessoa, P.cdPessoa AS cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
    "WHERE P.Ser = 'F' ORDER BY P.nmPessoa",
    "SELECT G.nmSUBGrupo AS Nomgrupo, G.cdSUBGrupo AS CodGrupo FROM SUBGrupo G ORDER BY G.nmSUBGrupo",
    "SELECT nmTipo AS Nomgrupo, cdCodigo AS CodGrupo FROM TpCliente ORDER BY nmTipo",
};

// Indexed by the same filter position as the lists above, so index 2 gives both the maker label
// and the maker query. A new filter needs an entry at the same place in both tables.
const char* const kRotulosFiltroRelatorio[] = {"Filtro -> Sem filtro", "Filtro -> Grupo",
                                              "Filtro -> Fabricante", "Filtro -> Fornecedor",
                                              "Filtro -> Sub Grupo", "Filtro -> Tipo de Cliente"};

// The parent given here owns the field. No date or enabled state is set, so the field holds Qt's
// default date until criaRelatorio fills it.
QDateEdit* dataRelatorio(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

// Builds the widgets of the tab with the tab, or the group box on it, as parent, so Qt deletes
// them with it. Defaults are set before the signals are connected at the end, which keeps the
// handlers from running against widgets that do not exist yet. criaRelatorio must come afterwards,
// since it fills in the dates and the first choice.
void TFrmCdProduto::montaRelatorio()
{
    QWidget* t = TBSheetMdCdRelatorio;
    auto* grade = new QGridLayout(t);

    // The last two captions have no constant: RGPTipoClick treats a chosen kind that is not one of
    // the three named ones as composed or manufactured. A sixth caption would fall into that group
    // unless it gets a test of its own.
    RGPTipo = new GrupoOpcoes(QStringLiteral("Opções"),
                              {kTipoTabela, kTipoInventario, kTipoValidade, QStringLiteral("Produtos Compostos"),
                               QStringLiteral("Produtos Fabricados")},
                              t, Qt::Vertical);
    RGPTipo->setObjectName(QStringLiteral("RGPTipo"));
    RGPTipo->setToolTip(QStringLiteral("Selecione qual o relatório você deseja imprimir"));
    CbxTabelaPrecoExcel = marca(t, "CbxTabelaPrecoExcel", QStringLiteral("(Excel)"));
    // The order is a contract: the position picks the query and label in the tables at the top and
    // is cast to FiltroTabelaPreco when the price table is built.
    RGPImprimir = new GrupoOpcoes(QStringLiteral("Filtro"),
                                  {QStringLiteral("Nenhum"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fabricante"),
                                   QStringLiteral("Por Fornecedor"), QStringLiteral("Por Sub Grupo"),
                                   QStringLiteral("Por Tipo de Cliente")},
                                  t, Qt::Vertical);
    RGPImprimir->setObjectName(QStringLiteral("RGPImprimir"));
    RGPImprimir->setToolTip(QStringLiteral("Opções para filtrar os dados do relatório"));
    auto* tipos = new QVBoxLayout;
    tipos->addWidget(RGPTipo);
    tipos->addWidget(CbxTabelaPrecoExcel);
    tipos->addWidget(RGPImprimir);
    tipos->addStretch();
    grade->addLayout(tipos, 0, 0, 3, 1);

    auto* filtro = new QGridLayout;
    Label15 = rotulo(t, "Label15", QStringLiteral("Filtro -> Todos"));
    CBGrupo1 = combo(t, "CBGrupo1");
    CBGrupo1->setEditable(true);
    MaiusculasAoDigitar(CBGrupo1->lineEdit());
    EdtCdFAb = edita(t, "EdtCdFAb");
    // The user cannot type here. CBGrupo1Change writes the code of the chosen item, and the price
    // table reads its filter value from this field, not from the list.
    EdtCdFAb->setEnabled(false);
    filtro->addWidget(Label15, 0, 0);
    filtro->addWidget(rotulo(t, "LblCodigoFiltro", QStringLiteral("Código")), 0, 1);
    filtro->addWidget(CBGrupo1, 1, 0);
    filtro->addWidget(EdtCdFAb, 1, 1);
    CBxTpItem2 = combo(t, "CBxTpItem2",
                       {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                        QStringLiteral("02 - Embalagem"), QStringLiteral("03 - Produto em Processo"),
                        QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                        QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                        QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"),
                        QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras"),
                        QStringLiteral("(Todos)")});
    CBxTpItem2->setCurrentIndex(CBxTpItem2->count() - 1);
    filtro->addWidget(rotulo(t, "LblTipoItem", QStringLiteral("Tipo de Item")), 2, 0);
    filtro->addWidget(CBxTpItem2, 3, 0, 1, 2);
    grade->addLayout(filtro, 0, 1);

    auto* precos = new QVBoxLayout;
    precos->addWidget(rotulo(t, "LblOpcoesTabela", QStringLiteral("Opções para tabela de preços")));
    auto* aumento = new QHBoxLayout;
    QLabel* lblAumento =
        rotulo(t, "LblAumento", QStringLiteral("Imprimir tabela de preço com acréscimo ou desconto de....:"));
    lblAumento->setToolTip(
        QStringLiteral("Imprime a tabela de preços com preços alterados... Não altera o valor no cadastro dos produtos"));
    EdtAumento = edita(t, "EdtAumento", 6);
    // Zero means no adjustment: the price table then selects the price columns as they are,
    // without a percentage parameter.
    EdtAumento->setText(QStringLiteral("0,00"));
    EdtAumento->setToolTip(QStringLiteral("Para imprimir a tabela de preços com desconto digite um valor negativo.  "
                                          "Para acréscimo digite o valor correspondente"));
    aumento->addWidget(lblAumento);
    aumento->addWidget(EdtAumento);
    precos->addLayout(aumento);
    CkbPreco = marca(t, "CkbPreco", QStringLiteral("Imprimir o preço de venda"));
    CkbServicos = marca(t, "CkbServicos", QStringLiteral("Imprimir os serviços"));
    CkbIAtivos = marca(t, "CkbIAtivos", QStringLiteral("Imprimir somente os ativos"));
    CkbFornecedor = marca(t, "CkbFornecedor", QStringLiteral("Imprimir os fabricantes"));
    CkbFornecedor->setToolTip(QStringLiteral("Imprimir o nome do fabricante no relatório"));
    CkbComplemento = marca(t, "CkbComplemento", QStringLiteral("Imprimir complemento"));
    CkbComplemento->setToolTip(QStringLiteral("No lugar da embalagem imprime o complemento"));
    CkbPeso = marca(t, "CkbPeso", QStringLiteral("Imprimir Peso x Quantidade"));
    CBXEstoque = marca(t, "CBXEstoque", QStringLiteral("Imprimir Estoque"));
    CBXEstoquePositivo = marca(t, "CBXEstoquePositivo", QStringLiteral("Imprimir somente Estoque > 0"));
    for (QCheckBox* c : {CkbPeso, CBXEstoque, CBXEstoquePositivo})
        c->setToolTip(QStringLiteral("Imprimir a quantidade multiplicada pelo peso"));
    ckbVarejoDifAtacado = marca(t, "ckbVarejoDifAtacado", QStringLiteral("Preço de varejo <> Preço de atacado"));
    ckbVarejoDifAtacado->setToolTip(
        QStringLiteral("Imprimir somente produtos que tenham o preço de varejo diferente do preço de atacado"));
    CkbPreco->setChecked(true);
    CkbIAtivos->setChecked(true);
    for (QCheckBox* c : {CkbPreco, CkbServicos, CkbIAtivos, CkbFornecedor, CkbComplemento, CkbPeso, CBXEstoque,
                         CBXEstoquePositivo, ckbVarejoDifAtacado})
        precos->addWidget(c);
    // The positions become OrdemTabelaPreco, which indexes the ORDER BY tables of the price table.
    // Reordering these captions without the enum would sort by something other than what the user
    // picked.
    RgOrdenar = new GrupoOpcoes(QStringLiteral("Ordenar Tabela de Preços"),
                                {QStringLiteral("Por Código do produto"), QStringLiteral("Por Descrição"),
                                 QStringLiteral("Por Fabricante"), QStringLiteral("Por Referência de Fábrica")},
                                t, Qt::Vertical);
    RgOrdenar->setObjectName(QStringLiteral("RgOrdenar"));
    RgAtacadoVarejo = new GrupoOpcoes(QStringLiteral("Preço de"),
                                      {QStringLiteral("Atacado"), QStringLiteral("Varejo"), QStringLiteral("Ambos")}, t);
    RgAtacadoVarejo->setObjectName(QStringLiteral("RgAtacadoVarejo"));
    // Both groups start at position 0, product code and wholesale, so the price table has a
    // definite order and price even if the user touches neither.
    for (GrupoOpcoes* g : {RgOrdenar, RgAtacadoVarejo}) {
        g->setItemIndex(0);
        g->setToolTip(QStringLiteral("Disponível somente para tabela de preços"));
        precos->addWidget(g);
    }
    precos->addStretch();
    grade->addLayout(precos, 1, 1);

    auto* inventario = new QVBoxLayout;
    inventario->addWidget(rotulo(t, "LblOpcoesInventario", QStringLiteral("Opções para o inventário")));
    CheckBox1 = marca(t, "CheckBox1", QStringLiteral("Não imprimir os produtos com quantidade igual a zero"));
    CheckBox1->setToolTip(QStringLiteral("Quando selecionado imprime somente os produtos com quantidade maior que zero"));
    CkbExcel = marca(t, "CkbExcel", QStringLiteral("Gerar o inventário para um arquivo do Excel"));
    CkbExcel->setToolTip(QStringLiteral("Gera a impressão para um arquivo no Excel"));
    CkbLayout = marca(t, "CkbLayout", QStringLiteral("Gerar o inventário com layout para a contabilidade"));
    CkbLayout->setToolTip(QStringLiteral("Quando selecionado imprime o relatório com layout contábil"));
    CkbPagina = marca(t, "CkbPagina", QStringLiteral("Inicia o inventário para contabilidade a partir da pagina 2"));
    CkbPagina->setToolTip(QStringLiteral("Devido à capa, inicia a contagem da página do relatório a partir do n° 2"));
    // These start disabled because they belong to the inventory. RGPTipoClick opens the first
    // three for that kind, while CkbPagina waits for a click on CkbLayout.
    for (QCheckBox* c : {CheckBox1, CkbExcel, CkbLayout, CkbPagina}) {
        c->setEnabled(false);
        inventario->addWidget(c);
    }
    auto* dataInventario = new QHBoxLayout;
    LblDtImpressa = rotulo(t, "LblDtImpressa", QStringLiteral("Data a ser impressa no relatório --->"));
    DtInventario = dataRelatorio(t, "DtInventario");
    // The element type is spelled out because a braced list mixing QLabel* and QDateEdit* gives
    // the loop no single type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{LblDtImpressa, DtInventario}) {
        w->setToolTip(QStringLiteral("Data a ser impressa no relatório de inventário"));
        w->setEnabled(false);
        dataInventario->addWidget(w);
    }
    inventario->addLayout(dataInventario);
    GroupBox8 = new QGroupBox(QStringLiteral("Validade de:"), t);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    auto* validade = new QHBoxLayout(GroupBox8);
    Data1 = dataRelatorio(GroupBox8, "Data1");
    Data2 = dataRelatorio(GroupBox8, "Data2");
    for (QDateEdit* d : {Data1, Data2}) {
        d->setEnabled(false);
        validade->addWidget(d);
    }
    inventario->addWidget(GroupBox8);
    ckbImprimirItens = marca(t, "ckbImprimirItens", QStringLiteral("Imprimir os itens"));
    ckbImprimirItens->setToolTip(QStringLiteral("Imprimi os itens da composição ou fabricação."));
    ckbImprimirItens->setChecked(true);
    // Starts checked but hidden; RGPTipoClick shows it for composed and manufactured products and
    // hides it for the other kinds.
    ckbImprimirItens->hide();
    inventario->addWidget(ckbImprimirItens);
    pbInventarioExcel = new QProgressBar(t);
    pbInventarioExcel->setObjectName(QStringLiteral("pbInventarioExcel"));
    pbInventarioExcel->hide();
    inventario->addWidget(pbInventarioExcel);
    inventario->addStretch();
    grade->addLayout(inventario, 0, 2, 2, 1);

    // Connected last, so the defaults set above trigger no handler. BBtnImpFormula is not created
    // in this method and must already exist when it runs.
    connect(RGPTipo, &GrupoOpcoes::itemIndexChanged, this, [this] { RGPTipoClick(); });
    connect(RGPImprimir, &GrupoOpcoes::itemIndexChanged, this, [this] { RGPImprimirClick(); });
    // The signal comes for typed text as well as for a picked item, and also for changes made by
    // code. That is why the handlers that reset or refill the list block its signals first.
    connect(CBGrupo1, &QComboBox::currentTextChanged, this, [this] { CBGrupo1Change(); });
    InstalaFiltroTecla(EdtAumento, FiltroTecla::Valor);
    connect(EdtAumento, &QLineEdit::editingFinished, this, [this] { EdtAumentoExit(); });
    // clicked, unlike toggled, does not fire on setChecked, so a change made by code would not
    // update the page and date fields.
    connect(CkbLayout, &QCheckBox::clicked, this, [this] { CkbLayoutClick(); });
    connect(BBtnImpFormula, &QPushButton::clicked, this, [this] { BBtnImpFormulaClick(); });
}

// Puts the tab in its starting state once the widgets exist. The list of kinds is settled before
// index 0 is chosen, and the closing call to RGPTipoClick applies the enabled states explicitly
// instead of relying on a signal from setItemIndex.
void TFrmCdProduto::criaRelatorio()
{
    // The clock is read once, so both ends of the period fall in the same month. On 15/02/2024 the
    // period becomes 01/02/2024 to 29/02/2024, with daysInMonth taking care of leap years.
    const QDate hoje = RelogioEstacao::agora().date();
    Data1->setDate(QDate(hoje.year(), hoje.month(), 1));
    Data2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    DtInventario->setDate(hoje);
    // Without this setting the expiry report is not offered. The remaining captions are collected
    // before defineItens replaces the list, and Produtos Compostos moves from position 3 to 2,
    // which does no harm because kinds are recognised by text.
    if (gCampo_8.texto() != u"H") {
        QStringList tipos;
        for (int i = 0; i < RGPTipo->quantidade(); ++i)
            if (RGPTipo->botao(i)->text() != kTipoValidade) tipos << RGPTipo->botao(i)->text();
        RGPTipo->defineItens(tipos);
        GroupBox8->hide();
    }
    RGPTipo->setItemIndex(0);
    RGPImprimir->setItemIndex(0);
    CBGrupo1->setEnabled(false);
    RGPTipoClick();
}

// With no button chosen the result is an empty string, which matches no kind, and botao is not
// asked for index -1.
QString TFrmCdProduto::tipoRelatorio() const
{
    const int i = RGPTipo->itemIndex();
    return i < 0 ? QString() : RGPTipo->botao(i)->text();
}

// Derives the state of the options from the chosen kind and empties the filter's value. Apart from
// CbxTabelaPrecoExcel, the check marks are left alone, so choices made for the price table are
// still there when the user comes back to it.
void TFrmCdProduto::RGPTipoClick()
{
    const QString tipo = tipoRelatorio();
    const bool tabela = tipo == kTipoTabela;
    const bool inventario = tipo == kTipoInventario;
    const bool validade = tipo == kTipoValidade;
    // The kinds without a constant end up here. The test for an empty text matters: with nothing
    // chosen all four flags are false, instead of counting as a composed product.
    const bool compostos = !tipo.isEmpty() && !tabela && !inventario && !validade;
    RGPImprimir->setEnabled(!compostos);
    CBxTpItem2->setEnabled(!compostos);
    for (QWidget* w : std::initializer_list<QWidget*>{CBXEstoque, CBXEstoquePositivo, RgOrdenar, RgAtacadoVarejo,
                                                      EdtAumento, CkbComplemento, CkbPeso, CkbPreco, CkbServicos,
                                                      CkbFornecedor, ckbVarejoDifAtacado})
        w->setEnabled(tabela);
    CkbIAtivos->setEnabled(tabela || compostos);
    CbxTabelaPrecoExcel->setEnabled(tabela);
    // Leaving the price table drops the spreadsheet option, so coming back to it starts with the
    // preview.
    if (!tabela) CbxTabelaPrecoExcel->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CkbLayout, CkbExcel}) w->setEnabled(inventario);
    // The mark on CkbLayout survives a change of kind. If it was set under Inventário and the user
    // moves to Produtos Compostos, the date stays open although the box itself is disabled.
    const bool layout = (inventario || compostos) && CkbLayout->isChecked();
    DtInventario->setEnabled(layout);
    if (inventario || compostos) LblDtImpressa->setEnabled(layout);
    Data1->setEnabled(validade);
    Data2->setEnabled(validade);
    ckbImprimirItens->setVisible(compostos);
    // Works on a copy of the field's palette and changes just the background role: the
    // application's normal colour for the price table, the tooltip background for the other kinds.
    QPalette cor = EdtAumento->palette();
    cor.setColor(QPalette::Base, QApplication::palette().color(tabela ? QPalette::Base : QPalette::ToolTipBase));
    EdtAumento->setPalette(cor);
    // The chosen filter stays, but its code goes. For the price table an empty code restricts
    // nothing, so no value picked for the previous kind is carried over.
    EdtCdFAb->clear();
    {
        // Selecting the first item and then emptying the text would otherwise call CBGrupo1Change
        // on the way, with that item's code. The blocker ends with this inner scope.
        const QSignalBlocker sem(CBGrupo1);
        if (CBGrupo1->count() > 0) CBGrupo1->setCurrentIndex(0);
        CBGrupo1->setEditText(QString());
    }
    CkbPagina->setEnabled(false);
}

// Resets the filter's value and loads the list that belongs to the chosen filter. With the list's
// signals blocked CBGrupo1Change does not run, so the code field is cleared by hand here.
void TFrmCdProduto::RGPImprimirClick()
{
    const int filtro = RGPImprimir->itemIndex();
    {
        const QSignalBlocker sem(CBGrupo1);
        if (CBGrupo1->count() > 0) CBGrupo1->setCurrentIndex(0);
        CBGrupo1->setEditText(QString());
    }
    EdtCdFAb->clear();
    CkbFornecedor->setEnabled(true);
    // An index of -1 would read before the start of both tables. The old list stays in place, but
    // its text and code are already empty.
    if (filtro < 0) return;
    Label15->setText(QString::fromUtf8(kRotulosFiltroRelatorio[filtro]));
    const QSignalBlocker sem(CBGrupo1);
    CBGrupo1->clear();
    // Nenhum has a null query in the table, so it must return before the query is run. The list is
    // left empty and disabled.
    if (filtro == 0) {
        CBGrupo1->setEnabled(false);
        return;
    }
    Consulta q(conexao());
    q.sql(QString::fromUtf8(kListasFiltroRelatorio[filtro]));
    // CBGrupo1Change reads the code as the second field of the item's text, so the list queries
    // have to select the name first and the code second.
    PreencheListaCampos(q, CBGrupo1, 2);
    CBGrupo1->addItem(QStringLiteral("(TODOS)"));
    CBGrupo1->setEnabled(true);
    CBGrupo1->setFocus();
    // The maker column is unticked by default for the maker and supplier filters. The user can
    // tick it again before printing.
    if (filtro == 2 || filtro == 3) CkbFornecedor->setChecked(false);
    CBGrupo1->setCurrentIndex(CBGrupo1->count() - 1);
}

void TFrmCdProduto::CBGrupo1Change()
{
    const QString texto = CBGrupo1->currentText();
    // The list can be typed into, so the text may be half a name. Until it equals an item exactly
    // the code stays empty, which keeps a previous item's code from filtering a report under a
    // different text.
    if (texto.isEmpty() || texto == u"(TODOS)" || CBGrupo1->findText(texto, Qt::MatchExactly) < 0) {
        EdtCdFAb->clear();
        return;
    }
    EdtCdFAb->setText(PegaCampo(texto, QStringLiteral("|"), 2));
}

void TFrmCdProduto::EdtAumentoExit()
{
    // If the exit rule gives no text back, the field returns to "0,00", the value for no
    // adjustment.
    EdtAumento->setText(TextoSaidaValor(RegraSaidaValor::SubGrupo, EdtAumento->text()).value_or(QStringLiteral("0,00")));
}

// Keeps the page and date options tied to the accounting layout. Switching the layout off also
// clears CkbPagina, so the start at page 2 does not stay marked without it.
void TFrmCdProduto::CkbLayoutClick()
{
    const bool layout = CkbLayout->isChecked();
    CkbPagina->setEnabled(layout);
    DtInventario->setEnabled(layout);
    LblDtImpressa->setEnabled(layout);
    if (!layout) CkbPagina->setChecked(false);
}

// Printing needs the data page, its specification tab and the Padrao state all at once. Nothing
// here listens for changes, so it has to be called again whenever one of the three may have
// changed.
void TFrmCdProduto::habilitaImpressaoDados()
{
    BtnMdImprimir->setEnabled(PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados
                              && PgCtrolDadosProdutos->currentWidget() == TbSheetMdEspecificacao
                              && Status == TipoStatus{Tstatus::Padrao});
}

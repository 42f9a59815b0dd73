/*
 * Builds the product search dialog, turns its controls into query parameters and shows the rows
 * found. Pesquisa reads the controls into m_parametros, listaCom colours the grid and runs the
 * list, montaConsulta builds the query from m_parametros alone, and depoisDaConsulta sets up the
 * columns afterwards. With the search tuning off, a change of text searches at once; with it on,
 * key releases restart a timer and the search waits for it under a wait cursor. The radio items,
 * ItemPesquisa and kOpcaoDoItem depend on each other by position and must change together.
 */
#include "domain/FrmBuscaProduto.h"

#include "core/DataModulo.h"
#include "domain/CelulasBuscaProduto.h"
#include "domain/NEGLoja.h"
#include "domain/TiposItemSped.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int g_intervaloOtimizacao = 500;

// The @OPCAO each item of "Pesquisar por" sends; 6 is the similar products'.
constexpr int kOpcaoDoItem[] = {0, 1, 2, 3, 4, 5, 7, 8};

}  // namespace

// Reaches only dialogs built afterwards, because the constructor copies the value into its own
// timer.
void TFormBuscaProduto::defineIntervaloOtimizacao(int milissegundos) { g_intervaloOtimizacao = milissegundos; }

// Produto is kept as a reference, so the caller's variable must outlive the dialog. It is emptied
// first, which leaves it null when the dialog closes without a choice.
TFormBuscaProduto::TFormBuscaProduto(QWidget* AOwner, const QString& cdOperador, const QString& tipoComposicao,
                                     bool somenteProdutos, std::unique_ptr<TDOMProduto>& Produto)
    : TFormBuscaBase(AOwner, Todos),
      m_cdOperador(cdOperador),
      m_tipoComposicao(tipoComposicao),
      m_somenteProdutos(somenteProdutos),
      m_produto(Produto)
{
    m_produto.reset();
    setObjectName(QStringLiteral("FormBuscaProduto"));
    setWindowTitle(QStringLiteral("Pesquisar Produto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    defineColunaCodigo(QStringLiteral("Código"));
    // the count shows as "Listados--> N"
    defineContagem(false);

    const int casas = TNEGLoja::getConfiguracaoVCasasPreco();
    // Zero, negative and above seven all fall back to two decimals: 3 stays 3, while 0 and 8
    // become 2. The delegate created below receives the result, so this has to be settled first.
    m_casasPreco = casas <= 0 || casas > 7 ? 2 : casas;
    m_flagEmpresa = TNEGLoja::getFlagEmpresaConfiguracao();
    m_otimiza = TNEGLoja::getConfiguracaoOtimizaBusca().startsWith(u'S');

    montaControles();
    montaMenu();
    // Disabling the box only stops the user from changing it; Pesquisa goes on reading its checked
    // state.
    CheckBox1->setEnabled(m_flagEmpresa != u"VANTRIL");
    // Saved while the grid still has its normal colours, so that listaCom can undo the tint of the
    // similar products.
    m_paletaGrade = DBGrid1->palette();
    DBGrid1->setItemDelegate(new CelulasBuscaProduto(DBGrid1, m_casasPreco, m_flagEmpresa == u"HALSTIN" ? 100 : 40));

    TmrOtimizacao = new QTimer(this);
    TmrOtimizacao->setObjectName(QStringLiteral("TmrOtimizacao"));
    TmrOtimizacao->setSingleShot(true);
    TmrOtimizacao->setInterval(g_intervaloOtimizacao);
    connect(TmrOtimizacao, &QTimer::timeout, this, &TFormBuscaProduto::TmrOtimizacaoTimer);
    // These connections come after montaControles, so the initial indexes set there do not start a
    // search in a half-built dialog.
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFormBuscaProduto::EdtConsultaChange);
    connect(RadioGroup1, &GrupoOpcoes::itemIndexChanged, this, &TFormBuscaProduto::RadioGroup1Click);
    connect(CBxTpItem, &QComboBox::currentIndexChanged, this, &TFormBuscaProduto::Pesquisa);
    // clicked, unlike toggled, is not emitted by setChecked, so restoring the saved state of the
    // box runs no search of its own.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormBuscaProduto::Pesquisa);
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, &TFormBuscaProduto::BtnMdPrimeiroClick);
    connect(BtnMdUltimo, &QPushButton::clicked, this, &TFormBuscaProduto::BtnMdUltimoClick);
    connect(BtnMdSair, &QPushButton::clicked, this, &QDialog::reject);
}

// The override cursor belongs to the whole application, so a dialog destroyed during a pending
// wait has to give it back.
TFormBuscaProduto::~TFormBuscaProduto() { paraEspera(); }

void TFormBuscaProduto::montaControles()
{
    // CheckBox1 takes the place of the base's active/inactive group here.
    RGAtvInatv->hide();
    // The position of each caption is its ItemPesquisa value and its index in kOpcaoDoItem;
    // inserting or moving one means changing all three.
    const QStringList itens = {QStringLiteral("Código - F2"),
                               QStringLiteral("Descrição - F3"),
                               QStringLiteral("Código de Barras - F4"),
                               QStringLiteral("Referência Fábrica - F5"),
                               QStringLiteral("Cod Adicional - F6"),
                               QStringLiteral("Descrição Contendo - F7"),
                               QStringLiteral("Referência Interna - F9"),
                               QStringLiteral("Prateleira - Ctrl + P")};
    RadioGroup1 = new GrupoOpcoes(QStringLiteral("Pesquisar por"), itens, PnlConsulta);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->dispoeEmColunas(2);
    RadioGroup1->setItemIndex(PorDescricao);

    const QStringList tipos = tiposItemSped() << QStringLiteral("<<Todos>>");
    LblTpItem = new QLabel(QStringLiteral("Tipo do Item"), PnlConsulta);
    LblTpItem->setObjectName(QStringLiteral("LblTpItem"));
    CBxTpItem = new QComboBox(PnlConsulta);
    CBxTpItem->setObjectName(QStringLiteral("CBxTpItem"));
    CBxTpItem->addItems(tipos);
    CBxTpItem->setCurrentIndex(TodosOsTipos);
    LblTpItem->setBuddy(CBxTpItem);
    CheckBox1 = new QCheckBox(QStringLiteral("&Listar somente produtos ativos"), PnlConsulta);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CmbConsulta = new QComboBox(PnlConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    // Filled with the same list as CBxTpItem so that a saved index has a valid range to be checked
    // against, even though the box is never shown.
    CmbConsulta->addItems(tipos);
    CmbConsulta->setCurrentIndex(TodosOsTipos);
    CmbConsulta->hide();

    auto* lado = new QVBoxLayout;
    lado->addWidget(LblTpItem);
    lado->addWidget(CBxTpItem);
    lado->addWidget(CheckBox1);
    lado->addStretch(1);
    areaFiltros()->insertWidget(0, RadioGroup1, 1);
    areaFiltros()->insertLayout(1, lado);

    EdtConsulta->setMaxLength(35);
    LblListados->setText(QStringLiteral("Listados--> "));

    {
        const Navegacao nav = mostraNavegacao(true);
        BtnMdPrimeiro = nav.primeiro;
        BtnMdUltimo = nav.ultimo;
        BtnMdSair = nav.sair;
    }

    // Keyed by the column names of the query, accents included; both sides go through fromUtf8,
    // since reading them as Latin-1 would garble "Código" and the name would no longer match.
    const std::pair<const char*, const char*> titulos[] = {
        {"Código", "Código"},         {"Código_Barras", "Código Barras"}, {"cdcodigodic", "Ref. Interna"},
        {"Referência", "Ref. Fábrica"}, {"Descrição", "Descrição"},         {"Fabricante", "Fabricante"},
        {"Preco", "Varejo"},          {"Valor", "Atacado"},               {"Pedido", "Pedido"},
        {"Estoque", "Estoque"},       {"Unidade", "Unidade"},             {"Embalagem", "Embalagem"},
        {"Prateleira", "Prateleira"}, {"Grupo", "Grupo"}};
    for (const auto& [coluna, titulo] : titulos)
        AdoQryConsulta->defineTitulo(QString::fromUtf8(coluna), QString::fromUtf8(titulo));
    resize(900, 520);
}

void TFormBuscaProduto::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is added to the dialog as well as to the menu, which makes its shortcut work
    // while the menu is closed. The context limits it to when the focus is in this dialog or its
    // children.
    auto acao = [this](const char* nome, const QString& texto, const QKeySequence& atalho) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        PopupMenu1->addAction(a);
        return a;
    };
    // Help and the sales lookup have nothing behind them: shown, never active.
    Ajuda1 = acao("Ajuda1", QStringLiteral("Ajuda..."), QKeySequence(Qt::Key_F1));
    Ajuda1->setEnabled(false);
    Codigo1 = acao("Codigo1", QStringLiteral("Código"), QKeySequence(Qt::Key_F2));
    Descricao1 = acao("Descricao1", QStringLiteral("Descrição"), QKeySequence(Qt::Key_F3));
    CodigoBarras1 = acao("CodigoBarras1", QStringLiteral("Código de Barras"), QKeySequence(Qt::Key_F4));
    ReferenciaInterna1 = acao("ReferenciaInterna1", QStringLiteral("Referência Interna"), QKeySequence(Qt::Key_F5));
    Grupo1 = acao("Grupo1", QStringLiteral("Grupo"), QKeySequence(Qt::Key_F6));
    DescricaoContendo1 = acao("DescricaoContendo1", QStringLiteral("Descrição Contendo"), QKeySequence(Qt::Key_F7));
    ProdutosSimilares1 = acao("ProdutosSimilares1", QStringLiteral("Produtos similares"), QKeySequence(Qt::Key_F8));
    ReferenciaFabrica1 = acao("ReferenciaFabrica1", QStringLiteral("Referencia de Fábrica"), QKeySequence(Qt::Key_F9));
    Prateleira1 = acao("Prateleira1", QStringLiteral("Prateleira"), QKeySequence(Qt::CTRL | Qt::Key_P));
    RegistraPerda1 = acao("RegistraPerda1", QStringLiteral("Registra perda de venda por estoque insuficiente"),
                          QKeySequence(Qt::Key_F10));
    ProcuraVendas1 = acao("ProcuraVendas1", QStringLiteral("ProcuraVendas"), QKeySequence(Qt::Key_F11));
    ProcuraVendas1->setEnabled(false);
    ConsultaEspecificacao1 =
        acao("ConsultaEspecificacao1", QStringLiteral("Consulta Especificação"), QKeySequence(Qt::Key_F12));
    LimpaTexto1 =
        acao("LimpaTexto1", QStringLiteral("Limpa texto para pesquisa"), QKeySequence(Qt::ALT | Qt::Key_Backspace));

    // the menu's items choose "Pesquisar por" by position, whatever their captions say
    const std::pair<QAction*, int> itens[] = {{Codigo1, PorCodigo},
                                              {Descricao1, PorDescricao},
                                              {CodigoBarras1, PorCodigoBarras},
                                              {ReferenciaInterna1, PorReferenciaFabrica},
                                              {Grupo1, PorCodAdicional},
                                              {DescricaoContendo1, PorDescricaoContendo},
                                              {ReferenciaFabrica1, PorReferenciaInterna},
                                              {Prateleira1, PorPrateleira}};
    // The keys agree with the radio captions: F5 picks item 3, "Referência Fábrica - F5", and F9
    // picks item 6. The capture is spelled item = item because C++17 does not let a lambda capture
    // a structured binding by its name alone.
    for (const auto& [a, item] : itens)
        connect(a, &QAction::triggered, this, [this, item = item] { escolhePesquisa(item); });
    connect(ProdutosSimilares1, &QAction::triggered, this, &TFormBuscaProduto::ProdutosSimilares1Click);
    connect(RegistraPerda1, &QAction::triggered, this, &TFormBuscaProduto::RegistraPerda1Click);
    connect(ConsultaEspecificacao1, &QAction::triggered, this, &TFormBuscaProduto::ConsultaEspecificacao1Click);
    connect(LimpaTexto1, &QAction::triggered, this, &TFormBuscaProduto::LimpaTexto1Click);

    ligaMenuDeContexto(PopupMenu1);
}

// ---------------------------------------------------------------------------
// The search

void TFormBuscaProduto::Pesquisa()
{
    // Starts from fresh parameters, so nothing set by the similar products list carries over into
    // a normal search.
    ParametrosListaProdutos p;
    p.DSATIVO = CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("%");
    const int item = RadioGroup1->itemIndex();
    p.PESQUISA = EdtConsulta->text();
    // a scale label carries the product in its first seven characters
    if (item == PorCodigoBarras && p.PESQUISA.startsWith(u'2')) p.PESQUISA = p.PESQUISA.left(7);
    // The option is not the item's index: item 5 sends 5, but item 6 sends 7 and item 7 sends 8,
    // as 6 is taken. With no item selected the search goes by description.
    p.OPCAO = kOpcaoDoItem[item < 0 ? int(PorDescricao) : item];
    if (m_somenteProdutos) p.DSFLAG_S = QStringLiteral("C");
    const int tipo = CBxTpItem->currentIndex();
    // The first two characters of the caption are what the query receives as the type. No
    // selection (-1) counts as all types.
    p.TIPO_PRODUTO = tipo < 0 || tipo == TodosOsTipos ? QStringLiteral("%") : CBxTpItem->currentText().left(2);
    // Must be stored before listaCom runs, because montaConsulta reads the parameters from here
    // and not from the controls.
    m_parametros = p;
    listaCom(false);
}

void TFormBuscaProduto::listaCom(bool similares)
{
    // Begins from the saved palette each time, so a normal search after a similar products list
    // gets its usual background back.
    QPalette p = m_paletaGrade;
    if (similares) p.setColor(QPalette::Base, p.color(QPalette::Active, QPalette::Highlight));
    DBGrid1->setPalette(p);
    executaConsulta();
    // the count of a list that failed is that of an empty one
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(AdoQryConsulta->totalLinhas()));
}

ConsultaPaginada TFormBuscaProduto::montaConsulta() const
{
    // Since it looks only at m_parametros, running the query again repeats the last list even if
    // the controls have changed meanwhile.
    return CVN_ListaProdutosVESK(m_parametros, Conexoes::motor(DModulo->Conexao));
}

// Columns are found by name and a missing one is skipped, so the query may leave some out. One
// company flag swaps the bar code column for cdcodigodic. Hiding affects the view alone: the model
// still holds the values.
void TFormBuscaProduto::depoisDaConsulta()
{
    const bool zentivo = m_flagEmpresa == u"ZENTIVO";
    const auto oculta = [this](const char* coluna, bool oculta) {
        const int i = AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna));
        if (i >= 0) DBGrid1->setColumnHidden(i, oculta);
    };
    oculta("Código_Barras", zentivo);
    oculta("cdcodigodic", !zentivo);
    for (const char* coluna : {"Pedido", "Peso", "Fornecedor", "dsFLAG", "dsPromocao"}) oculta(coluna, true);

    const std::pair<const char*, int> larguras[] = {
        {"Código", 60},    {"Código_Barras", 110}, {"cdcodigodic", 90}, {"Referência", 90},
        {"Descrição", 260}, {"Fabricante", 120},    {"Preco", 70},       {"Valor", 70},
        {"Estoque", 70},    {"Unidade", 55},        {"Embalagem", 80},   {"Prateleira", 80}};
    for (const auto& [coluna, largura] : larguras) {
        const int i = AdoQryConsulta->indiceColuna(QString::fromUtf8(coluna));
        if (i >= 0) DBGrid1->setColumnWidth(i, largura);
    }
    // Has to follow the loop above, which has just given this column 90.
    if (m_flagEmpresa == u"HALSTIN") {
        const int i = AdoQryConsulta->indiceColuna(QStringLiteral("Referência"));
        if (i >= 0) DBGrid1->setColumnWidth(i, 100);
    }
}

// Calls the click handler itself, so choosing the item that is already selected also clears the
// text and searches again.
void TFormBuscaProduto::escolhePesquisa(int item)
{
    RadioGroup1->setItemIndex(item);
    RadioGroup1Click();
}

// The text is emptied before the search because Pesquisa reads it from the edit; what was typed
// for one kind of search is not tried on another.
void TFormBuscaProduto::RadioGroup1Click()
{
    defineTextoFiltro(QString());
    Pesquisa();
    EdtConsulta->setFocus();
}

// With the tuning on, a new character only cancels the pending search; eventFilter starts the
// pause again when the key is released.
void TFormBuscaProduto::EdtConsultaChange()
{
    if (m_otimiza)
        TmrOtimizacao->stop();
    else
        Pesquisa();
}

// The cursor is restored after the search, so the wait cursor covers both the pause and the query.
void TFormBuscaProduto::TmrOtimizacaoTimer()
{
    TmrOtimizacao->stop();
    Pesquisa();
    paraEspera();
}

// Qt keeps override cursors on a stack, so restoring one that was not set here could remove
// another's. The flag makes it harmless to call this again from the timer, done and the
// destructor.
void TFormBuscaProduto::paraEspera()
{
    if (!m_cursorEspera) return;
    m_cursorEspera = false;
    QApplication::restoreOverrideCursor();
}

// Clearing emits textChanged, so without the tuning the full list is run at once.
void TFormBuscaProduto::LimpaTexto1Click()
{
    EdtConsulta->clear();
    EdtConsulta->setFocus();
}

void TFormBuscaProduto::BtnMdPrimeiroClick() { lista()->primeiro(); }

void TFormBuscaProduto::BtnMdUltimoClick() { lista()->ultimo(); }

// Times the tuned search from the last key release. With 500 ms, a key released at 0 would search
// at 500; a second one typed at 200 stops the timer through EdtConsultaChange, and its release at
// 260 moves the search to 760. Arrow keys are left out because they change no text. The event
// still goes on to the base class.
bool TFormBuscaProduto::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta && e->type() == QEvent::KeyRelease && m_otimiza) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: break;
        default:
            // Set once per wait, however many keys are typed, so that the single restore in
            // paraEspera matches it.
            if (!m_cursorEspera) {
                m_cursorEspera = true;
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            TmrOtimizacao->start();
        }
    }
    return TFormBuscaBase::eventFilter(alvo, e);
}

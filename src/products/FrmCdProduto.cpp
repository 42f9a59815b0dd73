// The product window: creation, showing, the tab rules, navigation, the
// pop-up menu and the description rules.
#include "products/FrmCdProduto.h"

#include "core/ArquivosEstacao.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/FuncoesTexto.h"
#include "core/Permissoes.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "domain/NEGLoja.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "products/DAOCadastroProduto.h"
#include "products/ListasCadastroProduto.h"
#include "shell/RegistroFilhas.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QKeyEvent>

QStringList tiposItemProduto();  // FrmCdProdutoAbas.cpp

namespace {

// The twelve characters no description may hold.
bool CaracterProibido(QChar c)
{
    static const QString proibidos = QStringLiteral("?|¢£§ª¬°²³¹º");
    return proibidos.contains(c);
}

// Refuses the forbidden characters as they are typed or pasted.
class FiltroDescricaoProduto : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // A single forbidden character is enough: returning true swallows the whole key press, and
        // the field never receives it.
        for (QChar c : k->text())
            if (CaracterProibido(c)) return true;
        return QObject::eventFilter(alvo, e);
    }
};

}  // namespace

// The order matters. The data tab's page control exists before the pages are built, the widgets
// exist before ligaSinais connects them, and FormCreate comes last because it shows, hides and
// fills what the others made.
TFrmCdProduto::TFrmCdProduto(QWidget* pai) : TFrmCadFamilia(pai)
{
    setObjectName(QStringLiteral("FrmCdProduto"));
    setWindowTitle(QStringLiteral("Cadastro de produtos"));
    resize(1000, 680);

    m_config.tag = QStringLiteral("19");
    m_config.ordenaPorTitulo = true;
    m_config.colunaAtivo = QStringLiteral("dsAtivo");
    m_config.listaHabilitaImpressao = true;
    PARAM = QStringLiteral("Descrição");

    montaLista();
    PgCtrolDadosProdutos = new QTabWidget(TBSheetMdCadastroDados);
    PgCtrolDadosProdutos->setObjectName(QStringLiteral("PgCtrolDadosProdutos"));
    // into the template's column, between its two rules, taking the height
    if (auto* dados = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroDados->layout()))
        dados->insertWidget(1, PgCtrolDadosProdutos, 1);
    montaGeral();
    montaTributaria();
    montaPreco();
    montaComposicao();
    montaSped();
    montaEspecificacoes();
    montaFormula();
    montaIngredientes();
    montaRelatorio();
    montaMenu();
    ligaSinais();
    ligaLaterais();
    montaFotoEFiliais();
    montaCusto();
    FormCreate();
}

// The override cursor belongs to the whole application, so a window destroyed before its delayed
// search ran would otherwise leave the wait cursor behind.
TFrmCdProduto::~TFrmCdProduto() { restauraCursorDeEspera(); }

// Qt stacks override cursors. The flag pairs one restore with one set, so a second call does not
// remove a cursor that other code has put up.
void TFrmCdProduto::restauraCursorDeEspera()
{
    if (!m_cursorDeEspera) return;
    m_cursorDeEspera = false;
    QApplication::restoreOverrideCursor();
}

// The lot window falls back on this when it is given no product window, and allows for a null
// result.
TFrmCdProduto* FrmCdProduto() { return RegistroFilhas::aberta<TFrmCdProduto>(QStringLiteral("FrmCdProduto")); }

void TFrmCdProduto::montaLista()
{
    RGAtvInatv = new GrupoOpcoes(QStringLiteral("Situação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                 TBSheetMdCadastroConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    // Chosen before ligaSinais connects the group, so setting it starts no search.
    RGAtvInatv->setItemIndex(ListaProdutos::Ativos);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo do item"), TBSheetMdCadastroConsulta);
    cbxTipoItem = new QComboBox(tipo);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems(tiposItemProduto() << QStringLiteral("(Todos)"));
    cbxTipoItem->setCurrentIndex(12);
    (new QVBoxLayout(tipo))->addWidget(cbxTipoItem);
    chkbxZerado = new QCheckBox(QStringLiteral("Não listar produtos com estoque zerado"), TBSheetMdCadastroConsulta);
    chkbxZerado->setObjectName(QStringLiteral("chkbxZerado"));
    // Stays hidden unless FormCreate finds the installation identifier that uses it.
    chkbxZerado->hide();
    LblListados = new QLabel(TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RGAtvInatv);
    grupos->addWidget(tipo);
    grupos->addWidget(chkbxZerado);
    grupos->addStretch(1);
    grupos->addWidget(LblListados, 0, Qt::AlignBottom);
    if (auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) lista->insertLayout(1, grupos);
    CmbConsulta->setMaxVisibleItems(21);

    TimerRealizarPesquisa = new QTimer(this);
    TimerRealizarPesquisa->setObjectName(QStringLiteral("TimerRealizarPesquisa"));
    // Each start gives one search at most, half a second later. Starting the timer again while it
    // runs begins the wait anew, so a burst of starts ends in a single query.
    TimerRealizarPesquisa->setSingleShot(true);
    TimerRealizarPesquisa->setInterval(500);
    lista()->depoisDaConsulta = [this] { montaGradeLista(); };
}

// Fills the pop-up menu. The cost and entries items start hidden and appear once a product is
// shown on the data tab.
void TFrmCdProduto::montaMenu()
{
    Help1->setVisible(false);
    // Stores the new action in the member passed by reference. The action is added to the window
    // as well as to the menu: its shortcut works within the widget it belongs to, and a closed
    // menu never has the focus. Items without a key get an empty sequence.
    const auto item = [this](QAction*& a, const char* nome, const QString& texto, const QKeySequence& atalho = {}) {
        a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    };
    item(aaaa1, "aaaa1", QStringLiteral("Pedido"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    item(CustodeMercadorias1, "CustodeMercadorias1", QStringLiteral("Consulta Custo do Produto..."),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    item(GravaTrasf1, "GravaTrasf1", QStringLiteral("Recalcular markup e margens"));
    item(ColarMVAdocadastrodeestadossomentepAutopeas1, "ColarMVAdocadastrodeestadossomentepAutopeas1",
         QStringLiteral("Colar MVA do cadastro de estados ( somente para Autopeças)"));
    item(ImprimirEtiquetas1, "ImprimirEtiquetas1", QStringLiteral("Imprimir Etiquetas..."));
    item(Listarentradasdoproduto1, "Listarentradasdoproduto1", QStringLiteral("Listar Entradas do Produto..."));
    item(Resetaaordermdascolunas1, "Resetaaordermdascolunas1", QStringLiteral("Reseta a ordem das colunas..."));
    CustodeMercadorias1->setVisible(false);
    Listarentradasdoproduto1->setVisible(false);
}

// FormCreate disables whatever this list and the next one return; both are empty, so nothing is
// disabled through them.
QList<QWidget*> TFrmCdProduto::naoLigados() const
{
    return {};
}

QList<QAction*> TFrmCdProduto::itensNaoLigados() const
{
    return {};
}

void TFrmCdProduto::ligaSinais()
{
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, [this] { RealizarPesquisa(); });
    connect(chkbxZerado, &QCheckBox::toggled, this, [this] { RealizarPesquisa(); });
    // FormCreate clears and refills this combo, which changes its index several times. Until the
    // window has been shown those changes are ignored, and FormCreate runs one search itself at
    // its end.
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mostrado) RealizarPesquisa();
    });
    // The cursor is restored after the search, so the wait cursor covers the query too.
    connect(TimerRealizarPesquisa, &QTimer::timeout, this, [this] {
        RealizarPesquisa();
        restauraCursorDeEspera();
    });
    EdtConsulta->installEventFilter(this);
    // currentChanged arrives when the page has already changed, so a refusal here means going back
    // to another page, not preventing the move. m_criando exempts the changes FormCreate can cause
    // by hiding pages.
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, [this](int i) {
        // the tabs after "Geral" are reached only once a new product holds its required fields
        if (Status == TipoStatus{Tstatus::Novo} && i != 0 && PgCtrolDadosProdutos->currentWidget() != TbSheetGeral
            && !m_criando) {
            // Going back to "Geral" first puts any missing field on the visible page. The blocker
            // lasts to the end of this block, so neither move calls this handler again; when the
            // fields are complete the chosen page returns and the code below treats it as current.
            const QSignalBlocker sem(PgCtrolDadosProdutos);
            PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
            if (!CamposObrigatoriosPreenchidos(TbSheetGeral)) return;
            PgCtrolDadosProdutos->setCurrentIndex(i);
        }
        QWidget* p = PgCtrolDadosProdutos->currentWidget();
        if (p == TabSheFormula || p == TbSheetIngredientes) {
            // These two pages work on a stored product, so a new one is sent back to "Geral" with
            // the toolbar set again for its status.
            if (Status == TipoStatus{Tstatus::Novo}) {
                SuspendeEnter semEnter;
                Mensagem::atencao(QStringLiteral("Salve o produto antes de alterar a formula/ingredientes"), this);
                const QSignalBlocker sem(PgCtrolDadosProdutos);
                PgCtrolDadosProdutos->setCurrentWidget(TbSheetGeral);
                padraoDoStatus();
                return;
            }
            // The toolbar is switched off while one of these pages is open; moving to any other
            // page reaches padraoDoStatus at the end, which sets the buttons again.
            for (QPushButton* b : {BtnMdImprimir, BtnMdAlterar, BtnMdNovo, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar})
                b->setEnabled(false);
            return;
        }
        // The code and description are copied at each entry, so the page shows edits made on
        // "Geral" but not yet saved.
        if (p == TabSheetComposicaoPreco) {
            Edit1->setText(EdtCodProd->text());
            Edit2->setText(EdtDescricao->text());
        } else if (p == TabSheetInfoTributaria) {
            Edit3->setText(EdtCodProd->text());
            Edit4->setText(EdtDescricao->text());
        }
        padraoDoStatus();
    });
    connect(Listarentradasdoproduto1, &QAction::triggered, this, [this] { Listarentradasdoproduto1Click(); });
    connect(aaaa1, &QAction::triggered, this, [this] { aaaa1Click(); });
    connect(ImprimirEtiquetas1, &QAction::triggered, this, [this] { ImprimirEtiquetas1Click(); });
    connect(BtnIteLote, &QPushButton::clicked, this, [this] { BtnIteLoteClick(); });
    connect(Resetaaordermdascolunas1, &QAction::triggered, this, [this] { ResetarOrdemColunas(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { SalvarOrdemColunas(); });

    // One filter object serves both descriptions, and the window owns it.
    auto* filtro = new FiltroDescricaoProduto(this);
    EdtDescricao->installEventFilter(filtro);
    EdtNotaFiscal->installEventFilter(filtro);
    MaiusculasAoDigitar(EdtDescricao);
    MaiusculasAoDigitar(EdtNotaFiscal);
    MaiusculasAoDigitar(EdtReferencia);
    // Trimming comes first, so the copies are taken from the clean text. An invoice description
    // that already has text is kept; an empty one gets the first 50 characters, or 60 where the
    // long form is on: a description of 80 characters then loses its last 20.
    connect(EdtDescricao, &QLineEdit::editingFinished, this, [this] {
        EdtDescricao->setText(EdtDescricao->text().trimmed());
        if (EdtNotaFiscal->text().isEmpty())
            EdtNotaFiscal->setText(EdtDescricao->text().left(ListasCadastroProduto::descricaoNotaLonga() ? 60 : 50));
        if (gFlagEmpresa.texto().toUpper() == u"DUNEK" && EdtCodFabrica->text().isEmpty())
            EdtCodFabrica->setText(CompletaZerosEsquerda(EdtCodProd->text(), 6));
    });
    // An emptied invoice description is filled again from the main one. Trimming comes last here
    // because the cut at 50 or 60 characters can fall right after a space.
    connect(EdtNotaFiscal, &QLineEdit::editingFinished, this, [this] {
        if (EdtNotaFiscal->text().isEmpty())
            EdtNotaFiscal->setText(EdtDescricao->text().left(ListasCadastroProduto::descricaoNotaLonga() ? 60 : 50));
        EdtNotaFiscal->setText(EdtNotaFiscal->text().trimmed());
    });
    for (QWidget* w : std::initializer_list<QWidget*>{EdtReferencia, EdtCodigoDic})
        InstalaFiltroTecla(w, FiltroTecla::BarraVertical);
    InstalaFiltroTecla(EdtCodFabrica, FiltroTecla::Decimal);
    // The key filters follow what each field holds: values here, whole numbers in the next list. A
    // field added to the window needs its own entry in one of them.
    for (QLineEdit* e : {EdtValCompra, EdtFrete, EdtIpi, EdtIcms, EdtRedIcmComp, Edt_IcmsSub, EdtCustoFixo,
                         EdtCustoMedio, EdtMargem, EdtMargem_A, EdtMarkup, EdtMarkup_A, EdtValor, edtValorNovo,
                         EdtVlatacado, edtVlAtacadoNovo, edtPromocaoVarejo, edtPromocaoAtacado, EdtQtdMinima,
                         EdtQtdMaxima, EdtPeso, EdtPesoBruto, EdtFatorAtacarejo, EdtMVAST, EdtMVASTRET})
        InstalaFiltroTecla(e, FiltroTecla::Valor);
    for (QLineEdit* e : {EdtCodProd, CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo, EdtcdSubGrupo, edtDiasValidade,
                         EdtCodPedidoOnline})
        InstalaFiltroTecla(e, FiltroTecla::Numero);
    Memo1->installEventFilter(this);
    ligaCodigos();
    ligaNcm();
    ligaComposicao();
    ligaTributaria();
    ligaFormulaEIngredientes();
    ligaPrecos();
}

// Adapts the window to the configuration, loads its combos and makes the first search. m_criando
// stays true nearly to the end, so the page handler can tell these changes from the user's.
void TFrmCdProduto::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    m_criando = true;
    const QString empresa = gFlagEmpresa.texto().toUpper();

    // the price tab answers to its own right, asked without a message
    const bool verPreco = VerificaPermissao(QStringLiteral("121"), QStringLiteral("V"), true) != u"N";
    PgCtrolDadosProdutos->setTabVisible(PgCtrolDadosProdutos->indexOf(TabSheetComposicaoPreco), verPreco);
    if (gCampo_8.texto() != u"H") chkBxLotes->hide();
    // When price changes are to be informed, the new-price fields take the place of the current
    // ones. One installation identifier is the exception: its current prices are not hidden, and
    // only edtValorNovo is added.
    if (gInformarRemarcacao && empresa != u"MIRTALE") {
        EdtValor->hide();
        EdtVlatacado->hide();
        edtValorNovo->show();
        edtVlAtacadoNovo->show();
    } else if (gInformarRemarcacao) {
        edtValorNovo->show();
    }
    Listarentradasdoproduto1->setVisible(false);
    // Without the data module there is no connection to give the object, so none is made.
    // Otherwise the new object replaces the one left by an earlier opening of the window.
    if (DModulo) gProdutoAlterado = std::make_unique<TProdutoAlterado>(DModulo->Conexao);
    if (ListasCadastroProduto::descricaoLonga()) EdtDescricao->setMaxLength(100);
    if (ListasCadastroProduto::descricaoNotaLonga()) EdtNotaFiscal->setMaxLength(60);
    const bool nutricional = ListasCadastroProduto::codigoNutricional();
    LblCdNutricionalBalanca->setVisible(nutricional);
    edtCdNutricionalBalanca->setVisible(nutricional);
    chkbxZerado->setVisible(empresa == u"CREMBOLT");
    LblCodPedidoOnline->setVisible(empresa == u"ZENTORIVA");
    EdtCodPedidoOnline->setVisible(empresa == u"ZENTORIVA");

    // Blank settings get their defaults in the globals themselves, so later readers see them too.
    // This has to precede the tests below: gTpEmpresa picks the tax captions, the combo contents
    // and the regime's name, and gMostraPedido decides on the real quantity.
    if (gCampo_10.isEmpty()) gCampo_10 = QStringLiteral("N");
    if (gTpEmpresa.isEmpty() || gTpEmpresa.texto() == u" ") gTpEmpresa = QStringLiteral("N");
    if (gMostraPedido.isEmpty() || gMostraPedido.texto() == u" ") gMostraPedido = QStringLiteral("S");
    // Companies under Simples Nacional classify ICMS by CSOSN codes, the others by CST, so the
    // captions change here and preencheCombos loads the matching list.
    const bool simples = gTpEmpresa.texto() == u"S";
    Label37->setText(simples ? QStringLiteral("Aliq. do Simples") : QStringLiteral("Impostos Federais"));
    LblCST->setText(simples ? QStringLiteral("CSOSN ICMS") : QStringLiteral("CST ICMS"));
    LblDescricaoCST->setText(simples ? QStringLiteral("Descrição CSOSN") : QStringLiteral("Descrição CST"));
    regimeTributaria();
    BtnIteLote->setVisible(gHabilitaLoteValidade);
    BtnIteLote->setEnabled(false);
    const bool saude = gCampo_8.texto() == u"H" || gCampo_8.texto() == u"D";
    for (QWidget* w : std::initializer_list<QWidget*>{edtGeap, edtSUS, edtUnimed, edtSimpro, edtSaoLucas,
                                                      EdtCodigoMS, chkAnvisa, EdtAnvisa})
        w->setVisible(saude);
    PgCtrolDadosProdutos->setTabVisible(PgCtrolDadosProdutos->indexOf(TbShtSped),
                                        gCampo_8.texto() == u"D" || empresa == u"DUNEK");
    if (gMostraPedido.texto() == u"N") {
        LblQtdREal->hide();
        EdtQtdReal->hide();
    }
    // Either the installation identifier or gCampo_34 brings this box up, and with gCampo_34 at
    // "S" the same box carries the caption "CPF". Where it is not used it is also unchecked, so a
    // hidden box never reads as ticked.
    const bool mva = empresa == u"DRUVENTAL" || gCampo_34.texto() == u"S";
    CkbMVAST->setVisible(mva);
    if (!mva) CkbMVAST->setChecked(false);
    if (mva && gCampo_34.texto() == u"S") CkbMVAST->setText(QStringLiteral("CPF"));
    EdtVlCustoAvulso->setVisible(empresa == u"BELKORU");

    // A database error in here is shown and the window still opens, with whatever was loaded
    // before it.
    try {
        const QSqlDatabase db = conexao();
        CmbConsulta->clear();
        CmbConsulta->addItems(ListaProdutos::itens(gCampo_8, simples));
        // The search field starts at the second entry, or at the fifth for one installation
        // identifier.
        CmbConsulta->setCurrentIndex(empresa == u"TRAMBI" ? 4 : 1);
        preencheCombos();
        MontarGrupoIngrediente();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    DtCadastro->setDate(QDate::fromString(gDataSistema.texto(), QStringLiteral("dd/MM/yyyy")));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Must follow preencheCombos, because its last check counts the entries of CbxST.
    verificaPrerequisitos();
    Status = {Tstatus::Padrao};
    LblAlterou->setVisible(gCampo_8.texto() != u"H");
    RestaurarOrdemColunas();
    const bool delivery = TNEGLoja::getConfiguracaoUsaVeskDelivery();
    RgImpressoraComanda->setVisible(delivery);
    PgCtrolDadosProdutos->setTabVisible(PgCtrolDadosProdutos->indexOf(TbSheetIngredientes), delivery);
    static const QHash<QString, QString> regimes = {{"S", "Simples Nacional"},
                                                    {"N", "Lucro Presumido"},
                                                    {"E", "Simples Excesso"},
                                                    {"R", "Lucro Real"}};
    // A letter missing from the table gives an empty text: "R" shows "Lucro Real", while "X" would
    // show nothing.
    EditRegimeTributario->setText(regimes.value(gTpEmpresa.texto()));
    criaComposicao();
    criaPrecos();
    criaRelatorio();
    for (QWidget* w : naoLigados()) w->setEnabled(false);
    for (QAction* a : itensNaoLigados()) a->setEnabled(false);
    // Cleared before the closing search, so from here on page changes are treated as the user's.
    m_criando = false;
    TBSheetMdCadastroConsultaEnter();
    RealizarPesquisa();
}

// Reloads the tax and unit combos. A query that fails throws out of here to FormCreate, leaving
// the combos after it as they were.
void TFrmCdProduto::preencheCombos()
{
    const QSqlDatabase db = conexao();
    // Signals are blocked so that filling does not pass for a choice by the user, and index -1
    // leaves the combo with nothing selected, where Qt would otherwise select the first entry.
    const auto enche = [](QComboBox* c, const QStringList& itens) {
        const QSignalBlocker sem(c);
        c->clear();
        c->addItems(itens);
        c->setCurrentIndex(-1);
    };
    enche(CbxST, TDAOCadastroProduto::situacoesTributarias(db, gTpEmpresa.texto() == u"S"));
    enche(CbxTributacao, TDAOCadastroProduto::codigosTributacao(db));
    enche(CbxTributacaoIPI, TDAOCadastroProduto::codigosIpi(db));
    enche(CbxSitIPI, TDAOCadastroProduto::situacoesIpi(db));
    enche(EdtUnd, TDAOCadastroProduto::unidades(db));
}

// Tells the user which basic records are still missing. Nothing is blocked and each check stands
// alone, so an empty database gives five messages one after another.
void TFrmCdProduto::verificaPrerequisitos()
{
    const QSqlDatabase db = conexao();
    const auto simples = [this](const QString& primeira, const QString& segunda) {
        SuspendeEnter semEnter;
        Mensagem::mostra(QStringLiteral("Vesk Vizeruvo"), primeira + QStringLiteral("\n \n") + segunda,
                         Mensagem::Icone::Nenhum, QMessageBox::Ok, QMessageBox::NoButton, this);
    };
    const QString inicio = QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos ");
    const QString fornecedores = QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes");
    try {
        if (!TDAOCadastroProduto::ExisteFornecedor(db, QStringLiteral("Fornecedor")))
            simples(inicio + QStringLiteral("um fornecedor!"), fornecedores);
        if (!TDAOCadastroProduto::ExisteFornecedor(db, QStringLiteral("Fabricante")))
            simples(inicio + QStringLiteral("um fabricante!"), fornecedores);
        if (!TDAOCadastroProduto::ExisteGrupo(db, QStringLiteral("Grupo")))
            simples(inicio + QStringLiteral("um grupo!"),
                    QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Grupo dos "
                                   "Produtos"));
        if (!TDAOCadastroProduto::ExisteGrupo(db, QStringLiteral("SubGrupo")))
            simples(inicio + QStringLiteral("um subgrupo!"),
                    QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Sub Grupo "
                                   "dos Produtos"));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Looks at the combo already loaded instead of querying, and stands outside the try, so it
    // also runs when one of the queries above failed.
    if (CbxST->count() == 0)
        simples(inicio + QStringLiteral("um código tributário!"),
                QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Situação "
                               "Tributária"));
}

// Qt sends this event each time the window is shown, but the opening steps belong to the first
// time alone. Setting m_mostrado also lets the search-field combo start searches from now on.
void TFrmCdProduto::showEvent(QShowEvent* e)
{
    TFrmCadFamilia::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

// Acts only if the list is the page shown. The "%" is left selected, so the first key typed
// replaces it.
void TFrmCdProduto::FormShow()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta) return;
    EdtConsulta->setText(QStringLiteral("%"));
    EdtConsulta->setFocus();
    EdtConsulta->selectAll();
    BtnMdImprimir->setEnabled(true);
}

// Status is a set, and each comparison asks for exactly one member: Novo alone gives the buttons
// of a new record, whereas Novo together with another member, or an empty set, falls through to
// Baixa. The print button is settled last because TrataBotoesPadrao has just set the buttons.
void TFrmCdProduto::padraoDoStatus()
{
    if (Status == TipoStatus{Tstatus::Novo}) TrataBotoesPadrao(this, Tstatus::Novo);
    else if (Status == TipoStatus{Tstatus::Padrao}) TrataBotoesPadrao(this, Tstatus::Padrao);
    else if (Status == TipoStatus{Tstatus::Alterar}) TrataBotoesPadrao(this, Tstatus::Alterar);
    else TrataBotoesPadrao(this, Tstatus::Baixa);
    habilitaImpressaoDados();
}

// Prepares the page just entered. Returning to the list searches again, so it shows what was saved
// meanwhile; the entries item is hidden first and comes back at the end, on the data tab alone.
void TFrmCdProduto::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    QWidget* p = PgCtrolMdCadastro->currentWidget();
    if (p == TBSheetMdCadastroConsulta) {
        RealizarPesquisa();
        return;
    }
    Listarentradasdoproduto1->setVisible(false);
    // The report page gets this treatment only when the tax-file page was the one open on the data
    // tab; otherwise it is left alone.
    if (p == TBSheetMdCdRelatorio && PgCtrolDadosProdutos->currentWidget() == TbShtSped) {
        // the factor group of the product shown, to be altered from here
        TrataBotoesPadrao(this, Tstatus::Padrao);
        BloquearCamposProduto();
        MostrarFatorProduto();
        return;
    }
    if (p != TBSheetMdCadastroDados) return;
    // The product is read again only while nothing is being edited. With Novo or Alterar,
    // reloading it would overwrite what the user has typed, so just the buttons are set.
    if (Status == TipoStatus{Tstatus::Padrao}) {
        TrataBotoesPadrao(this, Tstatus::Padrao);
        CarregarDadosProduto();
        BloquearCamposProduto();
        CustodeMercadorias1->setVisible(true);
    } else if (Status == TipoStatus{Tstatus::Novo}) {
        TrataBotoesPadrao(this, Tstatus::Novo);
    } else if (Status == TipoStatus{Tstatus::Alterar}) {
        TrataBotoesPadrao(this, Tstatus::Alterar);
    }
    ConfigurarCamposMVA();
    habilitaImpressaoDados();
    Listarentradasdoproduto1->setVisible(true);
}

// A double click with no current row is ignored, so an empty list cannot open the data tab.
void TFrmCdProduto::DBGrid1DblClick()
{
    if (linhaAtual() < 0) return;
    CarregarDadosProduto();
    {
        // The blocked signal keeps the page-change handler from loading the product a second time.
        // Its other steps, showing the two menu items and locking the fields, are therefore
        // repeated here.
        const QSignalBlocker sem(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
    CustodeMercadorias1->setVisible(true);
    Listarentradasdoproduto1->setVisible(true);
    BloquearCamposProduto();
    voltaAoPadrao();
}

// The base moves the list's row first and the product is then loaded from the new row; the other
// order would show the previous product. On the report page the factor group has to be refreshed
// as well. The three methods below follow the same order.
void TFrmCdProduto::BtnMdPrimeiroClick()
{
    TFrmMdCadastro::BtnMdPrimeiroClick();
    CarregarDadosProduto();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) MostrarFatorProduto();
}

void TFrmCdProduto::BtnMdAnteriorClick()
{
    TFrmMdCadastro::BtnMdAnteriorClick();
    CarregarDadosProduto();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) MostrarFatorProduto();
}

void TFrmCdProduto::BtnMdProximoClick()
{
    TFrmMdCadastro::BtnMdProximoClick();
    CarregarDadosProduto();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) MostrarFatorProduto();
}

void TFrmCdProduto::BtnMdUltimoClick()
{
    TFrmMdCadastro::BtnMdUltimoClick();
    CarregarDadosProduto();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) MostrarFatorProduto();
}

// Shows or hides the real quantity, and does so only where FormCreate hid it because gMostraPedido
// is "N".
void TFrmCdProduto::aaaa1Click()
{
    if (gMostraPedido.texto() != u"N") return;
    // isHidden looks at the field's own setting. isVisible would also be false while its page is
    // not the one displayed, and the toggle would then never hide the field.
    const bool mostra = EdtQtdReal->isHidden();
    LblQtdREal->setVisible(mostra);
    EdtQtdReal->setVisible(mostra);
}

void TFrmCdProduto::AtualizaQryConsulta() { RealizarPesquisa(); }
void TFrmCdProduto::AtualizaCampos() { CarregarDadosProduto(); }
void TFrmCdProduto::AtivaCampos() { LiberarCamposProduto(); }
void TFrmCdProduto::DesativaCampos() { BloquearCamposProduto(); }

// The code of the list's current row, which need not be the product on the data tab; a value that
// is not a number gives 0.
int TFrmCdProduto::codigoAtual() const { return valorAtual(QStringLiteral("Código")).toInt(); }

// While the code field is read-only it holds the code of the product shown, and that one is used:
// with 45 in the field and the list on 46, the answer is 45. Once the field can be edited its text
// may be a number still being typed, so the list's row answers instead.
int TFrmCdProduto::codigoEmAlteracao() const
{
    return EdtCodProd->isReadOnly() ? EdtCodProd->text().trimmed().toInt() : codigoAtual();
}

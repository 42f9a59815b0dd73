// The configuration window: its layout, creation and activation, the tree
// of topics, loading the row and the locked and editing states. The save is
// in FrmConfigurarGravacao.cpp, the options' handlers in
// FrmConfigurarOpcoes.cpp, the panels' contents in FrmConfigurarPaineis*.cpp.
#include "admin/FrmConfigurar.h"

#include "admin/FrmConfigurarControles.h"
#include "admin/FrmConfigurarPaineis.h"
#include "core/ArquivosEstacao.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/FrmMudancasSistemaTodas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Positions follow NoArvore, because the row of a tree item is used as its node number. "Histórico
// das Versões" stands at index 9, which is NoHistorico, so a new topic needs its text, its enum
// value and its entry in m_paineisDosNos at the same position.
const char* const kTextosDosNos[TFrmConfigurar::QuantidadeNos] = {
    "Atualizador de versão", "Config. da Pré-Venda", "Config. da O.S", "Config. de Rede", "Config. do TRUVO100",
    "Configurações Gerais 1", "Configurações Gerais 2", "Contabilista", "Dados da Empresa", "Histórico das Versões",
    "NF Manual", "NFC-e", "NF-e", "NFS-e", "SPED", "Vesk Vizeruvo", "Conf. Devolução"};

// The hidden page control's pages, which only steer where the focus goes
// after a navigation.
enum PaginaFoco { PaginaGerais1, PaginaEmpresa, PaginaGerais2, PaginaNotaFiscal };
// Indexed by PaginaFoco, as are kNomesPaginasFoco and the field names in FocaPrimeiroCampo, so the
// three lists and the enum must keep one order.
const char* const kPaginasFoco[] = {"&Configurações Gerais 1", "D&ados da empresa", "Configurações &Gerais 2",
                                    "&Nota Fiscal"};
const char* const kNomesPaginasFoco[] = {"TbsConfGerais1", "TbsDadosEmpresa", "TbsConfGerais2", "TbsNotaFiscal"};

QString textoUtf8(const char* t) { return QString::fromUtf8(t); }

// The warning of the local settings panel, laid out as the shops know it.
QString avisoChavesLocais()
{
    return QString(11, u' ') + u'\n' + QString(7, u' ')
           + QStringLiteral("ATENÇÃO - Esta configuração poderá deixar seu sistema funcionando de forma errada, "
                            "somente altere  aqui se tiver certeza.  Esta configuração é individual, ou seja, somente "
                            "tera efeito neste computador caso você possua outras máquinas que usem este programa, "
                            "repita esta ação nas mesmas.")
           + QStringLiteral("  \n\n") + QString(7, u' ')
           + QStringLiteral("Em caso de dúvida entre em contato com a Corvane Informática.");
}

}  // namespace

// The steps depend on their order: the panels must exist before FormCreate loads values into them,
// and m_montada holds back the focus handling until the fields can be found by name. Because
// FormCreate is called from a constructor, the version that runs is this class's, even if a
// further subclass overrides it.
TFrmConfigurar::TFrmConfigurar(QWidget* pai) : TFrmMdCadastro(pai)
{
    setObjectName(QStringLiteral("FrmConfigurar"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    resize(1000, 640);
    for (QPushButton* b : {BtnMdNovo, BtnMdExcluir, BtnMdImprimir, BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior,
                           BtnMdUltimo})
        b->hide();
    substituiPaginasDoModelo();
    montaJanela();
    m_montada = true;
    FormCreate();
}

TFrmConfigurar::~TFrmConfigurar() = default;

void TFrmConfigurar::substituiPaginasDoModelo()
{
    // Clearing and adding tabs changes the current page, so the page control's signals stay
    // blocked until this method ends.
    const QSignalBlocker bloqueio(PgCtrolMdCadastro);
    PgCtrolMdCadastro->clear();
    for (int i = 0; i < 4; ++i) {
        auto* pagina = new QWidget(PgCtrolMdCadastro);
        pagina->setObjectName(QString::fromLatin1(kNomesPaginasFoco[i]));
        PgCtrolMdCadastro->addTab(pagina, textoUtf8(kPaginasFoco[i]));
        // Kept in PaginaFoco order, so that FormActivate can pick a page by its enum value and
        // FocaPrimeiroCampo can turn the current page back into an index.
        m_paginasModelo << pagina;
    }
    PgCtrolMdCadastro->setCurrentIndex(PaginaGerais1);
    PgCtrolMdCadastro->hide();
}

void TFrmConfigurar::montaJanela()
{
    auto* conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("PnlConteudo"));
    LblTitulo = new QLabel(QStringLiteral("Configurações"), conteudo);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont fonte = LblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.4);
    LblTitulo->setFont(fonte);

    TreeView1 = new QTreeWidget(conteudo);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(220);
    for (const char* texto : kTextosDosNos) new QTreeWidgetItem(TreeView1, {textoUtf8(texto)});
    // Both signals are needed: moving with the keyboard changes the current item without a click,
    // and clicking the item that is already current does not change it. A click on another topic
    // sends both, so the handler must bear running twice in a row.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });

    PnlPaineis = new QStackedWidget(conteudo);
    PnlPaineis->setObjectName(QStringLiteral("PnlPaineis"));
    montaPaineis();

    auto* lados = new QHBoxLayout;
    lados->addWidget(TreeView1);
    lados->addWidget(PnlPaineis, 1);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(LblTitulo);
    coluna->addLayout(lados, 1);
    // beside the template's column of buttons, where its page control stood
    qobject_cast<QBoxLayout*>(layout())->insertWidget(0, conteudo, 1);
}

void TFrmConfigurar::montaPaineis()
{
    // Each panel scrolls on its own page of the stack; the one in front is shown.
    auto painel = [this](const char* nome, void (*monta)(MontaPainel&)) {
        // The stack holds the scrolling page, not the panel itself, so m_paginaDoPainel records
        // which page belongs to which panel for trazAFrente and painelAFrente.
        auto* pagina = new QScrollArea(PnlPaineis);
        pagina->setWidgetResizable(true);
        pagina->setFrameShape(QFrame::NoFrame);
        auto* p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        pagina->setWidget(p);
        PnlPaineis->addWidget(pagina);
        m_paginaDoPainel.insert(p, pagina);
        // The builder writes each control it creates into m_campos under its name, which is where
        // campo() looks. Two controls with one name would leave only the later one reachable
        // there.
        MontaPainel montador(p, m_campos);
        if (monta) monta(montador);
        return p;
    };
    // Indexed by NoArvore, with nullptr holding the place of NoHistorico. Dropping that entry
    // would shift each later topic to its neighbour's panel.
    m_paineisDosNos = {
        painel("PnlAtualizacao", PaineisConfiguracao::atualizacao),
        painel("PnlConfPrevenda", PaineisConfiguracao::preVenda),
        painel("PnlOS", PaineisConfiguracao::ordensDeServico),
        painel("PnlConfRede", PaineisConfiguracao::rede),
        painel("PnlConfTRUVO100", PaineisConfiguracao::truvo),
        painel("PnlConf1", PaineisConfiguracao::gerais1),
        painel("PnlConfg2", PaineisConfiguracao::gerais2),
        painel("PnlContabilista", PaineisConfiguracao::contabilista),
        painel("PnlDadosEmpresa", PaineisConfiguracao::empresa),
        nullptr,
        painel("PnlNotaFiscal", PaineisConfiguracao::notaManual),
        painel("PnlConfImpressoraECF", PaineisConfiguracao::nfce),
        painel("PnlNFe", PaineisConfiguracao::nfe),
        painel("PnlNFSe", PaineisConfiguracao::nfse),
        painel("PnlSPED", PaineisConfiguracao::sped),
        painel("PnlVeskDelivery", PaineisConfiguracao::vizeruvo),
        painel("pnlDevolucao", PaineisConfiguracao::devolucao),
    };
    // These last three panels belong to no tree node, so painelDoNo does not return them. They
    // still get a page in the stack and can be brought forward through their own pointer.
    painel("PnlNDG", PaineisConfiguracao::siteNotaDaGente);
    PnlChavesCorvane = painel("PnlChavesCorvane", PaineisConfiguracao::chavesLocais);
    painel("PnlHistorico", nullptr)->hide();
    PnlDadosEmpresa = m_paineisDosNos.at(NoEmpresa);
    PnlVeskDelivery = m_paineisDosNos.at(NoVizeruvo);
    PnlNotaFiscal = m_paineisDosNos.at(NoNotaManual);
    // Lookups by name work only once the panels have filled m_campos, so this one and the bindings
    // come after the last panel is built.
    PgControlPreVenda = campo<QTabWidget>(QStringLiteral("PgControlPreVenda"));
    ligaOpcoes();
    ligaRegras();
    ligaDependencias();
    ligaServicos();
}

// A number outside the list gives nullptr, the same answer as for NoHistorico.
QWidget* TFrmConfigurar::painelDoNo(int no) const { return m_paineisDosNos.value(no); }

// A reverse search through the hash, which is unambiguous because each page holds exactly one
// panel.
QWidget* TFrmConfigurar::painelAFrente() const { return m_paginaDoPainel.key(PnlPaineis->currentWidget()); }

void TFrmConfigurar::trazAFrente(QWidget* painel)
{
    // A null or unknown panel has no page, and the one in front then stays where it is.
    if (QWidget* pagina = m_paginaDoPainel.value(painel)) PnlPaineis->setCurrentWidget(pagina);
}

void TFrmConfigurar::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    trazAFrente(PnlDadosEmpresa);
    // The lists are filled before CarregaConfiguracao runs, because a combo value is chosen by
    // searching its items. With an empty list, a combo that cannot be edited would end up with
    // nothing selected.
    for (const char* estados : {"CbxEstado", "CbxUF_Cont"}) {
        Consulta q(conexao());
        q.sql(QStringLiteral("SELECT dsUf AS Estado FROM Estado ORDER BY dsUf"));
        PreencheLista(q, campo(textoUtf8(estados)));
    }
    {
        Consulta q(conexao());
        q.sql(QStringLiteral("SELECT DSCNAE, CDCNAE FROM CNAE ORDER BY DSCNAE"));
        PreencheLista(q, campo(QStringLiteral("CbxCNAe")));
    }
    CarregaPisCofinsPadrao();
    // the installation's own state, until the user picks another
    QString uf = LeIni(QStringLiteral("VESK"), QStringLiteral("EstadoPadrao"), QString()).trimmed().toUpper();
    if (uf.isEmpty()) uf = QStringLiteral("SE");
    preencheMunicipios(uf, campo<QComboBox>(QStringLiteral("CbxCidade")));
    preencheMunicipios(uf, campo<QComboBox>(QStringLiteral("CbxCidade_Cont")));
    CarregaConfiguracao();
    campo<QLabel>(QStringLiteral("LblAvisoChaves"))->setText(avisoChavesLocais());
    PgControlPreVenda->setCurrentIndex(0);
}

void TFrmConfigurar::CarregaPisCofinsPadrao()
{
    // the stored codes are chosen by the load that follows
    for (auto [caixa, codigos] : {std::pair{"CbxPis", TDAOConfiguracao::CodigosPisPadrao()},
                                  std::pair{"CbxCofins", TDAOConfiguracao::CodigosCofinsPadrao()}}) {
        auto* lista = campo<QComboBox>(textoUtf8(caixa));
        lista->clear();
        lista->addItems(codigos);
        // Adding items to an empty combo box selects the first one, which would look like a stored
        // code. Index -1 leaves it blank.
        lista->setCurrentIndex(-1);
    }
}

void TFrmConfigurar::preencheMunicipios(const QString& uf, QComboBox* cidades)
{
    Consulta q(conexao());
    q.sql(QStringLiteral("SELECT DSMUNICIPIO, CDMUNICIPIO FROM Municipio WHERE DSUF = :UF ORDER BY DSMUNICIPIO"))
        .bind(QStringLiteral(":UF"), uf);
    PreencheLista(q, cidades);
}

// ---------------------------------------------------------------------------
// Loading

void TFrmConfigurar::aplicaValores(const ValoresControles& valores)
{
    // in the map's order, as the handlers that a value sets off expect
    for (const CampoConfiguracao& c : MapaConfiguracao::campos()) {
        // A mapped control with no entry in valores keeps what it shows, so a partial set of
        // values can be applied without clearing the other fields.
        const auto v = valores.constFind(c.controle);
        if (v != valores.constEnd()) DefineCampoConfiguracao(campo(c.controle), c.tipoControle, *v);
    }
}

// The reverse of aplicaValores. It reads each control in the map, so each mapped name must have
// been registered by a panel under the class its tipoControle implies.
ValoresControles TFrmConfigurar::valoresDosControles() const
{
    ValoresControles v;
    for (const CampoConfiguracao& c : MapaConfiguracao::campos())
        v.insert(c.controle, ValorDoCampoConfiguracao(campo(c.controle), c.tipoControle));
    return v;
}

void TFrmConfigurar::CarregaConfiguracao()
{
    aplicaValores(TDAOConfiguracao::CarregaConfiguracao().controles);
    // Runs after the values are in place, since it works out visibility and enabling from what the
    // controls now hold.
    exibicaoDerivada();
}

void TFrmConfigurar::exibicaoDerivada()
{
    // These panels follow option positions, not texts: item 1 of RGTipoNF shows pnlConfNFe, and
    // item 0 of cbxNFSe shows pnlConfNFSe. Reordering the options means changing these numbers
    // too.
    campo(QStringLiteral("pnlConfNFe"))->setVisible(campo<GrupoOpcoes>(QStringLiteral("RGTipoNF"))->itemIndex() == 1);
    campo(QStringLiteral("pnlConfNFSe"))->setVisible(campo<QComboBox>(QStringLiteral("cbxNFSe"))->currentIndex() == 0);
    campo(QStringLiteral("Image1"))->setVisible(!campo<QLineEdit>(QStringLiteral("EdtCertificado"))->text().isEmpty());
    if (campo<GrupoOpcoes>(QStringLiteral("rgTpEmpresa"))->itemIndex() == 1)
        for (const char* nome : {"edtBsCalcICMS", "LblBsCalcICMS", "edtAliquotaIcmsSimples", "LblAliquotaIcmsSimples"})
            findChild<QWidget*>(textoUtf8(nome))->show();
    campo(QStringLiteral("CkbQtdEstoque"))->setVisible(campo<GrupoOpcoes>(QStringLiteral("RgRamo"))->itemIndex() == 3);
    // The quantity field and its label are switched together. The label is reached with findChild
    // because labels made along with a field are not entered in m_campos.
    const bool escolheImpressora = campo<QCheckBox>(QStringLiteral("CkbPrintSetup"))->isChecked();
    campo(QStringLiteral("edtQtdPrints"))->setEnabled(escolheImpressora);
    findChild<QWidget*>(QStringLiteral("LblQtdImpressoes"))->setEnabled(escolheImpressora);
    campo(QStringLiteral("CbxImprimirComprovanteDetalhado"))
        ->setEnabled(campo<QCheckBox>(QStringLiteral("Ckb40Colunas"))->isChecked());
    auto* cnae = campo<QComboBox>(QStringLiteral("CbxCNAe"));
    // The tooltip repeats the chosen activity in full, for when the box is too narrow for it. With
    // nothing chosen it is empty.
    cnae->setToolTip(cnae->currentText());
}

// The values must be applied first: the copy into EdtIENDG reads EdtInscricao, and the tax label
// reads the company type just loaded.
void TFrmConfigurar::CarregaDadosEmpresa()
{
    aplicaValores(TDAOConfiguracao::CarregaDadosEmpresa());
    // the state registration the consumer-invoice site update writes back
    campo<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(campo<QLineEdit>(QStringLiteral("EdtInscricao"))->text());
    rotuloDoImposto();
}

void TFrmConfigurar::rotuloDoImposto()
{
    // Item 1 of rgTpEmpresa is the Simples option, the same test exibicaoDerivada uses to show the
    // Simples fields.
    const bool simples = campo<GrupoOpcoes>(QStringLiteral("rgTpEmpresa"))->itemIndex() == 1;
    findChild<QLabel*>(QStringLiteral("Label16"))
        ->setText(simples ? QStringLiteral("Alíquota do Simples")
                          : QStringLiteral("Impostos federais sobre as vendas dos produtos"));
}

void TFrmConfigurar::Help1Click()
{
    if (abreAjuda) abreAjuda(42);
}

// ---------------------------------------------------------------------------
// Navigation and activation

void TFrmConfigurar::FocaPrimeiroCampo()
{
    // Until the window is built the fields are not in m_campos, and the lookup below would give a
    // null pointer.
    if (!m_montada) return;
    static const char* const primeiros[] = {"EdtCobranca", "EdtEmpresa", "EdtQtdMaxima", "CkbNumeroNota"};
    // The position in m_paginasModelo is the PaginaFoco value. It is -1 when the page control has
    // no current page of ours, and then there is no field to choose.
    const int pagina = int(m_paginasModelo.indexOf(PgCtrolMdCadastro->currentWidget()));
    if (pagina < 0) return;
    // A field the panel in front covers takes no focus: what the user typed
    // would go into a field out of sight.
    if (QWidget* primeiro = campo(textoUtf8(primeiros[pagina])); primeiro->isVisible())
        primeiro->setFocus(Qt::OtherFocusReason);
    // On the first page the buttons are left as they are. On the others they are derived from
    // BtnMdSalvar: if it is enabled, the row is being edited, so BtnMdAlterar goes off and
    // BtnMdCancelar on.
    if (pagina == PaginaGerais1) return;
    const bool editavel = BtnMdSalvar->isEnabled();
    BtnMdAlterar->setEnabled(!editavel);
    BtnMdCancelar->setEnabled(editavel);
}

void TFrmConfigurar::PgCtrolMdCadastroChange() { FocaPrimeiroCampo(); }

void TFrmConfigurar::TreeView1Click()
{
    // Takes the current item instead of one passed in, so the same handler serves both tree
    // signals and selecionaNo.
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    const int no = TreeView1->indexOfTopLevelItem(item);
    // This topic opens a window of its own, so the panel in front and the title stay as they were.
    // While FormMudancasSistemaTodas is set, no second window is opened.
    if (no == NoHistorico) {
        if (FormMudancasSistemaTodas) return;
        try {
            TFormMudancasSistemaTodas::Abre();
        } catch (const Erro& e) {
            Mensagem::erro(e.texto(), this);
        }
        return;
    }
    // The panel comes forward before the focus is placed, because FocaPrimeiroCampo skips a field
    // that is not visible.
    trazAFrente(painelDoNo(no));
    LblTitulo->setText(item->text(0));
    FocaPrimeiroCampo();
}

void TFrmConfigurar::selecionaNo(int no)
{
    {
        // With the signals blocked, the explicit call below is the only run of the handler. It
        // also runs when the node was already current, a case in which the tree would send no
        // signal.
        const QSignalBlocker bloqueio(TreeView1);
        TreeView1->setCurrentItem(TreeView1->topLevelItem(no));
    }
    TreeView1Click();
}

void TFrmConfigurar::showEvent(QShowEvent* evento)
{
    TFrmMdCadastro::showEvent(evento);
    // A window can be shown many times, but only the first show counts as activation here. Later
    // returns are noticed through subjanelaAtivada.
    if (m_ativada) return;
    m_ativada = true;
    acompanhaAtivacao();
    FormActivate();
}

void TFrmConfigurar::acompanhaAtivacao()
{
    // Inside the frame window the window is activated again each time it
    // becomes the active child after another one was.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        if (!sub || !sub->mdiArea()) continue;
        // Starting with our own subwindow as the last active one keeps the activation that goes
        // with this first show from loading the company data a second time.
        m_ultimaAtiva = sub;
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* s) { subjanelaAtivada(s); });
        return;
    }
}

void TFrmConfigurar::subjanelaAtivada(QMdiSubWindow* subjanela)
{
    // the frame losing the focus to a message box activates no other child
    if (!subjanela) return;
    // Compared before m_ultimaAtiva is overwritten. Going from this window to another child and
    // back counts as a return; going to a message box and back does not, since the null in between
    // was ignored. If the other child was destroyed meanwhile, the QPointer is null and the return
    // still counts.
    const bool volta = subjanela->widget() == this && m_ultimaAtiva != subjanela;
    m_ultimaAtiva = subjanela;
    if (volta) FormActivate();
}

void TFrmConfigurar::FormActivate()
{
    // Coming back to the window while editing keeps what was typed; a
    // locked window shows the company data as it is stored now.
    if (editando()) return;
    PgCtrolMdCadastro->setCurrentWidget(m_paginasModelo.at(PaginaEmpresa));
    try {
        CarregaDadosEmpresa();
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    // Placed after the try block so that the window is locked even when the load failed and the
    // fields show older values.
    BloqueiaCampos();
}

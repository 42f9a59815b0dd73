// The product search of order entry: its controls and its two creations.
#include "orders/FrmConsultaProdutos.h"

#include "domain/NEGCliente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Builds the dialog both creations share; the list is not run here, so the caller must call
// AtualizaQryConsulta once tipoConsulta is set.
TFrmConsultaProdutos::TFrmConsultaProdutos(QWidget* AOwner) : TFormBuscaBase(AOwner, Ativos)
{
    setObjectName(QStringLiteral("FrmConsultaProdutos"));
    setWindowTitle(QStringLiteral("Consulta de produtos"));
    setModal(true);
    defineColunaCodigo(QStringLiteral("CÓDIGO"));
    // the count shows as "Listados--> N"
    defineContagem(false);
    // Must precede the connects below, which use the RadioGroup1, CheckBox1 and button pointers it
    // fills in.
    montaControles();
    montaMenu();
    connect(EdtConsulta, &QLineEdit::textChanged, this, &TFrmConsultaProdutos::EdtConsultaChange);
    connect(RadioGroup1, &GrupoOpcoes::itemIndexChanged, this, &TFrmConsultaProdutos::RadioGroup1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmConsultaProdutos::CheckBox1Click);
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, &TFrmConsultaProdutos::BtnMdPrimeiroClick);
    connect(BtnMdUltimo, &QPushButton::clicked, this, &TFrmConsultaProdutos::BtnMdUltimoClick);
    connect(BtnMdSair, &QPushButton::clicked, this, &TFrmConsultaProdutos::BtnMdSairClick);
    // after the base's own moves, which are connected first
    connect(BtnMdProximo, &QPushButton::clicked, this, &TFrmConsultaProdutos::MostraDetalhesProduto);
    connect(BtnMdAnterior, &QPushButton::clicked, this, &TFrmConsultaProdutos::MostraDetalhesProduto);
}

// Delegates first, so the controls exist and are connected when this body runs. The combo gets its
// items in the order of TipoBusca, which lets RadioGroup1Click pass the radio index straight to
// it: 0 is the code, 1 the description. In the other creation the combo has no items and setting
// its index has no effect.
TFrmConsultaProdutos::TFrmConsultaProdutos(QWidget* AOwner, int cdPessoa) : TFrmConsultaProdutos(AOwner)
{
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(1);
    // Replaces the PorReferenciaInterna set by montaControles with the kind kept for the
    // workstation.
    LeIndiceBusca();
    // Settled once for the life of the dialog; escolhe reads it to pick the column the answered
    // price comes from.
    usaPrecoAtacado = TNEGCliente::clienteAtacado(cdPessoa);
    PgCtrolMdCadastro->setCurrentIndex(0);
}

void TFrmConsultaProdutos::montaControles()
{
    // The base's active/inactive choice gives way to CheckBox1, which montaConsulta reads instead.
    RGAtvInatv->hide();
    Label1->hide();
    RadioGroup1 = new GrupoOpcoes(QStringLiteral("Pesquisar por"),
                                  {QStringLiteral("F2 Código / Descrição"), QStringLiteral("F3 Referência Interna")},
                                  PnlConsulta);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The starting kind of the one-argument creation, which never reads the INI file.
    RadioGroup1->setItemIndex(PorReferenciaInterna);
    CheckBox1 = new QCheckBox(QStringLiteral("&Listar somente produtos ativos"), PnlConsulta);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CmbConsulta = new QComboBox(PnlConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->hide();
    areaFiltros()->insertWidget(0, RadioGroup1, 1);
    areaFiltros()->insertWidget(1, CheckBox1);
    areaFiltros()->insertWidget(2, CmbConsulta);

    EdtConsulta->setMaxLength(35);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    LblListados->setText(QStringLiteral("Listados--> "));
    // Only the heading changes: the code goes on reading the column as PRECO.
    AdoQryConsulta->defineTitulo(QStringLiteral("PRECO"), QStringLiteral("PREÇO"));

    // The base's pages must exist before the "&Dados" tab can be added to them.
    const Abas abas = poeEmAbas();
    PgCtrolMdCadastro = abas.paginas;
    TbSheetDados = new QWidget;
    TbSheetDados->setObjectName(QStringLiteral("TbSheetDados"));
    PgCtrolMdCadastro->addTab(TbSheetDados, QStringLiteral("&Dados"));
    montaDados(TbSheetDados);

    {
        const Navegacao nav = mostraNavegacao(false);
        BtnMdPrimeiro = nav.primeiro;
        BtnMdUltimo = nav.ultimo;
        BtnMdSair = nav.sair;
    }
    resize(760, 500);
}

// Lays out the labels that MostraDetalhesProduto fills; their texts stay empty until it first
// runs.
void TFrmConsultaProdutos::montaDados(QWidget* aba)
{
    auto* campos = new QFormLayout(aba);
    // Takes the member pointer by reference, so one call creates the label, names it, stores it in
    // the member and adds its row.
    const auto rotulo = [&](QLabel*& l, const char* nome, const QString& titulo) {
        l = new QLabel(aba);
        l->setObjectName(QString::fromLatin1(nome));
        // Lets a code or barcode be selected with the mouse and copied.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        campos->addRow(titulo, l);
    };
    rotulo(LblCodigo, "LblCodigo", QStringLiteral("Código:"));
    rotulo(LblBarras, "LblBarras", QStringLiteral("Código de barras:"));
    rotulo(LblReferencia, "LblReferencia", QStringLiteral("Referência:"));
    rotulo(LblDescricao, "LblDescricao", QStringLiteral("Descrição:"));
    rotulo(LblFabricante, "LblFabricante", QStringLiteral("Fabricante:"));
    rotulo(LblValor, "LblValor", QStringLiteral("Valor:"));
    rotulo(LblEstoque, "LblEstoque", QStringLiteral("Estoque:"));
    rotulo(LblPreVenda, "LblPreVenda", QStringLiteral("Pré-venda:"));
    rotulo(LblDisponivel, "LblDisponivel", QStringLiteral("Disponível:"));
}

// Each kind of search gets one action that serves both as a menu item and as a shortcut key, so
// both ways lead to escolheBusca.
void TFrmConsultaProdutos::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto acao = [this](const char* nome, const QString& texto, Qt::Key tecla, int tipo) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        // The key works with the focus on any control of the dialog, but only because the action
        // is also added to the dialog itself below; being in the menu alone would not be enough.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        PopupMenu1->addAction(a);
        // tipo is captured by value, as the lambda is called long after this function has
        // returned.
        connect(a, &QAction::triggered, this, [this, tipo] { escolheBusca(tipo); });
        return a;
    };
    CodigoDescricao1 = acao("CodigoDescricao1", QStringLiteral("Código / Descrição"), Qt::Key_F2, PorCodigoDescricao);
    ReferenciaInterna1 =
        acao("ReferenciaInterna1", QStringLiteral("Referência Interna"), Qt::Key_F3, PorReferenciaInterna);
    ligaMenuDeContexto(PopupMenu1);
}

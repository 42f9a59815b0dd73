// The supplier window: its tabs, creation, the list tab and its query.
#include "registration/FrmCdFornecedor.h"

#include "core/ConfiguracaoSnapshot.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/RelFornecedor.h"
#include "shell/RegistroFilhas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// Builds the supplier window and runs its list tab. The constructor fills the configuration,
// builds the three groups of controls, connects the signals and then calls FormCreate, which needs
// those controls to exist. From there the filter controls feed montaConsulta, and
// AtualizaQryConsulta refreshes the grid, the row count and the current row. Moving to a rating
// tab loads and locks the scores of the current list row. The phones shown are kept in m_telefones
// in the order of the combo box, so one index serves both.
TFrmCdFornecedor::TFrmCdFornecedor(QWidget* pai) : TFrmCadFamilia(pai)
{
    setObjectName(QStringLiteral("FrmCdFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores e ou Fabricantes"));
    resize(900, 620);

    m_config.tag = QStringLiteral("12");
    m_config.itensFiltro = ListaFornecedores::itens();
    m_config.filtroPadrao = ListaFornecedores::Nome;
    m_config.textoAtivacao = QStringLiteral("%");
    m_config.telefonesNaAtivacao = true;
    m_config.padraoNaTrocaDeAba = true;
    m_config.listaHabilitaImpressao = true;
    m_config.listaFocaFiltro = true;
    m_config.contextoAjuda = 19;
    m_config.ordenaPorTitulo = true;
    m_config.colunaAtivo = QStringLiteral("DsAtivo");
    PARAM = QStringLiteral("Fornecedor");

    montaLista();
    montaDados();
    montaAvaliacoes();
    ligaSinais();
    // The object is still under construction, so this virtual call runs this class's FormCreate
    // and not an override in a class derived from it.
    FormCreate();
}

TFrmCdFornecedor::~TFrmCdFornecedor() = default;

TFrmCdFornecedor* FrmCdFornecedor()
{
    return RegistroFilhas::aberta<TFrmCdFornecedor>(QStringLiteral("FrmCdFornecedor"));
}

void TFrmCdFornecedor::montaLista()
{
    RgPessoa = new GrupoOpcoes(QStringLiteral("Pessoa"),
                               {QStringLiteral("Todos"), QStringLiteral("Físicos"), QStringLiteral("Jurídicos")},
                               TBSheetMdCadastroConsulta);
    RgPessoa->setObjectName(QStringLiteral("RgPessoa"));
    RgPessoa->setItemIndex(ListaFornecedores::TodasPessoas);
    RgTipo = new GrupoOpcoes(QStringLiteral("Tipo"),
                             {QStringLiteral("Todos"), QStringLiteral("Só os fornecedores"),
                              QStringLiteral("Só os fabricantes")},
                             TBSheetMdCadastroConsulta);
    RgTipo->setObjectName(QStringLiteral("RgTipo"));
    RgTipo->setItemIndex(ListaFornecedores::TodosTipos);
    RGAtvInatv = new GrupoOpcoes(QStringLiteral("Situação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                 TBSheetMdCadastroConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    RGAtvInatv->setItemIndex(ListaFornecedores::TodasSituacoes);
    // the small red panel that stands for inactive rows
    auto* inativos = new QLabel(TBSheetMdCadastroConsulta);
    inativos->setObjectName(QStringLiteral("PnlInativos"));
    inativos->setFixedSize(14, 14);
    inativos->setStyleSheet(QStringLiteral("background: red;"));
    inativos->setToolTip(QStringLiteral("Inativos"));
    LblListados = new QLabel(TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RgPessoa);
    grupos->addWidget(RgTipo);
    grupos->addWidget(RGAtvInatv);
    grupos->addWidget(inativos, 0, Qt::AlignVCenter);
    grupos->addStretch(1);
    grupos->addWidget(LblListados, 0, Qt::AlignBottom);
    // Index 1 makes the filter row the second item of the tab's layout. If that layout is not a
    // vertical box, the controls still exist as children of the tab but no layout places them.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) lista->insertLayout(1, grupos);
}

// Runs the base set-up first, then adapts the window to the shop's settings and leaves the fields
// locked. The list tab is made current before DesativaCampos, which moves the focus to the
// supplier's name when the data tab is showing.
void TFrmCdFornecedor::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    try {
        // Adding items to an empty combo box selects the first one, so the index goes back to -1
        // to leave no state chosen. The blocker keeps these passing changes from reaching
        // CbxEstado's handlers.
        const QSignalBlocker semTroca(CbxEstado);
        CbxEstado->clear();
        CbxEstado->addItems(TDAOCadastroCliente::estados());
        CbxEstado->setCurrentIndex(-1);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{LblDescontoPFisica, edtDescontoPFisica, LblDescontoPJuridica,
                                                      edtDescontoPJuridica})
        w->setVisible(gLimitarDescontoFornecedor);
    // the kind narrows to make room for the discounts
    if (gLimitarDescontoFornecedor) {
        RgPessoaD->dispoeEmColunas(1);
        RgPessoaD->setMaximumWidth(75);
    }
    // the ratings belong to the hospital-supplies branch
    const bool avaliacoes = gCampo_8.texto() == u"H";
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetAvaliacao), avaliacoes);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetPrestadores), avaliacoes);
    DesativaCampos();
    TBSheetMdCadastroConsultaEnter();
}

// Takes the filters from the controls as they stand at the moment of the call; nothing is cached
// between queries.
ConsultaPaginada TFrmCdFornecedor::montaConsulta() const
{
    ListaFornecedores::Filtros f;
    f.item = CmbConsulta->currentIndex();
    f.texto = EdtConsulta->text();
    f.pessoa = RgPessoa->itemIndex();
    f.situacao = RGAtvInatv->itemIndex();
    f.tipo = RgTipo->itemIndex();
    // The constructor sets PARAM to "Fornecedor", which is the order used until something changes
    // it.
    f.ordem = PARAM;
    f.porTitulo = Clickou;
    return ListaFornecedores::consulta(f, Conexoes::motor(conexao()));
}

void TFrmCdFornecedor::AtualizaQryConsulta()
{
    // The row is noted before the query replaces the list. With no current row the negative index
    // becomes 0, the first row.
    const int linha = std::max(linhaAtual(), 0);
    const bool listou = executaConsulta();
    ADOQryConsulta->defineTitulo(QStringLiteral("dsEmail"), QStringLiteral("Email"));
    const QStringList grade = ListaFornecedores::colunasGrade();
    // Columns outside colunasGrade are hidden rather than dropped, so code that reads the current
    // row by column name, as AtualizaCampos does, still finds them.
    for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, !grade.contains(ADOQryConsulta->nomeColuna(c)));
    int linhas = 0;
    try {
        // A list that failed is not counted. If the count itself fails, linhas stays 0, the label
        // shows 0 and the row is not moved.
        linhas = listou ? ADOQryConsulta->totalLinhas() : 0;
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(linhas));
    // Returns to the old row, or to the last one when the list got shorter: row 7 with 5 rows left
    // gives min(7, 4) = 4.
    if (linhas > 0) lista()->moveLinha(std::min(linha, linhas - 1));
}

// A search by CNPJ or CPF puts the person filter back to everyone, and RgPessoaClick holds it
// there while that search is selected. The blocker keeps RgPessoa from signalling the reset as if
// the user had chosen it.
void TFrmCdFornecedor::CmbConsultaClick()
{
    TFrmCadFamilia::CmbConsultaClick();
    const int item = CmbConsulta->currentIndex();
    if (item == ListaFornecedores::Cnpj || item == ListaFornecedores::Cpf) {
        const QSignalBlocker semLista(RgPessoa);
        RgPessoa->setItemIndex(ListaFornecedores::TodasPessoas);
    }
}

// Undoes the choice while the search is by CNPJ or CPF, then runs the list in either case. Without
// the blocker the reset could call this method again from inside itself.
void TFrmCdFornecedor::RgPessoaClick()
{
    const int item = CmbConsulta->currentIndex();
    if (item == ListaFornecedores::Cnpj || item == ListaFornecedores::Cpf) {
        const QSignalBlocker semLista(RgPessoa);
        RgPessoa->setItemIndex(ListaFornecedores::TodasPessoas);
    }
    AtualizaQryConsulta();
}

bool TFrmCdFornecedor::naAvaliacao() const
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    return pagina == TBSheetAvaliacao || pagina == TBSheetPrestadores;
}

// Locking comes last, so the scores end up disabled even when CarregaAvaliacao reports an error
// and returns early.
void TFrmCdFornecedor::PgCtrolMdCadastroChange()
{
    TFrmCadFamilia::PgCtrolMdCadastroChange();
    if (!naAvaliacao()) return;
    TrataBotoesAvaliacao();
    CarregaAvaliacao();
    DesativaAvaliacao();
}

void TFrmCdFornecedor::imprime()
{
    try {
        // The report takes the three filter groups but not the search item or its text. It is a
        // local object, so the preview has to be finished with it when previa returns.
        TFrmRelFornecedor relatorio(RgPessoa->itemIndex(), RGAtvInatv->itemIndex(), RgTipo->itemIndex());
        relatorio.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Catches the error that carregaTelefones lets through; AtualizaCampos calls that method directly
// because it has its own handler.
void TFrmCdFornecedor::atualizaListaTelefones()
{
    try {
        carregaTelefones(EdtCodigo->text().toInt());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdFornecedor::carregaTelefones(int cdPessoa)
{
    // Read before the combo box is touched: if the query throws, the old list and the old items
    // still match each other.
    m_telefones = TDAOCadastroCliente::telefones(cdPessoa);
    const QSignalBlocker semTroca(CbxTelefone);
    CbxTelefone->clear();
    for (const TelefoneCadastro& t : m_telefones) CbxTelefone->addItem(t.numero);
    if (m_telefones.isEmpty()) {
        CbxTelefone->clearEditText();
        EdtRamal->clear();
        EdtTipoTel->clear();
        return;
    }
    CbxTelefone->setCurrentIndex(0);
    // Signals are blocked here, so the extension and type of the first phone have to be filled by
    // a direct call.
    CbxTelefoneChange();
}

void TFrmCdFornecedor::CbxTelefoneChange()
{
    const int i = CbxTelefone->currentIndex();
    // With no item selected the index is -1, and the extension and type keep their text.
    if (i < 0 || i >= m_telefones.size()) return;
    EdtRamal->setText(m_telefones[i].ramal);
    EdtTipoTel->setText(m_telefones[i].tipo);
}

// The customer window: its tabs, creation and the list tab's controls.
#include "registration/FrmCdCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/RelogioServidor.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "shell/RegistroFilhas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// The order matters: the settings come first, then the mount methods build the controls, then
// ligaSinais connects them, and FormCreate fills them last. Since the signals are already live
// when FormCreate runs, filling a control there needs a signal blocker wherever its change handler
// must not run. FormCreate is virtual, but a call from a constructor resolves to this class's
// version.
TFrmCdCliente::TFrmCdCliente(QWidget* pai) : TFrmCadFamilia(pai)
{
    setObjectName(QStringLiteral("FrmCdCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    resize(900, 620);

    m_config.tag = QStringLiteral("11");
    m_config.itensFiltro = ListaClientes::itens();
    m_config.filtroPadrao = ListaClientes::Nome;
    m_config.textoAtivacao = QStringLiteral("%");
    m_config.telefonesNaAtivacao = true;
    m_config.padraoNaTrocaDeAba = true;
    m_config.listaHabilitaImpressao = true;
    m_config.listaFocaFiltro = true;
    m_config.contextoAjuda = 1;
    m_config.ordenaPorTitulo = true;
    m_config.colunaAtivo = QStringLiteral("DsAtivo");
    m_config.colunaMoeda = QStringLiteral("Limite_Crédito");
    PARAM = QStringLiteral("Cliente");

    // the count of a long list waits until the typing pauses, so that each
    // letter shows its first rows at once
    m_contagem = new QTimer(this);
    // Starting a single-shot timer that is already running begins its wait again. Starts at 0, 100
    // and 200 ms therefore give one count, at 350 ms, instead of three.
    m_contagem->setSingleShot(true);
    m_contagem->setInterval(150);
    connect(m_contagem, &QTimer::timeout, this, [this] { mostraListados(); });

    montaLista();
    montaDados();
    montaVencimentos();
    montaContratos();
    // The position is looked up only after the mount methods have run, because a tab inserted
    // before this one shifts its index.
    montaRelatorios();
    // the template's print tab takes the due dates' caption and is never shown
    const int relatorio = PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio);
    PgCtrolMdCadastro->setTabText(relatorio, QStringLiteral("&Vencimentos"));
    PgCtrolMdCadastro->setTabVisible(relatorio, false);
    ligaSinais();
    FormCreate();
}

// Defined here and not in the header, which only forward-declares SuspendeEnter: the unique_ptr
// that holds one needs the complete type to delete it.
TFrmCdCliente::~TFrmCdCliente() = default;

TFrmCdCliente* FrmCdCliente() { return RegistroFilhas::aberta<TFrmCdCliente>(QStringLiteral("FrmCdCliente")); }

// Builds the list tab's filter controls and places them in the layouts the base window already
// has. The captions of each option group stand in the order of the ListaClientes constants used as
// their indexes, so a caption moved or inserted here must be matched there.
void TFrmCdCliente::montaLista()
{
    dtData1 = new QDateEdit(PnlMdConsulta);
    dtData1->setObjectName(QStringLiteral("dtData1"));
    LblA = new QLabel(QStringLiteral("à"), PnlMdConsulta);
    LblA->setObjectName(QStringLiteral("LblA"));
    dtData2 = new QDateEdit(PnlMdConsulta);
    dtData2->setObjectName(QStringLiteral("dtData2"));
    // An explicit hide lasts when the parent is shown, so the period stays out of sight until some
    // code shows these three controls one by one.
    for (QDateEdit* d : {dtData1, dtData2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->hide();
    }
    LblA->hide();
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtData1);
    periodo->addWidget(LblA);
    periodo->addWidget(dtData2);
    if (auto* filtro = qobject_cast<QHBoxLayout*>(PnlMdConsulta->layout())) filtro->addLayout(periodo);

    RgPessoa = new GrupoOpcoes(QStringLiteral("Pessoa"),
                               {QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")},
                               TBSheetMdCadastroConsulta);
    RgPessoa->setObjectName(QStringLiteral("RgPessoa"));
    RgPessoa->setItemIndex(ListaClientes::TodasPessoas);
    RGAtvInatv = new GrupoOpcoes(QStringLiteral("Situação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                 TBSheetMdCadastroConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    // The list opens on active customers only, while the other two groups open on their "all"
    // choice.
    RGAtvInatv->setItemIndex(ListaClientes::Ativos);
    // the colour of inactive rows, beside their choice
    RGAtvInatv->botao(ListaClientes::Inativos)->setStyleSheet(QStringLiteral("color: red;"));
    RGTipoCliente = new GrupoOpcoes(QStringLiteral("Situação"),
                                    {QStringLiteral("Todos"), QStringLiteral("Atacado"), QStringLiteral("Varejo")},
                                    TBSheetMdCadastroConsulta);
    RGTipoCliente->setObjectName(QStringLiteral("RGTipoCliente"));
    RGTipoCliente->setItemIndex(ListaClientes::TodosTipos);
    ChkBTpcliente = new QCheckBox(QStringLiteral("Por Tipo"), TBSheetMdCadastroConsulta);
    ChkBTpcliente->setObjectName(QStringLiteral("ChkBTpcliente"));
    ChkBTpcliente->setToolTip(QStringLiteral("Pesquisar por tipo de cliente"));
    CBTpCliente = new QComboBox(TBSheetMdCadastroConsulta);
    CBTpCliente->setObjectName(QStringLiteral("CBTpCliente"));
    CBTpCliente->setToolTip(QStringLiteral("Tipo de Cliente"));
    // Disabled to agree with the box above it, which starts unticked.
    CBTpCliente->setEnabled(false);
    EdtcdTpCliente = new QLineEdit(TBSheetMdCadastroConsulta);
    EdtcdTpCliente->setObjectName(QStringLiteral("EdtcdTpCliente"));
    EdtcdTpCliente->hide();
    LblListados = new QLabel(TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    auto* tipo = new QVBoxLayout;
    tipo->addWidget(ChkBTpcliente);
    tipo->addWidget(CBTpCliente);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RgPessoa);
    grupos->addWidget(RGAtvInatv);
    grupos->addWidget(RGTipoCliente);
    grupos->addLayout(tipo);
    grupos->addStretch(1);
    grupos->addWidget(LblListados, 0, Qt::AlignBottom);
    // Index 1 puts the groups directly after the first item of the tab's layout.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) lista->insertLayout(1, grupos);
    CmbConsulta->setMaxVisibleItems(16);
}

// Runs once the controls exist, and works in independent stages: the server date and the lookup
// lists each catch their own Erro, so a failed query shows its message and the window still opens.
// The controls are disabled only after the lists are filled.
void TFrmCdCliente::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    // Upper case on both sides makes the comparison ignore how the setting was capitalised.
    const QString empresa = gFlagEmpresa.texto().toUpper();
    if (empresa == u"SILTREK") LblLocalizacao->setText(QStringLiteral("Desc C Receber"));

    QDate hoje;
    try {
        // When the server gives no date, hoje stays invalid: the period is left as it was built,
        // and preparaContratos below receives the invalid date.
        hoje = Datas::deTexto(DataServidor());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    if (hoje.isValid()) {
        // creation lists nothing: activation does
        const QSignalBlocker semLista1(dtData1);
        const QSignalBlocker semLista2(dtData2);
        dtData1->setDate(hoje);
        dtData2->setDate(hoje);
    }
    // One try covers all the lookups, so the first that fails skips those after it.
    try {
        CarregaVendedores();
        preencheLista(CbxRegiao, TDAOCadastroCliente::regioes(), m_regioes);
        {
            // Adding items to an empty combo selects the first one. Without the blocker that would
            // count as a choice of state and could set off a query for its cities; the index -1
            // then leaves no state chosen.
            const QSignalBlocker semTroca(CbxEstado);
            CbxEstado->clear();
            CbxEstado->addItems(TDAOCadastroCliente::estados());
            CbxEstado->setCurrentIndex(-1);
        }
        preencheLista(CBTpCliente, TDAOCadastroCliente::tiposCliente(), m_tipos);
        // Both type combos show the same rows, so the types are queried once and m_tipos serves
        // the two. This local list only satisfies preencheLista's third parameter and is dropped.
        ListaItensCodigo mesmos;
        preencheLista(CbBtpCli, m_tipos, mesmos);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    preparaContratos(hoje);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);

    // The two neighbourhood controls exclude each other: free text without the delivery setting, a
    // choice from the city's list with it.
    EdtBairro->setVisible(!gUsaVeskDelivery);
    CbxBairro->setVisible(gUsaVeskDelivery);
    // the neighbourhood window belongs to the order side: usable once registered
    spBairro->setEnabled(RegistroFilhas::registrada(QStringLiteral("TFrmCdBairro")));
    DesativaCampos();
    TBSheetMdCadastroConsultaEnter();

    if (CBTpCliente->count() == 0)
        mensagemSimples(QStringLiteral("Para cadastrar os clients você deverá cadastrar primeiro pelo menos um Tipo "
                                       "para este cliente!\\r \\rAcesse o menu de cadastro, selecione Parametros e "
                                       "em seguida a opção Tipo de Cliente"));
}

// Keeps the rows in guardados and shows their names in the same order, so combo row i is
// guardados[i]; CbxCidadeChange and CbxBairroChange index by that. Signals are blocked, so a
// caller must itself clear the hidden code that belonged to the old choice. Callers run the query
// as an argument: if it throws, this body never starts, and both the combo and its stored rows
// keep their former contents.
void TFrmCdCliente::preencheLista(QComboBox* combo, const ListaItensCodigo& itens, ListaItensCodigo& guardados)
{
    guardados = itens;
    const QSignalBlocker semTroca(combo);
    combo->clear();
    for (const ItemCodigo& i : itens) combo->addItem(i.nome);
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->clearEditText();
}

// The match is exact, and the first of two equal names wins: with "Varejo" under codes 2 and 5,
// the answer is 2. Text typed with no row selected gives an empty code.
QString TFrmCdCliente::codigoEscolhido(const QComboBox* combo, const ListaItensCodigo& itens)
{
    if (combo->currentIndex() < 0 || combo->currentText().isEmpty()) return {};
    for (const ItemCodigo& i : itens)
        if (i.nome == combo->currentText()) return i.codigo;
    return {};
}

// Case is ignored but accents count: "são paulo" finds "São Paulo", "Sao Paulo" gives -1.
int TFrmCdCliente::indicePorNome(const QComboBox* combo, const QString& nome)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Shows a stored code without running the combo's change handler. The hidden field takes the code
// even when no row has it: with "7" missing from itens, the combo is blank and oculto still holds
// "7". The combo must have been filled from itens, since the row found in one is selected in the
// other.
void TFrmCdCliente::selecionaPorCodigo(QComboBox* combo, const ListaItensCodigo& itens, const QString& codigo,
                                       QLineEdit* oculto)
{
    oculto->setText(codigo);
    const QSignalBlocker semTroca(combo);
    combo->setCurrentIndex(-1);
    // Both an empty code and "0" mean no choice; oculto keeps whichever was given.
    if (codigo.isEmpty() || codigo == u"0") return;
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codigo == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
}

// The employee window: its tabs and controls, creation with the fields of
// each installation, and the list tab.
#include "registration/FrmCdFuncionarios.h"

#include "core/CamposValor.h"
#include "core/ConfiguracaoSnapshot.h"
#include "core/FuncoesTexto.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "registration/ControlesCadastro.h"
#include "registration/DAOCadastroCliente.h"
#include "registration/DAOCadastroFuncionario.h"
#include "shell/RegistroFilhas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The notes' column holds 100 characters: a longer text would fail the save.
constexpr int kLimiteObs = 100;

}  // namespace

// Order matters here. The base constructor has to supply the page control and its tabs, m_config
// is filled before anything is built, and FormCreate comes last because it reads and changes
// controls made by montaLista and montaDados. Called from a constructor, FormCreate resolves to
// this class's version, so an override in a further derived class would not run here.
TFrmCdFuncionarios::TFrmCdFuncionarios(QWidget* pai) : TFrmCadFamilia(pai)
{
    setObjectName(QStringLiteral("FrmCdFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    resize(860, 560);

    m_config.tag = QStringLiteral("13");
    m_config.itensFiltro = TDAOCadastroFuncionario::itensFiltro();
    m_config.filtroPadrao = TDAOCadastroFuncionario::Nome;
    m_config.textoAtivacao = QStringLiteral("%");
    m_config.telefonesNaAtivacao = true;
    m_config.padraoNaTrocaDeAba = true;
    m_config.listaHabilitaImpressao = true;
    m_config.listaFocaFiltro = true;
    m_config.contextoAjuda = 5;
    m_config.colunaAtivo = QStringLiteral("dsAtivo");

    montaLista();
    montaDados();
    // The report tab is hidden, not removed, so its page stays in the page control and can still
    // be found by indexOf.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // Connected only after both tabs are built, so the initial values set there trigger none of
    // these handlers.
    ligaSinais();
    FormCreate();
}

TFrmCdFuncionarios::~TFrmCdFuncionarios() = default;

TFrmCdFuncionarios* FrmCdFuncionarios()
{
    return RegistroFilhas::aberta<TFrmCdFuncionarios>(QStringLiteral("FrmCdFuncionarios"));
}

void TFrmCdFuncionarios::montaLista()
{
    // montaConsulta passes the position of the chosen option straight to the DAO as the situation,
    // so the order of these captions must follow the DAO's situation values.
    RGAtvInatv = new GrupoOpcoes(QStringLiteral("Situação"),
                                 {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")},
                                 TBSheetMdCadastroConsulta);
    RGAtvInatv->setObjectName(QStringLiteral("RGAtvInatv"));
    RGAtvInatv->setItemIndex(TDAOCadastroFuncionario::TodasSituacoes);
    // the colour of inactive rows, beside the choice
    ShpInativo = new QFrame(TBSheetMdCadastroConsulta);
    ShpInativo->setObjectName(QStringLiteral("ShpInativo"));
    ShpInativo->setFixedSize(14, 14);
    ShpInativo->setStyleSheet(QStringLiteral("background-color: red;"));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RGAtvInatv);
    grupos->addWidget(ShpInativo, 0, Qt::AlignVCenter);
    grupos->addStretch(1);
    // Index 1 puts the row just after the first item of the list tab. If the tab's layout is not a
    // vertical box, the cast gives null and the row is not inserted.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) lista->insertLayout(1, grupos);
}

void TFrmCdFuncionarios::montaDados()
{
    using namespace ControlesCadastro;
    QWidget* aba = TBSheetMdCadastroDados;
    // the required fields first, in the order the save checks them
    EdtNome = textoDados(aba, "EdtNome", 35);
    CbxCargo = controleDados<QComboBox>(aba, "CbxCargo");
    CbxEstado = controleDados<QComboBox>(aba, "CbxEstado");
    for (QWidget* w : std::initializer_list<QWidget*>{EdtNome, CbxCargo, CbxEstado})
        w->setProperty("obrigatorio", true);

    EdtCodigo = textoDados(aba, "EdtCodigo");
    EdtCodigo->setReadOnly(true);
    DtNascimento = controleDados<QDateEdit>(aba, "DtNascimento");
    DtAdmissao = controleDados<QDateEdit>(aba, "DtAdmissao");
    for (QDateEdit* d : {DtNascimento, DtAdmissao}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // the lowest date stands for none, shown blank
        d->setMinimumDate(QDate(1752, 9, 14));
        // A single space, not an empty string: Qt turns the special text off when it is empty, and
        // the lowest date would then be displayed as 14/09/1752.
        d->setSpecialValueText(QStringLiteral(" "));
        // A new QDateEdit starts at 01/01/2000, so the picker has to be moved to its minimum to
        // begin as having no date.
        d->setDate(d->minimumDate());
    }
    // The labels kept in members, here and below, are the ones configuraCamposDaEmpresa hides or
    // renames; the other captions are created directly in the grid.
    LblSetor = rotuloDados(aba, QStringLiteral("Setor"), "LblSetor");
    CbxSetor = controleDados<QComboBox>(aba, "CbxSetor");
    CkbAtivosD = controleDados<QCheckBox>(aba, "CkbAtivosD");
    CkbAtivosD->setText(QStringLiteral("Ativo"));
    CkbAtivosD->setToolTip(QStringLiteral("Marque aqui para ativar/desativar este funcionário."));
    MskDemissao = textoDados(aba, "MskDemissao");
    // The character after the semicolon is the mask's blank. text() drops blanks but keeps
    // separators, so an untouched field reads as "//" and testing it with isEmpty() does not
    // detect a missing date.
    MskDemissao->setInputMask(QStringLiteral("99/99/9999; "));
    LblSalario = rotuloDados(aba, QStringLiteral("Com Varejo"), "LblSalario");
    // Despite its name this field holds a commission; the salary is typed in EdtRemuneracao, which
    // sits under the caption "Salário". Mixing the two up would store a percentage as pay.
    EdtSalario = textoDados(aba, "EdtSalario", 10);
    EdtSalario->setToolTip(QStringLiteral("Comissão para venda dos clientes de varejo"));
    LblComAtacado = rotuloDados(aba, QStringLiteral("Com Atacado"), "LblComAtacado");
    EdtComAtacado = textoDados(aba, "EdtComAtacado", 10);
    EdtComAtacado->setToolTip(QStringLiteral("Comissão para venda dos clientes de atacado"));
    MskCpf = textoDados(aba, "MskCpf");
    MskCpf->setInputMask(QStringLiteral("999.999.999-99; "));
    EdtIdentidade = textoDados(aba, "EdtIdentidade", 20);
    EdtTrabalho = textoDados(aba, "EdtTrabalho", 20);
    EdtNaturalidade = textoDados(aba, "EdtNaturalidade", 20);
    EdtInss = textoDados(aba, "EdtInss", 30);
    EdtIss = textoDados(aba, "EdtIss", 30);
    EdtEndereco = textoDados(aba, "EdtEndereco", 40);
    EdtComplemento = textoDados(aba, "EdtComplemento", 20);
    MskCep = textoDados(aba, "MskCep");
    // In a Qt mask 9 requires a digit and 0 merely permits one, so "12.345-" already counts as
    // acceptable input without the last three digits.
    MskCep->setInputMask(QStringLiteral("99.999-000; "));
    EdtBairro = textoDados(aba, "EdtBairro", 20);
    EdtCidade = textoDados(aba, "EdtCidade", 20);
    CbxTelefone = controleDados<QComboBox>(aba, "CbxTelefone");
    EdtRamal = textoDados(aba, "EdtRamal", 4);
    SBtnTelefone = botaoDados(aba, "SBtnTelefone", QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Cadastro de Telefones"));
    EdtRemuneracao = textoDados(aba, "EdtRemuneracao", 10);
    LblDesconto = rotuloDados(aba, QStringLiteral("Desconto máximo (%)"), "LblDesconto");
    EdtDesconto = textoDados(aba, "EdtDesconto", 10);
    EdtDesconto->setStyleSheet(QStringLiteral("color: red;"));
    EdtPai = textoDados(aba, "EdtPai", 35);
    EdtMae = textoDados(aba, "EdtMae", 35);
    EdtCivil = textoDados(aba, "EdtCivil", 10);
    MemoObs = controleDados<QPlainTextEdit>(aba, "MemoObs");
    MemoObs->setMaximumHeight(60);
    // The amounts start at "0,00", with a decimal comma, so a field nobody touches still holds a
    // number and not an empty text. All four share the same key filter and the same rule on
    // leaving the field.
    for (QLineEdit* e : {EdtSalario, EdtComAtacado, EdtRemuneracao, EdtDesconto}) {
        e->setText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight);
        InstalaFiltroTecla(e, FiltroTecla::Valor);
        InstalaSaidaValor(e, RegraSaidaValor::Pessoal);
    }

    // The grid has five columns, and the last argument of celulaDados is the number of columns
    // taken. In row 0 the name starts at column 1 and takes 2, so the job title goes to column 3
    // and the check box to column 4. A wider cell means moving its neighbours.
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    celulaDados(grade, 0, 0, rotuloDados(aba, QStringLiteral("Código")), {EdtCodigo});
    celulaDados(grade, 0, 1, rotuloDados(aba, QStringLiteral("Funcionário")), {EdtNome}, 2);
    celulaDados(grade, 0, 3, rotuloDados(aba, QStringLiteral("Cargo")), {CbxCargo});
    grade->addWidget(CkbAtivosD, 0, 4, Qt::AlignBottom);
    celulaDados(grade, 1, 0, rotuloDados(aba, QStringLiteral("Nascimento")), {DtNascimento});
    celulaDados(grade, 1, 1, rotuloDados(aba, QStringLiteral("Admissão")), {DtAdmissao});
    celulaDados(grade, 1, 2, rotuloDados(aba, QStringLiteral("Demissão")), {MskDemissao});
    celulaDados(grade, 1, 3, LblSetor, {CbxSetor});
    celulaDados(grade, 2, 0, rotuloDados(aba, QStringLiteral("CPF")), {MskCpf});
    celulaDados(grade, 2, 1, rotuloDados(aba, QStringLiteral("Carteira de Identidade")), {EdtIdentidade});
    celulaDados(grade, 2, 2, rotuloDados(aba, QStringLiteral("Carteira de Trabalho")), {EdtTrabalho});
    celulaDados(grade, 2, 3, rotuloDados(aba, QStringLiteral("Naturalidade")), {EdtNaturalidade});
    celulaDados(grade, 3, 0, rotuloDados(aba, QStringLiteral("Inss")), {EdtInss}, 2);
    celulaDados(grade, 3, 2, rotuloDados(aba, QStringLiteral("Iss")), {EdtIss}, 2);
    celulaDados(grade, 4, 0, rotuloDados(aba, QStringLiteral("Endereço")), {EdtEndereco}, 2);
    celulaDados(grade, 4, 2, rotuloDados(aba, QStringLiteral("Complemento do Endereço")), {EdtComplemento});
    celulaDados(grade, 4, 3, rotuloDados(aba, QStringLiteral("CEP")), {MskCep});
    celulaDados(grade, 5, 0, rotuloDados(aba, QStringLiteral("Bairro")), {EdtBairro});
    celulaDados(grade, 5, 1, rotuloDados(aba, QStringLiteral("Cidade")), {EdtCidade});
    celulaDados(grade, 5, 2, rotuloDados(aba, QStringLiteral("Estado")), {CbxEstado});
    celulaDados(grade, 6, 0, rotuloDados(aba, QStringLiteral("Telefones")), {CbxTelefone, SBtnTelefone});
    celulaDados(grade, 6, 1, rotuloDados(aba, QStringLiteral("Ramal")), {EdtRamal});
    celulaDados(grade, 6, 2, rotuloDados(aba, QStringLiteral("Salário")), {EdtRemuneracao});
    celulaDados(grade, 6, 3, LblDesconto, {EdtDesconto});
    celulaDados(grade, 7, 0, LblSalario, {EdtSalario});
    celulaDados(grade, 7, 1, LblComAtacado, {EdtComAtacado});
    celulaDados(grade, 7, 2, rotuloDados(aba, QStringLiteral("Estado Civil")), {EdtCivil});
    celulaDados(grade, 8, 0, rotuloDados(aba, QStringLiteral("Nome do Pai")), {EdtPai}, 2);
    celulaDados(grade, 8, 2, rotuloDados(aba, QStringLiteral("Nome da Mãe")), {EdtMae}, 2);
    celulaDados(grade, 9, 0, rotuloDados(aba, QStringLiteral("Observações")), {MemoObs}, 5);
    if (auto* dados = qobject_cast<QVBoxLayout*>(aba->layout())) dados->insertLayout(1, grade);
}

void TFrmCdFuncionarios::ligaSinais()
{
    connect(RGAtvInatv, &GrupoOpcoes::itemIndexChanged, this, [this] { RGAtvInatvClick(); });
    // activated is emitted only when the user picks an item, even the one already selected, so
    // filling the list from code does not run the handler.
    connect(CbxTelefone, &QComboBox::activated, this, [this] { CbxTelefoneClick(); });
    connect(SBtnTelefone, &QToolButton::clicked, this, [this] { SBtnTelefoneClick(); });
    // QPlainTextEdit has no maximum length, so the limit is applied after each change. The text is
    // cut from the end: with 100 characters present, typing one in the middle keeps it, drops the
    // last one and sends the cursor to the end. Replacing the text also discards the undo history.
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = MemoObs->toPlainText();
        if (texto.size() <= kLimiteObs) return;
        // Keeps the replacement below from emitting textChanged and entering this handler again.
        const QSignalBlocker semVolta(MemoObs);
        MemoObs->setPlainText(texto.left(kLimiteObs));
        MemoObs->moveCursor(QTextCursor::End);
    });
    for (QObject* o : std::initializer_list<QObject*>{EdtIdentidade, EdtNome}) o->installEventFilter(this);
}

// The exit handlers run before the field itself handles the loss of focus, and the event still
// goes on to the base class. Qt also sends FocusOut when another window is activated, so the
// handlers must tolerate running more than once for the same text.
bool TFrmCdFuncionarios::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (alvo == EdtIdentidade) EdtIdentidadeExit();
        else if (alvo == EdtNome) EdtNomeExit();
    }
    return TFrmCadFamilia::eventFilter(alvo, evento);
}

// The base class is set up first, then the combo boxes are filled and the installation's fields
// chosen, and only then are the fields disabled and the list tab entered. The check for job titles
// relies on carregaListas having run.
void TFrmCdFuncionarios::FormCreate()
{
    TFrmCadFamilia::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    carregaListas();
    configuraCamposDaEmpresa();
    DesativaCampos();
    TBSheetMdCadastroConsultaEnter();
    if (CbxCargo->count() == 0)
        mensagemSimples(QStringLiteral("Para cadastrar os funcionários você deverá cadastrar primeiro pelo menos um "
                                       "Cargo!\n \nAcesse o menu de cadastro e selecione a opção Parametros e em "
                                       "seguida Cargos dos Funcionários"));
}

void TFrmCdFuncionarios::carregaListas()
{
    try {
        preencheEstados();
        // Both lists are read while the pairs are built, before the loop body runs. If either
        // query throws, neither of these two combo boxes is cleared, though the states have
        // already been refilled.
        for (auto [combo, nomes] : {std::pair{CbxCargo, TDAOCadastroFuncionario::cargos()},
                                    std::pair{CbxSetor, TDAOCadastroFuncionario::setores()}}) {
            const QSignalBlocker semTroca(combo);
            combo->clear();
            combo->addItems(nomes);
            // Adding items to an empty combo box selects the first one. Clearing the selection
            // leaves the field blank, so a job title or sector has to be chosen deliberately.
            combo->setCurrentIndex(-1);
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// Errors are not caught here; they go to the caller, and in carregaListas one raised here also
// skips the job titles and sectors.
void TFrmCdFuncionarios::preencheEstados()
{
    const QSignalBlocker semTroca(CbxEstado);
    CbxEstado->clear();
    CbxEstado->addItems(TDAOCadastroCliente::estados());
    CbxEstado->setCurrentIndex(-1);
}

// An installation matching none of the names gets a single commission field, with no discount,
// wholesale commission or sector. Hidden controls still exist and keep their values, so code that
// reads them goes on working.
void TFrmCdFuncionarios::configuraCamposDaEmpresa()
{
    // The names are compared in upper case, so lower-case letters or surrounding blanks in the
    // flag still match.
    const QString empresa = gFlagEmpresa.texto().trimmed().toUpper();
    const bool garven = empresa == u"GARVEN";
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesconto, EdtDesconto})
        w->setVisible(garven || empresa == u"SILTREK");
    // Without separate retail and wholesale rates, the retail field becomes the only commission
    // and is renamed. The change goes one way: nothing here restores the caption given in
    // montaDados.
    if (!garven) {
        LblSalario->setText(QStringLiteral("Comissão"));
        EdtSalario->setToolTip(QStringLiteral("Percentual de comissão deste funcionário."));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{LblComAtacado, EdtComAtacado}) w->setVisible(garven);
    for (QWidget* w : std::initializer_list<QWidget*>{LblSetor, CbxSetor}) w->setVisible(empresa == u"CORVANE");
}

ConsultaPaginada TFrmCdFuncionarios::montaConsulta() const
{
    // Filter and situation travel as positions, not captions, and are read from the screen at each
    // call, so the query reflects what is selected at that moment.
    return TDAOCadastroFuncionario::lista(CmbConsulta->currentIndex(), EdtConsulta->text(), RGAtvInatv->itemIndex(),
                                         Conexoes::motor(conexao()));
}

void TFrmCdFuncionarios::AtualizaQryConsulta()
{
    // A replacement salesperson chosen earlier must not carry over to whichever employee is picked
    // from the refreshed list.
    cdAlteraVend.clear();
    executaConsulta();
    const QStringList grade = TDAOCadastroFuncionario::colunasGrade();
    // Runs after the query because the columns come from its result. Each column is set to hidden
    // or visible, so one hidden earlier can reappear, and hidden columns stay in the model, where
    // their values can still be read.
    for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, !grade.contains(ADOQryConsulta->nomeColuna(c), Qt::CaseInsensitive));
}

void TFrmCdFuncionarios::RGAtvInatvClick() { AtualizaQryConsulta(); }

// A blank code leaves the current row alone. A failure is shown to the user and goes no further,
// so the caller continues as if the row had been found.
void TFrmCdFuncionarios::posicionaNoCodigo(const QString& codigo)
{
    if (codigo.trimmed().isEmpty()) return;
    try {
        lista()->posicionaEm(QStringLiteral("Código"), codigo.trimmed());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

void TFrmCdFuncionarios::mensagemSimples(const QString& texto)
{
    Mensagem::mostra(QApplication::applicationName(), texto, Mensagem::Icone::Nenhum, QMessageBox::Ok,
                     QMessageBox::NoButton, this);
}

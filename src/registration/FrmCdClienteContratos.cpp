// The customer window's service contracts (one installation): the
// "Contratos" and "Relatórios" tabs, the preventive visits scheduled as
// technician calls, and the window's two printed lists.
#include "registration/FrmCdCliente.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/RelogioEstacao.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"
#include "platform/Transacao.h"
#include "registration/AnotaFalha.h"
#include "registration/ControlesCadastro.h"
#include "registration/RelCliente.h"
#include "registration/RelClientePalombari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The leading blank is part of the text: preparaContratos adds this entry to ComboBox2 and
// imprimeContratos compares the combo's text with it exactly.
const QString kTodosEquipamentos = QStringLiteral(" <Todos>");

// A contract date: the lowest date stands for none, shown blank.
void preparaDataContrato(QDateEdit* d)
{
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Qt shows the special text only while the date equals the minimum, so the minimum must be a
    // day no contract has. The special text is a blank because an empty one would switch the
    // feature off and show 14/09/1752.
    d->setMinimumDate(QDate(1752, 9, 14));
    d->setSpecialValueText(QStringLiteral(" "));
}

// Undoes mostraDataContrato: a null day is set as the lowest date and read back here as null, so
// callers need only isValid().
QDate dataContrato(const QDateEdit* d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }

// setDate ignores an invalid day, so without this mapping the field would go on showing the
// previous record's date.
void mostraDataContrato(QDateEdit* d, const QDate& dia) { d->setDate(dia.isValid() ? dia : d->minimumDate()); }

// A number of the contract, empty for none (0 or NULL).
QString codigoContrato(const QVariant& v) { return v.toInt() == 0 ? QString() : QString::number(v.toInt()); }

// The first option of that name, as the lookups' Locate finds it.
const VisitasContrato::Opcao* opcaoPorNome(const QList<VisitasContrato::Opcao>& opcoes, const QString& nome)
{
    // The result points into the list passed in, so it must not be kept past a reload of that
    // list. Of two options with one name, the first one's code wins.
    for (const VisitasContrato::Opcao& o : opcoes)
        if (o.nome == nome) return &o;
    return nullptr;
}

// The position found is also the combo's row, because preencheOpcoes adds the names in list order;
// sorting a combo would break that. An unknown code gives -1, which leaves the combo with nothing
// selected.
int indicePorCodigo(const QList<VisitasContrato::Opcao>& opcoes, int codigo)
{
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i].codigo == codigo) return i;
    return -1;
}

void preencheOpcoes(QComboBox* combo, const QList<VisitasContrato::Opcao>& opcoes)
{
    const QSignalBlocker semTroca(combo);
    combo->clear();
    for (const VisitasContrato::Opcao& o : opcoes) combo->addItem(o.nome);
    // Adding the first item to an empty combo selects it, so the selection is taken off after the
    // loop; otherwise the first name would look chosen.
    combo->setCurrentIndex(-1);
}

}  // namespace

// Gates the contract features: preparaContratos shows the tabs by it, and imprime and
// PgCtrolMdCadastroChange decide about printing by it. Case and outer blanks in the flag don't
// matter.
bool TFrmCdCliente::contratos() { return gFlagEmpresa.texto().trimmed().toUpper() == u"PALOMBARI"; }

// Builds the tab without asking contratos(): preparaContratos touches these controls in either
// case, so they must exist before it runs, even where the tab ends up hidden.
void TFrmCdCliente::montaContratos()
{
    using namespace ControlesCadastro;
    TBSheetContratos = new QWidget;
    TBSheetContratos->setObjectName(QStringLiteral("TBSheetContratos"));
    // montaVencimentos has to run first. Without its page indexOf gives -1 and Qt appends the tab
    // at the end.
    PgCtrolMdCadastro->insertTab(PgCtrolMdCadastro->indexOf(TBSheetVencimentos), TBSheetContratos,
                                 QStringLiteral("Contratos"));
    QWidget* aba = TBSheetContratos;

    EdtContrato = textoDados(aba, "EdtContrato", 10);
    EdtDataChegada = controleDados<QDateEdit>(aba, "EdtDataChegada");
    EdtDataSaida = controleDados<QDateEdit>(aba, "EdtDataSaida");
    for (QDateEdit* d : {EdtDataChegada, EdtDataSaida}) preparaDataContrato(d);
    EdtVisitas = textoDados(aba, "EdtVisitas", 2);
    EdtVisitas->setText(QStringLiteral("0"));
    EdtVisitas->setToolTip(QStringLiteral("Quantidade de visitas no período do contrato"));
    CBStatus = controleDados<QComboBox>(aba, "CBStatus");
    // The report's list of statuses fills this combo and RadioGroup1, so tpStatus, the row here
    // and the report's filter share one numbering. Button1Click compares the text "Aberto", so
    // renaming that entry would stop the scheduling.
    CBStatus->addItems(TFrmRelClientePalombari::status());
    CBStatus->setCurrentIndex(0);
    CbxEquipamento = controleDados<QComboBox>(aba, "CbxEquipamento");
    EdtNrObjeto = textoDados(aba, "EdtNrObjeto");
    // Closed to typing, since contratoDosCampos takes the equipment's code from here and not from
    // the combo. CBCodigoTec plays the same part for the technician.
    EdtNrObjeto->setEnabled(false);
    EdtRamais = textoDados(aba, "EdtRamais", 4);
    EdtEquipamento = textoDados(aba, "EdtEquipamento", 100);
    Edtoutros = textoDados(aba, "Edtoutros", 100);
    CBTecnico = controleDados<QComboBox>(aba, "CBTecnico");
    CBCodigoTec = textoDados(aba, "CBCodigoTec");
    CBCodigoTec->setEnabled(false);
    Button1 = controleDados<QPushButton>(aba, "Button1");
    Button1->setText(QStringLiteral("Clique aqui para abrir os chamados automaticamente"));
    Button1->setToolTip(QStringLiteral("Agenda todas as visitas para o período do contrato de acordo com a "
                                       "quantidade de visitas pré-estabelecidas"));

    auto* grade = new QGridLayout;
    celulaDados(grade, 0, 0, rotuloDados(aba, QStringLiteral("Nº Contrato")), {EdtContrato});
    celulaDados(grade, 0, 1, rotuloDados(aba, QStringLiteral("Data Inicial")), {EdtDataChegada});
    celulaDados(grade, 0, 2, rotuloDados(aba, QStringLiteral("Data Final")), {EdtDataSaida});
    celulaDados(grade, 0, 3, rotuloDados(aba, QStringLiteral("Visitas")), {EdtVisitas});
    celulaDados(grade, 0, 4, rotuloDados(aba, QStringLiteral("Status")), {CBStatus});
    celulaDados(grade, 1, 0, rotuloDados(aba, QStringLiteral("Equipamento")), {CbxEquipamento}, 3);
    celulaDados(grade, 1, 3, rotuloDados(aba, QStringLiteral("Código")), {EdtNrObjeto});
    celulaDados(grade, 1, 4, rotuloDados(aba, QStringLiteral("Ramais")), {EdtRamais});
    celulaDados(grade, 2, 0, rotuloDados(aba, QStringLiteral("Detalhes do equipamento")), {EdtEquipamento}, 5);
    celulaDados(grade, 3, 0, rotuloDados(aba, QStringLiteral("Outros")), {Edtoutros}, 5);
    celulaDados(grade, 4, 0, rotuloDados(aba, QStringLiteral("Técnico responsável")), {CBTecnico}, 3);
    celulaDados(grade, 4, 3, rotuloDados(aba, QStringLiteral("Código")), {CBCodigoTec});
    auto* coluna = new QVBoxLayout(aba);
    coluna->addLayout(grade);
    coluna->addWidget(Button1, 0, Qt::AlignLeft);
    coluna->addStretch(1);

    // activated comes from the user's choice and not from setCurrentIndex, so mostraContrato can
    // place the combos without these handlers rewriting the code fields.
    connect(CBTecnico, &QComboBox::activated, this, [this] { CBTecnicoChange(); });
    connect(CbxEquipamento, &QComboBox::activated, this, [this] { CbxEquipamentoChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFrmCdCliente::montaRelatorios()
{
    using namespace ControlesCadastro;
    TbSheetRelatorio = new QWidget;
    TbSheetRelatorio->setObjectName(QStringLiteral("TbSheetRelatorio"));
    PgCtrolMdCadastro->addTab(TbSheetRelatorio, QStringLiteral("Relatórios"));
    QWidget* aba = TbSheetRelatorio;

    RadioGroup1 = new GrupoOpcoes(QStringLiteral("Status do Contrato"),
                                  QStringList{QStringLiteral("Todos")} + TFrmRelClientePalombari::status(), aba);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->dispoeEmColunas(2);
    RadioGroup1->setItemIndex(0);
    // a model chosen, or a text typed that names none
    ComboBox2 = controleDados<QComboBox>(aba, "ComboBox2");
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    Edit1 = textoDados(aba, "Edit1");
    Edit1->setEnabled(false);
    dtInicio = controleDados<QDateEdit>(aba, "dtInicio");
    dtFim = controleDados<QDateEdit>(aba, "dtFim");
    for (QDateEdit* d : {dtInicio, dtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    RadioGroup2 = new GrupoOpcoes(QStringLiteral("Periodo"), {QStringLiteral("Inicial"), QStringLiteral("Final")}, aba);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItemIndex(0);

    auto* grade = new QGridLayout;
    grade->addWidget(RadioGroup1, 0, 0, 1, 4);
    celulaDados(grade, 1, 0, rotuloDados(aba, QStringLiteral("Equipamento")), {ComboBox2}, 2);
    celulaDados(grade, 1, 2, rotuloDados(aba, QStringLiteral("Código")), {Edit1});
    celulaDados(grade, 2, 0, rotuloDados(aba, QStringLiteral("Período Inicial")), {dtInicio});
    celulaDados(grade, 2, 1, rotuloDados(aba, QStringLiteral("a")), {dtFim});
    grade->addWidget(RadioGroup2, 2, 2, 1, 2);
    auto* coluna = new QVBoxLayout(aba);
    coluna->addLayout(grade);
    coluna->addStretch(1);

    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
}

// Needs the controls of both tabs. Visibility and dates are set even without contracts, the
// queries run only with them, and an invalid hoje leaves the dates as they are.
void TFrmCdCliente::preparaContratos(const QDate& hoje)
{
    const bool comContratos = contratos();
    for (QWidget* aba : {TBSheetContratos, TbSheetRelatorio})
        PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(aba), comContratos);
    if (hoje.isValid())
        for (QDateEdit* d : {EdtDataChegada, EdtDataSaida, dtInicio, dtFim}) d->setDate(hoje);
    if (!comContratos) return;
    // A list is replaced only if its query succeeds. If the technicians fail, the equipment query
    // is skipped and both lists keep what they held; the combos are filled from them anyway.
    try {
        m_tecnicos = VisitasContrato::tecnicos(conexao());
        m_equipamentos = VisitasContrato::equipamentos(conexao());
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    preencheOpcoes(CBTecnico, m_tecnicos);
    preencheOpcoes(CbxEquipamento, m_equipamentos);
    preencheOpcoes(ComboBox2, m_equipamentos);
    // The blocker inside preencheOpcoes has ended, so a second one is needed. The entry for all
    // goes after the models and is selected: row 3 with 3 models, row 0 with none. The report can
    // thus be printed without choosing a model.
    const QSignalBlocker semTroca(ComboBox2);
    ComboBox2->addItem(kTodosEquipamentos);
    ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
}

// contratoDosCampos is the way back from these fields, so a column added to one needs its
// counterpart in the other. NULL shows as 0 for visits and extensions, as blank for the codes.
void TFrmCdCliente::mostraContrato()
{
    const auto valor = [this](const char* coluna) { return valorAtual(QString::fromLatin1(coluna)); };
    EdtContrato->setText(valor("Nr_Contrato").toString());
    mostraDataContrato(EdtDataChegada, Datas::dataDoBanco(valor("dtInicio")));
    mostraDataContrato(EdtDataSaida, Datas::dataDoBanco(valor("dtFim")));
    EdtVisitas->setText(QString::number(valor("nrVisitas").toInt()));
    const int status = valor("tpStatus").toInt();
    // A status outside the list shows as no selection instead of a wrong name; contratoDosCampos
    // reads that -1 as 0.
    CBStatus->setCurrentIndex(status >= 0 && status < CBStatus->count() ? status : -1);
    EdtEquipamento->setText(valor("dsEquipamentos").toString());
    EdtRamais->setText(QString::number(valor("nrRamais").toInt()));
    Edtoutros->setText(valor("dsOutros").toString());
    // Code and name are set separately from one column. A technician missing from m_tecnicos
    // leaves the combo blank but his code in the field, so contratoDosCampos still returns it. The
    // equipment works the same way.
    CBCodigoTec->setText(codigoContrato(valor("cdTecnico")));
    CBTecnico->setCurrentIndex(indicePorCodigo(m_tecnicos, valor("cdTecnico").toInt()));
    EdtNrObjeto->setText(codigoContrato(valor("nrObjeto")));
    CbxEquipamento->setCurrentIndex(indicePorCodigo(m_equipamentos, valor("nrObjeto").toInt()));
}

// Blank or non-numeric text becomes 0 through toInt, which for technician and equipment means
// none, the value codigoContrato shows as blank. Blank dates become null days.
ContratoCliente TFrmCdCliente::contratoDosCampos() const
{
    ContratoCliente k;
    k.numero = EdtContrato->text();
    k.inicio = dataContrato(EdtDataChegada);
    k.fim = dataContrato(EdtDataSaida);
    k.visitas = EdtVisitas->text().trimmed().toInt();
    k.status = std::max(CBStatus->currentIndex(), 0);
    k.equipamentos = EdtEquipamento->text();
    k.ramais = EdtRamais->text().trimmed().toInt();
    k.outros = Edtoutros->text();
    k.tecnico = CBCodigoTec->text().trimmed().toInt();
    k.objeto = EdtNrObjeto->text().trimmed().toInt();
    return k;
}

void TFrmCdCliente::CBTecnicoChange()
{
    // With no row or no such name the code is emptied, so the previous technician's doesn't stay
    // behind. CbxEquipamentoChange differs: without a match it leaves the code untouched.
    const VisitasContrato::Opcao* o =
        CBTecnico->currentIndex() < 0 ? nullptr : opcaoPorNome(m_tecnicos, CBTecnico->currentText());
    CBCodigoTec->setText(o ? QString::number(o->codigo) : QString());
}

void TFrmCdCliente::CbxEquipamentoChange()
{
    if (CbxEquipamento->currentIndex() < 0) return;
    if (const VisitasContrato::Opcao* o = opcaoPorNome(m_equipamentos, CbxEquipamento->currentText()))
        EdtNrObjeto->setText(QString::number(o->codigo));
}

void TFrmCdCliente::ComboBox2Change()
{
    if (ComboBox2->currentIndex() < 0) return;
    const VisitasContrato::Opcao* o = opcaoPorNome(m_equipamentos, ComboBox2->currentText());
    // The entry for all is not in m_equipamentos, so choosing it empties the code;
    // imprimeContratos then knows it by its text.
    Edit1->setText(o ? QString::number(o->codigo) : QString());
}

void TFrmCdCliente::TbSheetRelatorioEnter() { BtnMdImprimir->setEnabled(true); }

void TFrmCdCliente::PgCtrolMdCadastroChange()
{
    // The base handler runs first, so the state given to the print button below is the one that
    // stays.
    TFrmCadFamilia::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TbSheetRelatorio) {
        TbSheetRelatorioEnter();
        ComboBox2->setFocus();
    } else if (!contratos() && pagina != TBSheetMdCadastroConsulta) {
        // only the list prints here
        BtnMdImprimir->setEnabled(false);
    }
}

// Works in three stages: check the fields, look for open calls, then schedule the visits in one
// transaction. The early returns come before this method writes anything, so they have nothing to
// undo.
void TFrmCdCliente::Button1Click()
{
    bool numero = false;
    const int visitas = EdtVisitas->text().trimmed().toInt(&numero);
    const QDate inicio = dataContrato(EdtDataChegada);
    const QDate fim = dataContrato(EdtDataSaida);
    const int cdPessoa = EdtCodigo->text().trimmed().toInt();
    // editando() must be false, so visits aren't scheduled from values still being typed. A count
    // that is no number or is 0 gives no visits, and without both dates there is no period to
    // place them in.
    if (editando() || cdPessoa <= 0 || CBStatus->currentText() != u"Aberto" || !numero || visitas <= 0
        || !inicio.isValid() || !fim.isValid()) {
        mensagemSimples(QStringLiteral("Não pode ser aberto chamados para esse cliente!"));
        return;
    }
    try {
        // One open call is enough to refuse, which keeps a second click after a successful run
        // from scheduling the visits again.
        if (VisitasContrato::haChamadoAberto(conexao(), cdPessoa)) {
            mensagemSimples(QStringLiteral("Já existe chamados abertos para esse cliente! \\r \\rEntre no menu "
                                           "Movimentação -> Chamados Técnicos para agendar as suas visitas! "));
            return;
        }
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
        return;
    }

    // the run holds the calls' lock to its commit: nothing else of the window runs meanwhile
    Button1->setEnabled(false);
    try {
        // t lives inside the try, so it is destroyed before the catch body or the success message
        // runs: neither dialog waits for the user with the transaction open. commit() is reached
        // only if agenda returns without throwing.
        Transacao t(conexao());
        VisitasContrato::agenda(conexao(), VisitasContrato::datas(inicio, fim, visitas),
                                {cdPessoa, CBCodigoTec->text().trimmed().toInt(), EdtNome->text()});
        t.commit();
    } catch (const Erro& e) {
        Button1->setEnabled(true);
        AnotaFalhaGravacao(QStringLiteral("TFrmCdCliente.Button1Click"), e.texto());
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Inclusão Cancelada"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
        BtnMdCancelarClick();
        return;
    }
    Button1->setEnabled(true);
    Mensagem::mostra(QStringLiteral("Confirmar"), QStringLiteral("Chamados abertos com sucesso!"),
                     Mensagem::Icone::Pergunta, QMessageBox::Ok, QMessageBox::NoButton, this);
    DesativaCampos();
    voltaAoPadrao();
    AtualizaQryConsulta();
}

void TFrmCdCliente::imprime()
{
    // The list page prints the customers, another page the contracts. Without contracts nothing
    // happens there, in line with the button PgCtrolMdCadastroChange disables.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) imprimeLista();
    else if (contratos()) imprimeContratos();
}

void TFrmCdCliente::imprimeLista()
{
    try {
        TFrmRelCliente relatorio;
        const bool fisicas = RgPessoa->itemIndex() == ListaClientes::Fisicas;
        relatorio.QRLabel10->habilitado = fisicas;
        relatorio.QRLbldtNascimento->habilitado = fisicas;
        relatorio.carrega(montaConsulta());
        const QStringList situacoes{QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")};
        // The texts must stand in the order of the radio group's options, as its index picks one:
        // 1 gives Ativos. value() returns an empty text for an index such as -1. The two lists
        // below work likewise.
        relatorio.QrLblAtivo->texto = situacoes.value(RGAtvInatv->itemIndex());
        if (ChkBTpcliente->isChecked())
            relatorio.QrLblAtivo->texto += QStringLiteral(" Tp/Cli:  ") + CBTpCliente->currentText();
        const QStringList vendas{QStringLiteral("Todos"), QStringLiteral("Atacado"), QStringLiteral("Varejo")};
        relatorio.QrLblPubPriv->texto = vendas.value(RGTipoCliente->itemIndex());
        const QStringList pessoas{QStringLiteral("Físicos e Jurídicos"), QStringLiteral("Físicos"),
                                  QStringLiteral("Jurídicos")};
        relatorio.QrLblFJ->texto = pessoas.value(RgPessoa->itemIndex());
        const bool nascimento = CmbConsulta->currentIndex() == ListaClientes::DataNascimento;
        // dtData1 and dtData2 hold dates in the other searches too, so the period is printed only
        // when the search is by birth date.
        relatorio.QRLabel1->texto = nascimento ? QStringLiteral("Nascidos de: ") : QString();
        relatorio.QrLblPessoa->texto = nascimento ? Datas::texto(dtData1->date()) + QStringLiteral(" a ")
                                                        + Datas::texto(dtData2->date())
                                                  : QString();
        relatorio.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    BtnMdImprimir->setEnabled(true);
}

void TFrmCdCliente::imprimeContratos()
{
    // Typed text alone isn't enough to print: it takes the code ComboBox2Change put in Edit1, or
    // the entry for all.
    const bool todos = ComboBox2->currentText() == kTodosEquipamentos;
    if (Edit1->text().isEmpty() && !todos) {
        Mensagem::mostra(QStringLiteral("Aviso"), QStringLiteral("Selecione o equipamento!"), Mensagem::Icone::Aviso,
                         QMessageBox::Ok, QMessageBox::NoButton, this);
        ComboBox2->setFocus();
        return;
    }
    TFrmRelClientePalombari::Filtros f;
    if (RadioGroup1->itemIndex() > 0) f.status = RadioGroup1->itemIndex() - 1;
    if (!todos) f.equipamento = Edit1->text().toInt();
    f.periodoFinal = RadioGroup2->itemIndex() == 1;
    f.de = dtInicio->date();
    f.ate = dtFim->date();
    try {
        TFrmRelClientePalombari relatorio;
        relatorio.carrega(f);
        relatorio.QRLabel1->texto = f.periodoFinal ? QStringLiteral("Periodo Final ") : QStringLiteral("Periodo Inicial ");
        relatorio.QrLblPessoa->texto = Datas::texto(f.de) + QStringLiteral(" à ") + Datas::texto(f.ate);
        relatorio.QrLblAtivo->texto = QStringLiteral("Equip.: ") + ComboBox2->currentText();
        relatorio.QrLblPubPriv->texto = QStringLiteral("Status do contrato: ")
                                      + RadioGroup1->botao(std::max(RadioGroup1->itemIndex(), 0))->text();
        relatorio.QRMdRel.previa(this);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
    BtnMdImprimir->setEnabled(true);
}

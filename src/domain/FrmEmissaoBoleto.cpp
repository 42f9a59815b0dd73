/*
 * Lets the user mark instalments in a grid and keeps the data of the boleto that will be issued
 * for them: sum, document, due date and account. The constructor builds the widgets, lists the
 * accounts, restores the workstation's last choices and fills the grid, in that order, since each
 * step needs the one before. Each double click in the grid updates the running sum in edtValor and
 * the selection flags in m_parcelas, from which the issue later works. The account travels as the
 * text of the combo line: carregaBanco cuts it into fields and loads m_banco from them, leaving it
 * empty when there is no usable account.
 */
#include "domain/FrmEmissaoBoleto.h"

#include "core/ArquivosEstacao.h"
#include "core/FuncoesTexto.h"
#include "core/RelogioEstacao.h"
#include "core/RotinasTela.h"
#include "domain/NEGBanco.h"
#include "domain/NEGParcela.h"
#include "domain/NEGPessoa.h"
#include "platform/Ambiente.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Section read by the constructor and written by CBXBancoExit; both must use the same one for the
// choices to come back.
const QString kSecaoBancoPadrao = QStringLiteral("BANCOPADRAO");
constexpr int kColunaMarca = 0;

// Money as the grid and edtValor show it. SGConsultaDblClick reads edtValor back with
// Moeda::tentaTexto, so the format has to stay one that it can parse.
QString dinheiroEdicao(const Moeda& m) { return m.formata(2, false); }

// Created without a parent; the layout it is added to gives it one, and with it an owner.
QDateEdit* campoData(const char* nome)
{
    auto* d = new QDateEdit;
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

// m_banco starts as an empty TBanco, never null, because bancoEscolhido dereferences it without a
// test.
TFormEmissaoBoleto::TFormEmissaoBoleto(QWidget* AOwner, const ListaParcelas& listaParcelas, const QString& cdOperador)
    : QDialog(AOwner), m_parcelas(listaParcelas), m_cdOperador(cdOperador), m_banco(std::make_unique<TBanco>())
{
    // Must come first: everything below writes to widgets created there.
    montaTela();
    // 1. the accounts
    for (const auto& b : TNEGBanco::getBancos())
        CBXBanco->addItem(QStringList{b->nomeBanco, b->numeroBanco, b->agencia, b->conta, QString::number(b->layoutBoleto)}
                              .join(QStringLiteral(" | ")));
    // 2. the workstation's choices; an index that is not a number takes the first line
    CbxGeraArquivoRemessa->setChecked(LeIni(kSecaoBancoPadrao, QStringLiteral("GERAR_ARQUIVO_REMESSA"), {}) == u"1");
    // With three accounts, a stored "1" selects the second line, "7" is a number out of range and
    // selects none (-1), and "abc" selects the first. A missing key counts as "0".
    bool ok = false;
    const int indice = LeIni(kSecaoBancoPadrao, QStringLiteral("INDICE"), QStringLiteral("0")).trimmed().toInt(&ok);
    CBXBanco->setCurrentIndex(ok && indice >= 0 && indice < CBXBanco->count() ? indice : (ok ? -1 : 0));
    // Called directly because setting the index from code does not emit activated, so
    // CBXBancoChange does not run. If the stored account cannot be loaded the first one is tried;
    // a second failure is not caught and leaves the constructor.
    try {
        carregaBanco();
    } catch (const Erro&) {
        CBXBanco->setCurrentIndex(0);
        carregaBanco();
    }
    // 3 to 5
    preencheGrade();
    // Gives the due date a starting value, which the first double click on an instalment replaces.
    datasIniciais();
    // 6
    if (!QDir(QDir(Ambiente::pastaPrograma()).absoluteFilePath(QStringLiteral("Imagens"))).exists()) {
        // The phone number is optional: without it the warning ends in a full stop, with it the
        // number is added before the full stop. The warning does not keep the window from opening.
        const QString telefone = LeIni(QStringLiteral("BOLETO"), QStringLiteral("TELEFONE_SUPORTE"), {}).trimmed();
        Mensagem::mostra(QStringLiteral("Aviso"),
                         QStringLiteral("Pasta com as imagens necessárias para a impressão do boleto não encontrada. "
                                        "Entre em contato com o suporte do sistema para o ajuste") +
                             (telefone.isEmpty() ? QStringLiteral(".") : QStringLiteral(" pelo telefone ") + telefone +
                                                                             QLatin1Char('.')),
                         Mensagem::Icone::Aviso, QMessageBox::Ok, QMessageBox::NoButton, this);
    }
}

TFormEmissaoBoleto::~TFormEmissaoBoleto() = default;

void TFormEmissaoBoleto::montaTela()
{
    setWindowTitle(QStringLiteral("Emissão de boleto bancário"));
    setObjectName(QStringLiteral("TFormEmissaoBoleto"));
    auto* raiz = new QVBoxLayout(this);

    Label47 = new QLabel(QStringLiteral("Banco | Número | Agência | Conta Corrente | LayOut"));
    Label47->setObjectName(QStringLiteral("Label47"));
    CBXBanco = new QComboBox;
    CBXBanco->setObjectName(QStringLiteral("CBXBanco"));
    CBXBanco->setToolTip(QStringLiteral("Cliente que receberá o boleto"));
    // The filter is how the window learns that the combo lost the focus, which is when
    // CBXBancoExit stores the choices.
    CBXBanco->installEventFilter(this);
    raiz->addWidget(Label47);
    raiz->addWidget(CBXBanco);

    auto* titulos = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Parcelas"));
    Label1->setObjectName(QStringLiteral("Label1"));
    LblListados = new QLabel(QStringLiteral("Listados--> "));
    LblListados->setObjectName(QStringLiteral("LblListados"));
    Lblqtdnrdoc = new QLabel(QStringLiteral("Selecionados--> "));
    Lblqtdnrdoc->setObjectName(QStringLiteral("Lblqtdnrdoc"));
    titulos->addWidget(Label1);
    titulos->addStretch();
    titulos->addWidget(LblListados);
    titulos->addWidget(Lblqtdnrdoc);
    raiz->addLayout(titulos);

    // The 14 columns have to match the titles and the cell list in preencheGrade, which fills them
    // by position.
    SGConsulta = new QTableWidget(1, 14);
    SGConsulta->setObjectName(QStringLiteral("SGConsulta"));
    SGConsulta->setToolTip(QStringLiteral("Boletos existentes. Duplo clique para selecionar a parcela para impressão "
                                          "do respectivo boleto."));
    SGConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    SGConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGConsulta->verticalHeader()->hide();
    raiz->addWidget(SGConsulta, 1);

    GbDadosBoleto = new QGroupBox;
    GbDadosBoleto->setObjectName(QStringLiteral("GbDadosBoleto"));
    auto* dados = new QGridLayout(GbDadosBoleto);
    DtDocumento = campoData("DtDocumento");
    DtProcessamento = campoData("DtProcessamento");
    DtVencimento = campoData("DtVencimento");
    edtNumDoc = new QLineEdit;
    edtNumDoc->setObjectName(QStringLiteral("edtNumDoc"));
    edtNumDoc->setMaxLength(50);
    edtNumDoc->setEnabled(false);
    MaiusculasAoDigitar(edtNumDoc);
    // Disabled because it is the running sum of the marked instalments and is changed only by
    // code. "0,00" is also the text SGConsultaDblClick compares with to tell that nothing is
    // summed.
    edtValor = new QLineEdit(QStringLiteral("0,00"));
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setEnabled(false);
    edtDesconto = new QLineEdit(QStringLiteral("0,00"));
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtDesconto->setEnabled(false);
    // Never shown; it carries the entry number of an instalment from the double click to the
    // issue.
    EdtNumLancamento = new QLineEdit;
    EdtNumLancamento->setObjectName(QStringLiteral("EdtNumLancamento"));
    EdtNumLancamento->hide();
    const std::pair<const char*, QWidget*> campos[] = {
        {"Data Documento", DtDocumento}, {"Data Processamento", DtProcessamento}, {"Num. Documento ", edtNumDoc},
        {"Valor(R$)", edtValor},         {"Desconto(R$)", edtDesconto},          {"Data Vencimento", DtVencimento},
    };
    // Each label goes in row 0 and its field under it in row 1; coluna moves on only after both
    // are placed.
    int coluna = 0;
    for (const auto& [rotulo, campo] : campos) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, coluna);
        dados->addWidget(campo, 1, coluna++);
    }
    dados->addWidget(EdtNumLancamento, 2, 0);
    raiz->addWidget(GbDadosBoleto);

    auto* opcoes = new QHBoxLayout;
    CbxGeraArquivoRemessa = new QCheckBox(QStringLiteral("Gerar arquivo de Remessa "));
    CbxGeraArquivoRemessa->setObjectName(QStringLiteral("CbxGeraArquivoRemessa"));
    cbxEnviarEmail = new QCheckBox(QStringLiteral("Enviar email para"));
    cbxEnviarEmail->setObjectName(QStringLiteral("cbxEnviarEmail"));
    cbxEnviarEmail->setToolTip(QStringLiteral("Enviar boleto via email"));
    cbxEnviarEmail->setChecked(true);
    edtEmail = new QLineEdit;
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    rgLayout = new QGroupBox(QStringLiteral("Layout"));
    rgLayout->setObjectName(QStringLiteral("rgLayout"));
    rgLayoutItens = new QButtonGroup(this);
    auto* itens = new QGridLayout(rgLayout);
    const char* const nomes[] = {"Padrão", "Carne", "Fatura", "Entrega"};
    // The button's id is the layout number: CBXBancoChange looks it up by the account's layout and
    // the issue passes the checked id on. In the two-column grid, id 2 lands in row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(nomes[i]));
        r->setObjectName(QStringLiteral("rgLayout%1").arg(i));
        rgLayoutItens->addButton(r, i);
        itens->addWidget(r, i / 2, i % 2);
    }
    rgLayoutItens->button(0)->setChecked(true);
    opcoes->addWidget(CbxGeraArquivoRemessa);
    opcoes->addWidget(cbxEnviarEmail);
    opcoes->addWidget(edtEmail, 1);
    opcoes->addWidget(rgLayout);
    raiz->addLayout(opcoes);

    auto* botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("[F2]  Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprimir boleto selecionado"));
    BtnCancelar = new QPushButton(QStringLiteral("[F4] Cancelar"));
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Cancela a impressao do(s) boleto(s)"));
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(BtnCancelar);
    raiz->addLayout(botoes);

    connect(btnImprimir, &QPushButton::clicked, this, &TFormEmissaoBoleto::btnImprimirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The shortcuts press the buttons instead of calling the slots, so F2 does nothing while
    // btnImprimir is disabled during an issue.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, btnImprimir, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, BtnCancelar, &QPushButton::click);
    // activated fires only for a choice made by the user, so the setCurrentIndex calls in
    // carregaBanco and the constructor do not come back here.
    connect(CBXBanco, &QComboBox::activated, this, &TFormEmissaoBoleto::CBXBancoChange);
    connect(SGConsulta, &QTableWidget::cellDoubleClicked, this, &TFormEmissaoBoleto::SGConsultaDblClick);
    resize(900, 560);
}

// Only watches: the event still goes on to the combo, whose own focus handling must run.
bool TFormEmissaoBoleto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == CBXBanco && evento->type() == QEvent::FocusOut) CBXBancoExit();
    return QDialog::eventFilter(objeto, evento);
}

void TFormEmissaoBoleto::carregaBanco()
{
    const QString texto = CBXBanco->currentText();
    // Fields count from 1 in the order the constructor joined them: name, number, branch, account,
    // layout. Changing that order means changing the 2 and 4 here and the 5 in CBXBancoChange.
    const QString numero = PegaCampo(texto, QStringLiteral("|"), 2);
    const QString conta = PegaCampo(texto, QStringLiteral("|"), 4);
    // Emptied before the lookup, so a failure, a refused account or a combo with no selection
    // leaves no earlier account behind; the issue then stops for want of a bank.
    m_banco = std::make_unique<TBanco>();
    if (numero.isEmpty()) return;
    auto banco = TNEGBanco::getBanco(numero, conta);
    if (!banco->semRegistro) {
        Mensagem::atencao(QStringLiteral("Não é possível gerar boletos com registro para esse banco!"), this);
        // The refused line is also deselected, so the combo does not show an account that m_banco
        // does not hold.
        CBXBanco->setCurrentIndex(-1);
        return;
    }
    m_banco = std::move(banco);
}

// Checks the radio button of the account's layout before loading the account. Layout 2 checks
// "Fatura"; text that is not a number falls back to 0, "Padrão"; a number with no button leaves
// the choice as it was.
void TFormEmissaoBoleto::CBXBancoChange()
{
    bool ok = false;
    const int layout = PegaCampo(CBXBanco->currentText(), QStringLiteral("|"), 5).toInt(&ok);
    if (auto* b = rgLayoutItens->button(ok ? layout : 0)) b->setChecked(true);
    carregaBanco();
}

// Stores the account's position in the list, not its number, so the saved index depends on the
// order getBancos gives. The remittance checkbox is saved on the same occasions, not when it is
// toggled. The reset after an issue calls this too.
void TFormEmissaoBoleto::CBXBancoExit()
{
    const QString arquivo = ArquivosEstacao::arquivoCorvane();
    GravaIni(kSecaoBancoPadrao, QStringLiteral("INDICE"), QString::number(CBXBanco->currentIndex()), arquivo);
    GravaIni(kSecaoBancoPadrao, QStringLiteral("GERAR_ARQUIVO_REMESSA"),
             CbxGeraArquivoRemessa->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), arquivo);
}

void TFormEmissaoBoleto::preencheGrade()
{
    SGConsulta->setHorizontalHeaderLabels({QStringLiteral("Imprimir"), QStringLiteral("Lançamento"),
                                           QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Acréscimo"),
                                           QStringLiteral("Desconto"), QStringLiteral("Saldo"),
                                           QStringLiteral("Amortizado"), QStringLiteral("Valor"),
                                           QStringLiteral("Nº do Boleto"), QStringLiteral("CDPESSOA"),
                                           QStringLiteral("DSSTATUS"), QStringLiteral("NRPARCELA")});
    SGConsulta->setColumnWidth(10, 100);
    for (int c = 11; c < 14; ++c) SGConsulta->setColumnHidden(c, true);
    LimpaGrid(SGConsulta);
    // The extra row has no items, so code that reads cells must stay below m_parcelas.size(), as
    // SGConsultaDblClick does.
    SGConsulta->setRowCount(int(m_parcelas.size()) + 1);  // a blank row closes the list
    for (int i = 0; i < m_parcelas.size(); ++i) {
        const TParcela& p = m_parcelas.at(i);
        // Grid row i is m_parcelas[i], and every row starts unmarked with "N"; whoever refills the
        // grid has to clear the selection flags too, as reinicia does.
        const QStringList celulas = {QStringLiteral("N"),
                                     p.lancamento,
                                     p.documento,
                                     Datas::texto(p.emissao),
                                     Datas::texto(p.vencimento),
                                     dinheiroEdicao(p.acrescimo),
                                     dinheiroEdicao(p.desconto),
                                     dinheiroEdicao(p.saldo),
                                     dinheiroEdicao(p.amortizado),
                                     dinheiroEdicao(p.valor),
                                     p.numeroBoleto,
                                     p.pessoa ? QString::number(p.pessoa->codigo) : QString(),
                                     p.dsStatus,
                                     p.parcela};
        for (int c = 0; c < celulas.size(); ++c) SGConsulta->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // All instalments belong to one customer, so the first one's person gives the e-mail address.
    // On a refill this replaces an address typed by hand; an instalment without a person leaves
    // the field alone.
    if (!m_parcelas.isEmpty() && m_parcelas.first().pessoa) {
        const auto pessoa = TNEGPEssoa::getPessoa(m_parcelas.first().pessoa->codigo);
        edtEmail->setText(pessoa ? pessoa->dsEmailNFE : QString());
    }
}

// Takes today from the workstation's clock, with the due date one day on: on 31/12 the due date
// shows 01/01.
void TFormEmissaoBoleto::datasIniciais()
{
    const QDate hoje = RelogioEstacao::agora().date();
    DtDocumento->setDate(hoje);
    DtProcessamento->setDate(hoje);
    DtVencimento->setDate(hoje.addDays(1));
}

// Toggles the mark of the current row and carries the result to the sum, the flags, the counter
// and the due date.
void TFormEmissaoBoleto::SGConsultaDblClick()
{
    const int linha = SGConsulta->currentRow();
    // Leaves out the blank closing row, whose cells have no item to read.
    if (linha < 0 || linha >= m_parcelas.size()) return;
    TParcela& p = m_parcelas[linha];
    QTableWidgetItem* marca = SGConsulta->item(linha, kColunaMarca);
    Moeda valor;
    Moeda::tentaTexto(edtValor->text(), &valor);
    if (marca->text() == u"N") {
        marca->setText(QStringLiteral("S"));
        // From "0,00", marking balances of 100,00 and 50,00 gives 150,00; unmarking the first then
        // gives 50,00. It is the open balance that counts, not the instalment's full value.
        edtValor->setText(dinheiroEdicao(valor + p.saldo));
        // Each newly marked instalment overwrites the document and entry numbers, so with several
        // marked they are those of the last.
        edtNumDoc->setText(p.documento);
        EdtNumLancamento->setText(p.lancamento);
        p.selecionadaParaBoleto = true;
    } else {
        marca->setText(QStringLiteral("N"));
        if (edtValor->text() != u"0,00") {
            edtValor->setText(dinheiroEdicao(valor - p.saldo));
            p.selecionadaParaBoleto = false;
        }
    }
    // Rebuilds every flag from the marks, so the grid decides what is selected. It has to run
    // before the two calls below, which are given the list with its flags.
    for (int i = 0; i < m_parcelas.size(); ++i)
        m_parcelas[i].selecionadaParaBoleto = SGConsulta->item(i, kColunaMarca)->text() == u"S";
    Lblqtdnrdoc->setText(QStringLiteral("Selecionados--> ") +
                         QString::number(TNegParcela::GetTotalParcelasSelecionadas(m_parcelas)));
    // Runs at every double click, so a due date typed earlier is replaced.
    DtVencimento->setDate(TNegParcela::GetMaiorDataVencimento(m_parcelas));
}

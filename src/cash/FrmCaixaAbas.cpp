// The cash window's tabs: what it fills on the safe, supply and closing tabs,
// the permission of each tab and the buttons on each.
#include "cash/FrmCaixa.h"

#include "cash/FrmCaixaControles.h"
#include "core/Permissoes.h"
#include "core/FuncoesTexto.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>


// Builds the sheets of the cash window, puts five of them in the tab control in a fixed order, and
// decides what the user may do on each. The sheets must exist before their contents are built, and
// the tab signals stay blocked while the tabs are rearranged. From then on PgCtrolMdCadastroChange
// is the centre: it asks the tab's permission, lets the base window react, runs the query when its
// tab is entered, and ends in estadoBotoes, which sets the buttons. The navigation clicks pass to
// the base window only while the query tab is showing.
void TFrmCaixa::montaOutrasAbas()
{
    TBSheetCofre = new QWidget;
    TBSheetCofre->setObjectName(QStringLiteral("TBSheetCofre"));
    TBSheetLancamentosCofre = new QWidget;
    TBSheetLancamentosCofre->setObjectName(QStringLiteral("TBSheetLancamentosCofre"));
    TBSheetFechamento = new QWidget;
    TBSheetFechamento->setObjectName(QStringLiteral("TBSheetFechamento"));
    // Each call fills a sheet created just above; montaAbaFechamento, for one, parents its
    // controls to TBSheetFechamento.
    montaAbaSuprimentos();
    montaAbaLancamentosCofre();
    montaAbaFechamento();

    // the template's print tab has no place in this window
    const QSignalBlocker semTroca(PgCtrolMdCadastro);
    // Read the icon before the loop below: once the tabs are removed, index 0 no longer has one to
    // give.
    const QIcon iconeConsulta = PgCtrolMdCadastro->tabIcon(0);
    while (PgCtrolMdCadastro->count() > 0) PgCtrolMdCadastro->removeTab(0);
    // removeTab takes a page out without deleting it. That lets the query and data sheets be added
    // again below, while the print sheet, which gets no tab, has to be kept hidden.
    TBSheetMdCdRelatorio->hide();
    // The order of these calls is the order on screen. The rest of the code compares sheet
    // pointers and not indexes, so moving a tab does not disturb the permissions or the buttons.
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroConsulta, iconeConsulta, QStringLiteral("Consulta &Lançamentos"));
    PgCtrolMdCadastro->addTab(TBSheetCofre, QStringLiteral("Saldos do Cofre"));
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroDados, QStringLiteral("Realizar Suprimentos ou Sangrias"));
    PgCtrolMdCadastro->addTab(TBSheetLancamentosCofre, QStringLiteral("Lançamentos no Cofre"));
    PgCtrolMdCadastro->addTab(TBSheetFechamento, QStringLiteral("&Fechamento Diário"));
}

// Creates the controls first and then lays them out in one grid: row 0 chooses day and operator,
// rows 1 to 6 hold the two blocks of figures side by side, rows 7 to 10 hold what the operator
// handed over and the differences, and row 11 holds the buttons. The amounts live in these
// controls as text, and the closing code reads several of them back from there.
void TFrmCaixa::montaAbaFechamento()
{
    using namespace ControlesCaixa;
    QWidget* aba = TBSheetFechamento;
    auto* campos = new QFrame(aba);
    campos->setObjectName(QStringLiteral("pnlFechamento"));
    DtData1 = campoData("DtData1", campos);
    ComboBox1 = campoLista("ComboBox1", campos);
    Edit1 = campoValor("Edit1", campos);
    Edit4 = campoValor("Edit4", campos);
    Edit5 = campoValor("Edit5", campos);
    Edit6 = campoValor("Edit6", campos);
    Edit7 = campoValor("Edit7", campos);
    Edit8 = campoValor("Edit8", campos);
    Edit9 = campoValor("Edit9", campos);
    Edit10 = campoValor("Edit10", campos);
    Edit11 = campoValor("Edit11", campos);
    Edit12 = campoValor("Edit12", campos);
    Edit13 = campoValor("Edit13", campos);
    Edit14 = campoValor("Edit14", campos);
    Edit16 = campoValor("Edit16", campos);
    Edit17 = campoValor("Edit17", campos);
    LblLED = rotulo(QStringLiteral("0,00"), campos, "LblLED");
    LblLEC = rotulo(QStringLiteral("0,00"), campos, "LblLEC");
    LblLRD = rotulo(QStringLiteral("0,00"), campos, "LblLRD");
    LblLRC = rotulo(QStringLiteral("0,00"), campos, "LblLRC");
    Edit15 = campoTexto("Edit15", campos);
    // campoValor makes read-only fields. These two are the amounts the user types, so they are
    // opened again and given a key filter for values.
    for (QLineEdit* recebido : {Edit16, Edit17}) {
        recebido->setReadOnly(false);
        InstalaFiltroTecla(recebido, FiltroTecla::Valor);
    }
    Label63 = rotulo(QStringLiteral("0,00"), campos, "Label63");
    Label64 = rotulo(QStringLiteral("0,00"), campos, "Label64");
    LblDinheiro = rotulo(QStringLiteral("Diferença"), campos, "LblDinheiro");
    LblCheque = rotulo(QStringLiteral("Diferença"), campos, "LblCheque");
    Button1 = new QPushButton(QStringLiteral("Importar Lançamentos"), campos);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Visualiza a movimentação diaria"));
    BtnResumo = new QPushButton(QStringLiteral("Salvar Resumo"), campos);
    BtnResumo->setObjectName(QStringLiteral("BtnResumo"));
    // Stays off until HabilitaSalvarResumo finds an operator code and a received amount above
    // zero.
    BtnResumo->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("Atualizar Saldos no Cofre"), campos);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Atualiza saldo do cofre."));
    // Only an import of all operators turns this on; ZeraValores turns it off again.
    Button2->setEnabled(false);

    auto* g = new QGridLayout(campos);
    g->addWidget(rotulo(QStringLiteral("Data"), campos), 0, 0);
    g->addWidget(DtData1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Operador de caixa"), campos), 0, 2);
    g->addWidget(ComboBox1, 0, 3, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Código"), campos), 0, 5);
    g->addWidget(Edit15, 0, 6);
    // one side per column pair: money, then cheques
    const auto lado = [&](int coluna, const QString& titulo, const QStringList& linhas,
                          const QList<std::pair<QWidget*, QWidget*>>& valores) {
        g->addWidget(rotulo(titulo, campos), 1, coluna, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Dinheiro"), campos), 2, coluna + 1);
        g->addWidget(rotulo(QStringLiteral("Cheque"), campos), 2, coluna + 2);
        // The index runs over linhas but also reads valores, so both lists must have the same
        // length. With coluna 3 and i 3, the label goes to row 6, column 3, and its money and
        // cheque controls to columns 4 and 5.
        for (int i = 0; i < linhas.size(); ++i) {
            g->addWidget(rotulo(linhas[i], campos), 3 + i, coluna);
            g->addWidget(valores[i].first, 3 + i, coluna + 1);
            g->addWidget(valores[i].second, 3 + i, coluna + 2);
        }
    };
    // Each pair is money first, cheque second. In the sales row that makes Edit8 the money and
    // Edit7 the cheque, against their numbering; Button1Click fills them the same way round.
    lado(0, QStringLiteral("Lançamentos no ECF"),
         {QStringLiteral("(+) Abertura / Suprimento"), QStringLiteral("(-) Sangria"), QStringLiteral("(+) Vendas"),
          QStringLiteral("(=) Saldo a Transportar")},
         {{Edit1, Edit4}, {Edit5, Edit6}, {Edit8, Edit7}, {LblLED, LblLEC}});
    lado(3, QStringLiteral("Lançamentos na Retaguarda"),
         {QStringLiteral("(+) Abertura / Suprimento"), QStringLiteral("(-) Sangria"),
          QStringLiteral("(+) Recebimentos - Pagamentos"), QStringLiteral("(=) Saldo a Transportar")},
         {{Edit9, Edit12}, {Edit10, Edit13}, {Edit11, Edit14}, {LblLRD, LblLRC}});
    // The blocks above take four lines starting at row 3, so row 7 is the first free one. A fifth
    // line in either block would mean moving everything from here down.
    g->addWidget(rotulo(QStringLiteral("Valores recebidos do operador de caixa"), campos), 7, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Dinheiro"), campos), 8, 0);
    g->addWidget(Edit16, 8, 1);
    g->addWidget(rotulo(QStringLiteral("Cheque"), campos), 8, 2);
    g->addWidget(Edit17, 8, 3);
    // Row 9 gets the verdict in words and row 10 the size of the difference, each under its own
    // received amount.
    g->addWidget(LblDinheiro, 9, 1);
    g->addWidget(LblCheque, 9, 3);
    g->addWidget(Label63, 10, 1);
    g->addWidget(Label64, 10, 3);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {Button1, BtnResumo, Button2}) botoes->addWidget(b);
    botoes->addStretch();
    g->addLayout(botoes, 11, 0, 1, 7);

    auto* v = ControlesCaixa::colunaDaAba(aba);
    auto* titulo = rotulo(QStringLiteral("Resumo do Dia (Dinheiro e Cheque)"), aba, "LblTituloFechamento");
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    v->addWidget(titulo);
    v->addWidget(campos);
    v->addStretch();
    v->addWidget(ControlesCaixa::ajudaDaAba(
        {QStringLiteral("--> Utilize a opção para importar os lançamentos, do dia, de todos os usuários e atualizar "
                        "o caixa da empresa."),
         QStringLiteral("--> O botão 'Importa Lançamentos' serve para que você visualize a movimentação financeira, "
                        "'Dinheiro e Cheque' de todos os usuários do sistema no dia."),
         QStringLiteral("--> O botão 'Atualizar Saldos no Cofre' serve para que você grave a movimentação do dia no "
                        "cofre da empresa.  Atenção, antes de clicar neste botão você deverá clicar no botão "
                        "'Importa Lançamentos'.")},
        aba, "LblAjudaFechamento"));
}

// Gives the permission tag of a sheet. The query sheet gets an empty text, which
// PgCtrolMdCadastroChange takes as needing no check, so there is always a tab to fall back on.
QString TFrmCaixa::tagDaAba(QWidget* aba) const
{
    if (aba == TBSheetCofre) return QStringLiteral("833");
    if (aba == TBSheetMdCadastroDados) return QStringLiteral("834");
    if (aba == TBSheetLancamentosCofre) return QStringLiteral("835");
    if (aba == TBSheetFechamento) return QStringLiteral("836");
    return {};
}

bool TFrmCaixa::naAbaConsulta() const { return PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta; }

// Runs after the tab has already changed, so a refusal has to move the user back instead of
// stopping the move.
void TFrmCaixa::PgCtrolMdCadastroChange()
{
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    const QString tag = tagDaAba(aba);
    if (!tag.isEmpty() && VerificaPermissao(tag, QStringLiteral("V"), true) == u"N") {
        // back on the query tab without running it again
        const QSignalBlocker semTroca(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
        // With the signals blocked this handler is not entered again for the query tab, so its
        // buttons must be set here.
        estadoBotoes(TBSheetMdCadastroConsulta);
        return;
    }
    // The base handler goes first, so that the button states set below are the ones that remain.
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    // the summaries come with their reports; until then no tab enables them
    BtnMdResumo->setEnabled(false);
    BtnResumo2->setEnabled(false);
    // Entering the query tab reads the entries again. ConsultaLancamentos also zeroes the closing
    // tab's figures, so an import made there has to be repeated after a visit here.
    if (aba == TBSheetMdCadastroConsulta) ConsultaLancamentos();
    estadoBotoes(aba);
    // An entry tab opens at rest, with its fields disabled, and estadoBotoes leaves New as the way
    // to start an entry.
    if (ehAbaDeLancamento(aba)) {
        Status = {Tstatus::Padrao};
        DesabilitaCampos();
    }
}

// Sets each of these buttons outright from the sheet given, without looking at its earlier state,
// so it can be called at any time and repeated.
void TFrmCaixa::estadoBotoes(QWidget* aba)
{
    // the query's rows (and the safe's, once its tab lists them) are walked
    const bool navega = aba == TBSheetMdCadastroConsulta || aba == TBSheetCofre;
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo}) b->setEnabled(navega);
    // New opens a supply or a safe entry on their tabs; no tab enables the
    // others, nor Print, whose reports come later
    for (QPushButton* b : {BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir, BtnMdImprimir})
        b->setEnabled(false);
    BtnMdNovo->setEnabled(ehAbaDeLancamento(aba));
}

void TFrmCaixa::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    // The date is disabled for a restricted user, and a disabled field cannot take the focus.
    if (DtInicial->isEnabled()) DtInicial->setFocus();
}

void TFrmCaixa::FormActivate()
{
    if (naAbaConsulta() && DtInicial->isEnabled()) DtInicial->setFocus();
}

// Places the focus on each showing, once the base window has handled the event.
void TFrmCaixa::showEvent(QShowEvent* evento)
{
    TFrmMdCadastro::showEvent(evento);
    FormActivate();
}

void TFrmCaixa::BtnMdPrimeiroClick()
{
    // estadoBotoes also enables navigation on the safe's tab. This test, repeated in the three
    // methods below, keeps a click there from moving the query's current row.
    if (naAbaConsulta()) TFrmMdCadastro::BtnMdPrimeiroClick();
}

void TFrmCaixa::BtnMdAnteriorClick()
{
    if (naAbaConsulta()) TFrmMdCadastro::BtnMdAnteriorClick();
}

void TFrmCaixa::BtnMdProximoClick()
{
    if (naAbaConsulta()) TFrmMdCadastro::BtnMdProximoClick();
}

void TFrmCaixa::BtnMdUltimoClick()
{
    if (naAbaConsulta()) TFrmMdCadastro::BtnMdUltimoClick();
}

// Neither changes any data: each only asks its right and, refused, goes
// back to the idle buttons.
void TFrmCaixa::BtnMdAlterarClick()
{
    // The base click comes before the question, so a refusal must go through BtnMdCancelarClick to
    // undo the state it set.
    TFrmMdCadastro::BtnMdAlterarClick();
    if (VerificaPermissao(QStringLiteral("32"), QStringLiteral("A"), true) == u"N") BtnMdCancelarClick();
}

void TFrmCaixa::BtnMdExcluirClick()
{
    TFrmMdCadastro::BtnMdExcluirClick();
    if (VerificaPermissao(QStringLiteral("32"), QStringLiteral("E"), true) == u"N") BtnMdCancelarClick();
}

void TFrmCaixa::Help1Click()
{
    // Does nothing when no help opener has been set.
    if (abreAjuda) abreAjuda(52);
}

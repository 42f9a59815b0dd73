// The cash window's two entry tabs, "Realizar Suprimentos ou Sangrias" and
// "Lançamentos no Cofre": their controls, field rules and the opening and
// closing of their fields. The saves are in FrmCaixaSuprimentosGravacao.cpp.
#include "cash/FrmCaixa.h"

#include "cash/ConsultaCaixa.h"
#include "cash/FrmCaixaControles.h"
#include "core/CamposValor.h"
#include "core/FuncoesTexto.h"
#include "core/Permissoes.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// A required field: CamposObrigatoriosPreenchidos checks it.
template <class W>
W* campoObrigatorio(W* campo)
{
    // The mark is a dynamic property, and the same pointer comes back with its own type, so a
    // field can be created, marked and assigned in one expression.
    campo->setProperty("obrigatorio", true);
    return campo;
}

}  // namespace

// Creates the controls and their layout but connects nothing. ligaSinaisSuprimentos uses the
// pointers set here, so it has to run after this method and after montaAbaLancamentosCofre.
void TFrmCaixa::montaAbaSuprimentos()
{
    using namespace ControlesCaixa;
    QWidget* aba = TBSheetMdCadastroDados;
    pnlSuprimentos = new QFrame(aba);
    QFrame* campos = pnlSuprimentos;
    campos->setObjectName(QStringLiteral("pnlSuprimentos"));
    DtTransf = campoData("DtTransf", campos);
    // The position of each caption matters: salvaSuprimento casts the chosen index straight to
    // GravacaoSuprimentos::Opcao. Changing the order here without changing that enumeration would
    // store another kind of entry than the one the user marked.
    RgOpcoes = new GrupoOpcoes(QStringLiteral("Opções:"),
                               {QStringLiteral("Suprimento para Retaguarda (R$)"), QStringLiteral("Sangria Retaguarda (R$)"),
                                QStringLiteral("Sangria Retaguarda (Cheque)")},
                               campos, Qt::Vertical);
    RgOpcoes->setObjectName(QStringLiteral("RgOpcoes"));
    // the required fields in the order the check visits them
    CbxCaixa = campoObrigatorio(campoLista("CbxCaixa", campos));
    Edit2 = campoObrigatorio(campoTexto("Edit2", campos));
    // Holds the code that CbxCaixaChange looks up for the chosen operator, and salvaSuprimento
    // takes the operator from this text. It is read-only so that name and code cannot drift apart
    // by typing.
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(80);
    Edit3 = campoObrigatorio(campoTexto("Edit3", campos));
    // The field starts with a readable zero, not blank. salvaSuprimento refuses zero itself,
    // before it runs the required-field check.
    Edit3->setText(QStringLiteral("0,00"));
    Edit3->setAlignment(Qt::AlignRight);
    InstalaFiltroTecla(Edit3, FiltroTecla::Valor);
    // The period belongs to the two print buttons, not to the entry. camposDaAba leaves these
    // dates and buttons alone, so a list can be printed without pressing New first.
    DtInicio = campoData("DtInicio", campos);
    DtFim = campoData("DtFim", campos);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir Sangrias"), campos);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btn1 = new QPushButton(QStringLiteral("Imprimir Suprimentos"), campos);
    btn1->setObjectName(QStringLiteral("btn1"));

    auto* operador = new QHBoxLayout;
    operador->addWidget(CbxCaixa, 1);
    operador->addWidget(rotulo(QStringLiteral("Código"), campos));
    operador->addWidget(Edit2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtInicio);
    periodo->addWidget(rotulo(QStringLiteral("a"), campos));
    periodo->addWidget(DtFim);
    periodo->addWidget(BitBtn1);
    periodo->addWidget(btn1);
    periodo->addStretch();
    auto* f = new QFormLayout(campos);
    f->addRow(QStringLiteral("Data"), DtTransf);
    f->addRow(RgOpcoes);
    f->addRow(QStringLiteral("Operador de Caixa"), operador);
    f->addRow(QStringLiteral("Valor R$"), Edit3);
    f->addRow(rotulo(QStringLiteral("Selecione um período para impressão"), campos));
    f->addRow(periodo);

    auto* v = colunaDaAba(aba);
    // Position 0 puts the entry panel above whatever the column already holds, while the help text
    // is appended at its end.
    v->insertWidget(0, campos);
    v->addWidget(ajudaDaAba({QStringLiteral("--> No caso dos sistemas de emissão de Cupom Fiscal e TRUVO100, estes "
                                            "lançamentos devem ser preferencialmente, realizados pelo operador de "
                                            "caixa nos respectivos sistemas evitando duplicidade nos lançamentos.")},
                            aba, "LblAjudaSuprimentos"));
}

// Same arrangement as montaAbaSuprimentos: controls first, then layout, with the signals left to
// ligaSinaisSuprimentos. The amount is not marked as required here; salvaLancamentoCofre tests it
// separately.
void TFrmCaixa::montaAbaLancamentosCofre()
{
    using namespace ControlesCaixa;
    QWidget* aba = TBSheetLancamentosCofre;
    pnlLancamentosCofre = new QFrame(aba);
    QFrame* campos = pnlLancamentosCofre;
    campos->setObjectName(QStringLiteral("pnlLancamentosCofre"));
    DTData = campoData("DTData", campos);
    RGCredDeb = new GrupoOpcoes(QStringLiteral("Tipo"), {QStringLiteral("&Crédito"), QStringLiteral("&Débito")}, campos);
    RGCredDeb->setObjectName(QStringLiteral("RGCredDeb"));
    // Credit is index 0 and debit index 1. The save reads index 1 as debit and everything else as
    // credit, so the order of the captions must stay.
    RGCredDeb->setItemIndex(0);
    EdtHistorico = campoObrigatorio(campoTexto("EdtHistorico", campos));
    EdtHistorico->setMaxLength(30);
    MaiusculasAoDigitar(EdtHistorico);
    RgEspecie = new GrupoOpcoes(QStringLiteral("Espécie"), {QStringLiteral("Din&heiro"), QStringLiteral("Che&que")}, campos);
    RgEspecie->setObjectName(QStringLiteral("RgEspecie"));
    // Cash is index 0 and cheque index 1; the save compares with 1 to tell a cheque.
    RgEspecie->setItemIndex(0);
    EdtValor = campoTexto("EdtValor", campos);
    EdtValor->setText(QStringLiteral("0,00"));
    // Thirteen characters leave room for ten digits, the comma and two decimals, as in
    // "9999999999,99".
    EdtValor->setMaxLength(13);
    EdtValor->setAlignment(Qt::AlignRight);
    InstalaFiltroTecla(EdtValor, FiltroTecla::Valor);

    // Bank and account are optional: neither list is marked as required, and the save sends an
    // account only when bank control is on and one is chosen.
    GrbBanco = new QGroupBox(QStringLiteral("Banco"), campos);
    GrbBanco->setObjectName(QStringLiteral("GrbBanco"));
    CbnmBanco = campoLista("CbnmBanco", GrbBanco);
    CbnmBanco->setToolTip(QStringLiteral("Banco que esta despesa será debitada"));
    CbConta = campoLista("CbConta", GrbBanco);
    CbConta->setToolTip(QStringLiteral("Conta corrente que esta despesa será debitada"));
    EdtCdBanco = campoTexto("EdtCdBanco", GrbBanco);
    // Keeps the code of the chosen bank out of sight; it gets no row in the layout below.
    // CbnmBancoChange fills it and clears it together with the account list.
    EdtCdBanco->hide();
    auto* banco = new QFormLayout(GrbBanco);
    banco->addRow(QStringLiteral("Banco"), CbnmBanco);
    banco->addRow(QStringLiteral("Conta"), CbConta);

    auto* f = new QFormLayout(campos);
    f->addRow(QStringLiteral("Data"), DTData);
    f->addRow(RGCredDeb);
    f->addRow(QStringLiteral("Histórico"), EdtHistorico);
    f->addRow(RgEspecie);
    f->addRow(QStringLiteral("Valor R$"), EdtValor);
    f->addRow(GrbBanco);

    auto* v = colunaDaAba(aba);
    v->addWidget(campos);
    v->addStretch();
    v->addWidget(ajudaDaAba(
        {QStringLiteral("--> Utilize esta opção para ajustar o saldo do caixa seja em dinheiro ou cheque."),
         QStringLiteral("--> Por exemplo: Caso você retire algum valor no banco para pagamentos, haverá a "
                        "necessidade de um lançamento de crédito no caixa"),
         QStringLiteral("--> Outro exemplo seria a retirada de dinheiro ou cheque do caixa da empresa para depósito "
                        "em banco...")},
        aba, "LblAjudaLancamentosCofre"));
}

// Call once, after both tabs are built: a second call would connect every handler twice, and an
// earlier one would use controls that do not exist yet.
void TFrmCaixa::ligaSinaisSuprimentos()
{
    // currentIndexChanged also fires when code changes the index, not only when the user does.
    // That is why the methods that reset these lists block their signals first.
    connect(CbxCaixa, &QComboBox::currentIndexChanged, this, &TFrmCaixa::CbxCaixaChange);
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, &TFrmCaixa::CbnmBancoChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCaixa::BitBtn1Click);
    connect(btn1, &QPushButton::clicked, this, &TFrmCaixa::btn1Click);
    // Leaving an amount field is noticed through eventFilter, which calls Edit3Exit or
    // EdtValorExit.
    for (QLineEdit* valor : {Edit3, EdtValor}) valor->installEventFilter(this);
    // Both tabs start closed; BtnMdNovoClick opens the fields of the current one.
    for (QWidget* aba : {TBSheetMdCadastroDados, TBSheetLancamentosCofre}) camposDaAba(aba, false);
}

bool TFrmCaixa::ehAbaDeLancamento(QWidget* aba) const
{
    return aba == TBSheetMdCadastroDados || aba == TBSheetLancamentosCofre;
}

// Opens or closes the entry fields of one tab; for a page that is neither of the two it does
// nothing. Edit2 is not in the list because it stays read-only in either state.
void TFrmCaixa::camposDaAba(QWidget* aba, bool habilitados)
{
    if (aba == TBSheetMdCadastroDados) {
        for (QWidget* w : std::initializer_list<QWidget*>{DtTransf, RgOpcoes, CbxCaixa, Edit3})
            w->setEnabled(habilitados);
        // Read-only follows the enabled state, and eventFilter tests both before it applies the
        // exit rule.
        Edit3->setReadOnly(!habilitados);
    } else if (aba == TBSheetLancamentosCofre) {
        for (QWidget* w : std::initializer_list<QWidget*>{RGCredDeb, RgEspecie, EdtHistorico, EdtValor, DTData,
                                                          CbnmBanco, CbConta})
            w->setEnabled(habilitados);
    }
}

// Opens the current tab for a new entry. The fields are enabled before setFocus, since a disabled
// widget cannot take the focus.
void TFrmCaixa::HabilitaCampos()
{
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    if (!ehAbaDeLancamento(aba)) return;
    camposDaAba(aba, true);
    if (aba == TBSheetMdCadastroDados) {
        RgOpcoes->setFocus();
    } else {
        EdtValor->setText(QStringLiteral("0,00"));
        {
            // With the signal blocked CbnmBancoChange does not run, so the account list and the
            // bank code are cleared by hand below. Without that, accounts of the previous bank
            // would remain beside an empty bank.
            const QSignalBlocker semEvento(CbnmBanco);
            CbnmBanco->setCurrentIndex(-1);
        }
        CbConta->clear();
        EdtCdBanco->clear();
        RGCredDeb->setFocus();
    }
    // While an entry is open only Save and Cancel stay available among these buttons, so the user
    // cannot start another entry or move to another record halfway.
    for (QPushButton* b : {BtnMdSalvar, BtnMdCancelar}) b->setEnabled(true);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdImprimir, BtnMdPrimeiro, BtnMdAnterior,
                           BtnMdProximo, BtnMdUltimo})
        b->setEnabled(false);
}

// Empties the current tab and then closes it. The supply tab loses its marked option, so the next
// entry needs a new choice, whereas the safe tab keeps its type and kind: neither this method nor
// HabilitaCampos resets them. The dates are kept as well.
void TFrmCaixa::DesabilitaCampos()
{
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    if (aba == TBSheetMdCadastroDados) {
        RgOpcoes->setItemIndex(-1);
        Edit3->setText(QStringLiteral("0,00"));
        {
            // Blocked for the same reason as the bank list: the reset should not start
            // CbxCaixaChange, and Edit2 is cleared directly afterwards.
            const QSignalBlocker semEvento(CbxCaixa);
            CbxCaixa->setCurrentIndex(-1);
        }
        Edit2->clear();
    } else if (aba == TBSheetLancamentosCofre) {
        EdtHistorico->clear();
        EdtValor->setText(QStringLiteral("0,00"));
        {
            const QSignalBlocker semEvento(CbnmBanco);
            CbnmBanco->setCurrentIndex(-1);
        }
        CbConta->clear();
        EdtCdBanco->clear();
    }
    camposDaAba(aba, false);
}

// The permission is asked before the base class changes any state, so a refusal leaves the window
// as it was. The fields open last, which lets HabilitaCampos have the final word on the buttons.
void TFrmCaixa::BtnMdNovoClick()
{
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    if (!ehAbaDeLancamento(aba)) return;
    if (VerificaPermissao(tagDaAba(aba), QStringLiteral("N"), true) == u"N") return;
    TFrmMdCadastro::BtnMdNovoClick();
    HabilitaCampos();
}

// Besides serving the Cancel button, this closes an entry after a save, whether it succeeded or
// failed in the database. The base class runs first so that the button states set below override
// its own.
void TFrmCaixa::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    QWidget* aba = PgCtrolMdCadastro->currentWidget();
    if (!ehAbaDeLancamento(aba)) return;
    DesabilitaCampos();
    // Print waits for its report on these tabs: the cancelled state leaves New alone
    for (QPushButton* b : {BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar, BtnMdImprimir, BtnMdPrimeiro,
                           BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        b->setEnabled(false);
    BtnMdNovo->setEnabled(true);
}

void TFrmCaixa::CbxCaixaChange()
{
    // Cleared before the lookup, so that a failed query or an unknown name never leaves the
    // previous operator's code beside the new name.
    Edit2->clear();
    if (CbxCaixa->currentIndex() < 0) return;
    try {
        const int codigo = ConsultaCaixa::codigoDoUsuario(conexao(), CbxCaixa->currentText());
        // A code of zero or less counts as not found and the field stays empty.
        if (codigo > 0) Edit2->setText(QString::number(codigo));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

// When the rule of the field turns the value down, the method stops there. Otherwise an amount
// above zero sends the focus to Save, while "0,00" leaves it where the user went.
void TFrmCaixa::Edit3Exit()
{
    if (!SaiCampoValor(Edit3, RegraSaidaValor::Suprimento)) return;
    Moeda valor;
    if (Moeda::tentaTexto(Edit3->text(), &valor) && valor > Moeda() && BtnMdSalvar->isEnabled())
        BtnMdSalvar->setFocus(Qt::OtherFocusReason);
}

void TFrmCaixa::EdtValorExit() { SaiCampoValor(EdtValor, RegraSaidaValor::Cofre); }

// Both dependent fields are emptied before anything is looked up, so index -1 or a failed query
// leaves no account of another bank to be saved.
void TFrmCaixa::CbnmBancoChange()
{
    CbConta->clear();
    EdtCdBanco->clear();
    if (CbnmBanco->currentIndex() < 0) return;
    try {
        const int banco = ConsultaCaixa::codigoDoBanco(conexao(), CbnmBanco->currentText());
        EdtCdBanco->setText(QString::number(banco));
        CbConta->addItems(ConsultaCaixa::contasDoBanco(conexao(), banco));
        // Adding items to an empty list can make the first one current. Going back to -1 means an
        // account is stored only if the user picks it.
        CbConta->setCurrentIndex(-1);
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), this);
    }
}

bool TFrmCaixa::eventFilter(QObject* alvo, QEvent* evento)
{
    // The flag stops re-entry: a message box opened by the rule causes focus changes of its own,
    // which would otherwise run the rule again inside itself.
    if (evento->type() == QEvent::FocusOut && !m_saindoDoValor &&
        (alvo == Edit3 || alvo == EdtValor || alvo == Edit16 || alvo == Edit17)) {
        // The cast holds because the target has just been compared with the four amount fields.
        auto* campo = static_cast<QLineEdit*>(alvo);
        // a box of the rule takes the focus too: that is no second exit
        const bool janelaTrocada = static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason;
        // Switching to another window is not leaving the field, and a disabled, read-only or
        // hidden field has nothing to check. The focus can also leave because camposDaAba has just
        // disabled the field, and then no rule runs.
        if (!janelaTrocada && campo->isEnabled() && !campo->isReadOnly() && campo->isVisible()) {
            m_saindoDoValor = true;
            if (campo == Edit3)
                Edit3Exit();
            else if (campo == EdtValor)
                EdtValorExit();
            else if (campo == Edit16)
                Edit16Exit();
            else
                Edit17Exit();
            m_saindoDoValor = false;
        }
    }
    // The event goes on to the base class in every case, so the line edit still handles its own
    // loss of focus unless the base filters it.
    return TFrmMdCadastro::eventFilter(alvo, evento);
}

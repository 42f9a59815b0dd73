// The order window's modes: delivery, table and counter; new order or
// alteration; and the clearing of the window between orders.
#include "orders/FrmPedidos.h"

#include "core/ConfiguracaoSnapshot.h"
#include "core/Permissoes.h"
#include "core/RotinasTela.h"
#include "domain/FrmBuscaBase.h"
#include "orders/RotinasPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Switches the order window between delivery, table and counter, and between a new order and an
// alteration, by enabling, colouring and clearing its fields. A change of mode goes through
// RgOpcaoClick, which settles the order on screen, clears the window and hands over to AtivaModo,
// which in turn runs RbNovoClick. The order number field doubles as state: while it holds text,
// RbNovoClick asks CancelaPedidoComEstorno before starting again, so a caller that has already
// dealt with the order clears the field first. ponteiroOpcaoBefore keeps the last activated mode,
// so a refused change can be undone.
bool empresaModos(const char* nome) { return gFlagEmpresa.texto().toUpper() == QLatin1String(nome); }

// Only an answer of S opens the fee for editing; any other answer keeps it locked.
bool podeEditarTaxaEntrega()
{
    return VerificaPermissao(QStringLiteral("851"), QStringLiteral("V"), false) == u"S";
}

}  // namespace

// Pads with zeros to six digits: 42 becomes 000042. A longer number is not cut, so 1234567 stays
// whole.
QString TFrmPedidos::numeroPedidoNaTela(int numero) { return QString::number(numero).rightJustified(6, u'0'); }

// Changes the background alone, not whether the field accepts input; a locked field takes the
// tooltip background of its own palette.
void TFrmPedidos::corCampo(QWidget* campo, bool editavel)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : p.color(QPalette::ToolTipBase));
    campo->setPalette(p);
}

void TFrmPedidos::ativaCampo(QWidget* campo, bool ativo)
{
    campo->setEnabled(ativo);
    corCampo(campo, ativo);
}

void TFrmPedidos::AtivaCamposDelivery()
{
    for (QWidget* w : {static_cast<QWidget*>(EdtTelefone), static_cast<QWidget*>(EdtCep),
                       static_cast<QWidget*>(EdtNome), static_cast<QWidget*>(EdtCPFDelivery),
                       static_cast<QWidget*>(DtEntrega), static_cast<QWidget*>(EdtHora),
                       static_cast<QWidget*>(EdtEndereco), static_cast<QWidget*>(EdtReferencia),
                       static_cast<QWidget*>(EdtNumero), static_cast<QWidget*>(CbxBairro),
                       static_cast<QWidget*>(CbxUsuario), static_cast<QWidget*>(CbxEnderecoEntrega),
                       static_cast<QWidget*>(CbxBalcao), static_cast<QWidget*>(CbxEntregaFutura)})
        ativaCampo(w, true);
    // Enabling does not undo the read-only flag that DesativaCamposDelivery sets on these two
    // edits, so it is lifted separately.
    EdtEndereco->setReadOnly(false);
    EdtReferencia->setReadOnly(false);
    // The fee depends on the user's permission, not on the mode, so it stays out of the loop that
    // opens the other fields.
    ativaCampo(EdtVlEntrega, podeEditarTaxaEntrega());
}

void TFrmPedidos::DesativaCamposDelivery()
{
    for (QWidget* w : {static_cast<QWidget*>(EdtTelefone), static_cast<QWidget*>(EdtCep),
                       static_cast<QWidget*>(EdtNome), static_cast<QWidget*>(EdtCPFDelivery),
                       static_cast<QWidget*>(DtEntrega), static_cast<QWidget*>(EdtHora),
                       static_cast<QWidget*>(EdtNumero), static_cast<QWidget*>(CbxUsuario),
                       static_cast<QWidget*>(CbxEnderecoEntrega), static_cast<QWidget*>(CbxBalcao),
                       static_cast<QWidget*>(CbxEntregaFutura)})
        ativaCampo(w, false);
    // Read-only instead of disabled: the address text can still be selected and scrolled, while
    // the colour shows it as locked.
    for (QLineEdit* e : {EdtEndereco, EdtReferencia}) {
        e->setReadOnly(true);
        corCampo(e, false);
    }
}

void TFrmPedidos::AtivaCamposBalcao()
{
    for (QWidget* w : {EdtTelefoneBalcao, EdtCdClienteBalcao, EdtNomeSolicitante, EdtCPFCNPJ}) ativaCampo(w, true);
}

void TFrmPedidos::DesativaCamposBalcao()
{
    for (QWidget* w : {EdtTelefoneBalcao, EdtCdClienteBalcao, EdtNomeSolicitante, EdtCPFCNPJ}) ativaCampo(w, false);
}

// Shows the given button and hides the other two in one pass, so the view buttons never pile up
// when the mode changes.
void TFrmPedidos::escondeMostraOpcaoVer(QPushButton* mostrado)
{
    for (QPushButton* b : {BtnVerEntregas, BtnVerMesas, btnVerBalcao}) b->setVisible(b == mostrado);
}

// Expects the previous order to be settled and the window already cleared, as RgOpcaoClick does;
// it runs RbNovoClick, which would otherwise ask about the order number still on screen.
void TFrmPedidos::AtivaModo(int opcao)
{
    // Stored before the radio group moves, so that a run of RgOpcaoClick at that moment finds both
    // values equal and returns.
    ponteiroOpcaoBefore = opcao;
    RgOpcao->setItemIndex(opcao);
    switch (opcao) {
    case OpcaoMesa:
        EdtCdMesa->clear();
        CbxMesa->setCurrentIndex(-1);
        CbxMesa->clearEditText();
        LblStatus->hide();
        break;
    case OpcaoBalcao:
        AtivaCamposBalcao();
        break;
    default:
        AtivaCamposDelivery();
        break;
    }
    GBDadosCliente->setEnabled(opcao == OpcaoDelivery);
    GBDadosBalcao->setEnabled(opcao == OpcaoBalcao);
    GBMesa->setEnabled(opcao == OpcaoMesa);
    PnlCabecalho->setCurrentWidget(opcao == OpcaoMesa ? static_cast<QWidget*>(GBMesa)
                                   : opcao == OpcaoBalcao ? static_cast<QWidget*>(GBDadosBalcao)
                                                          : static_cast<QWidget*>(GBDadosCliente));
    GBDados->setEnabled(opcao != OpcaoMesa);
    // In table mode the choice between new and alteration is not the attendant's: loading the
    // table's order checks the right button.
    RbNovo->setEnabled(opcao != OpcaoMesa);
    RbAlterar->setEnabled(opcao != OpcaoMesa);

    RbNovo->setChecked(true);
    // Called explicitly because setChecked does not emit Qt's clicked signal.
    RbNovoClick();

    // Has to follow RbNovoClick, which has just written a preview number. Table and counter start
    // with the field empty, so a later RbNovoClick has no number to ask about.
    if (opcao != OpcaoDelivery) {
        EdtLancamento->clear();
        ativaCampo(EdtVlEntrega, false);
    }
    habilita(btnFecharMesa, opcao == OpcaoMesa);
    switch (opcao) {
    case OpcaoMesa:
        escondeMostraOpcaoVer(BtnVerMesas);
        habilita(BtnVerMesas, true);
        EdtCdMesa->setFocus();
        break;
    case OpcaoBalcao:
        escondeMostraOpcaoVer(btnVerBalcao);
        habilita(btnVerBalcao, true);
        habilita(BtnVerMesas, false);
        EdtTelefoneBalcao->setFocus();
        break;
    // No focus is set here: for delivery RbNovoClick has already put it on the telephone.
    default:
        escondeMostraOpcaoVer(BtnVerEntregas);
        habilita(BtnVerEntregas, true);
        break;
    }
    fechaJanelasLaterais(opcao);
}

void TFrmPedidos::RgOpcaoClick()
{
    const int opcao = RgOpcao->itemIndex();
    // Choosing the mode already active must not start the cancelling of the order on screen.
    if (opcao == ponteiroOpcaoBefore) return;
    // The radio group has already moved when this runs. If the attendant going from delivery to
    // table refuses to discard the order, the group is set back to delivery and nothing is
    // cleared.
    if (!CancelaPedidoComEstorno()) {
        RgOpcao->setItemIndex(ponteiroOpcaoBefore);
        return;
    }
    // Clearing first empties the order number, so the RbNovoClick inside AtivaModo does not ask
    // for a second confirmation.
    LimparTela();
    LimparVariaveis();
    AtivaModo(opcao);
}

void TFrmPedidos::RbNovoClick()
{
    // An empty number means there is nothing to settle. A refusal puts the window back on
    // alteration and leaves its fields as they were.
    if (!EdtLancamento->text().trimmed().isEmpty() && !CancelaPedidoComEstorno()) {
        RbAlterar->setChecked(true);
        return;
    }
    const bool novo = RbNovo->isChecked();
    // The screen is cleared before the new number is shown: the number is
    // the preview of the order about to be entered.
    const auto numeros = [this] {
        EdtLancamento->setText(numeroPedidoNaTela(ProximoNumeroPedido(false)));
        ativaCampo(EdtLancamento, false);
        EdtLancamentoDia->setText(QString::number(ProximoNumeroDia()));
    };
    switch (RgOpcao->itemIndex()) {
    case OpcaoDelivery:
        if (novo) {
            AtivaCamposDelivery();
            PnlCabecalho->setCurrentWidget(GBDadosCliente);
            GBDadosCliente->setEnabled(true);
            LimparTela();
            numeros();
            for (QWidget* w : {EdtTelefone, EdtCep, EdtNome}) ativaCampo(w, true);
            habilita(SBtnTelefone, false);
            EdtTelefone->setFocus();
        } else {
            DesativaCamposDelivery();
            // In an alteration the number becomes an input: it identifies the order to alter,
            // whereas for a new order it is a locked preview.
            ativaCampo(EdtLancamento, true);
            for (QWidget* w : {EdtTelefone, EdtCep, EdtNome}) corCampo(w, false);
        }
        break;
    case OpcaoBalcao:
        if (novo) {
            AtivaCamposBalcao();
            PnlCabecalho->setCurrentWidget(GBDadosBalcao);
            GBDadosBalcao->setEnabled(true);
            LimparTela();
            numeros();
            EdtTelefoneBalcao->setFocus();
        } else {
            DesativaCamposBalcao();
        }
        break;
    // Table mode needs just the preview here; its customer, lines and totals come from the load
    // that the table code starts.
    default:
        EdtLancamento->setText(numeroPedidoNaTela(ProximoNumeroPedido(false)));
        ativaCampo(EdtLancamento, false);
        break;
    }
}

void TFrmPedidos::RbAlterarClick()
{
    // Only an answer of N refuses. The order is then offered for cancelling and the window returns
    // to a new order.
    if (VerificaPermissao(QStringLiteral("802"), QStringLiteral("A"), true) == u"N") {
        BtnCancelarClick();
        RbNovo->setChecked(true);
        RbNovoClick();
        return;
    }
    // Reached when the handler runs with the alteration button off: the customer fields are opened
    // again and both numbers go back to previews.
    if (!RbAlterar->isChecked()) {
        AtivaCamposDelivery();
        AtivaCamposBalcao();
        EdtLancamento->setText(numeroPedidoNaTela(ProximoNumeroPedido(false)));
        EdtLancamentoDia->setText(QString::number(ProximoNumeroDia()));
        for (QWidget* w : {EdtTelefone, EdtCep, EdtNome}) corCampo(w, true);
        return;
    }
    // For one company flag the customer fields stay open during an alteration; otherwise they are
    // locked.
    if (empresaModos("QUILMARETO")) {
        AtivaCamposDelivery();
        AtivaCamposBalcao();
    } else {
        DesativaCamposDelivery();
        DesativaCamposBalcao();
    }
    if (RgOpcao->itemIndex() == OpcaoDelivery) {
        ativaCampo(EdtLancamento, true);
        habilita(SBtnTelefone, false);
    }
    // Must come after the locking above, which includes these three fields; placed earlier, it
    // would have no effect.
    if (empresaModos("MIRTALE") || empresaModos("VELMORIS"))
        for (QWidget* w : {static_cast<QWidget*>(DtEntrega), static_cast<QWidget*>(CbxBalcao),
                           static_cast<QWidget*>(EdtHora)})
            ativaCampo(w, true);
}

void TFrmPedidos::HabilitaCamposMesa(bool habilitar)
{
    for (QLineEdit* e : {EdtNrComanda, EdtCdMesa}) {
        e->setEnabled(habilitar);
        corCampo(e, habilitar);
    }
    EdtNrComanda->setReadOnly(!habilitar);
}

void TFrmPedidos::MostraMesaOcupada()
{
    LblStatus->setText(QStringLiteral("Ocupada"));
    LblStatus->setStyleSheet(QStringLiteral("color: red;"));
    LblStatus->show();
    for (QLabel* l : {Lbl1, LblAbertura, Lbl2, LbltempoSemConsumo}) l->show();
}

// Hides the opening and idle time labels that MostraMesaOcupada shows. The two methods must name
// the same four labels, or a free table would keep a label from the occupied one before it.
void TFrmPedidos::MostraMesaLivre()
{
    LblStatus->setText(QStringLiteral("Livre"));
    LblStatus->setStyleSheet(QStringLiteral("color: green;"));
    LblStatus->show();
    for (QLabel* l : {Lbl1, LblAbertura, Lbl2, LbltempoSemConsumo}) l->hide();
}

// Resets the item being entered and the per-order state, but not the grid, the customer or the
// order number. That is why the table load can call it just before writing the loaded order.
void TFrmPedidos::LimparVariaveis()
{
    EdtCodigo->clear();
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->clearEditText();
    EdtQtd->setText(QStringLiteral("1"));
    EdtPreco->setText(QStringLiteral("0,00"));
    LblTipoItem->clear();
    cdProdutoPai = cdIteLctoSalvo = linhaAcompanhamentoExcluido = sequenciaItemPai = linhaAcompanhamento = 0;
    totalDigitado = descontoDigitado = deletouServico = carregandoUltimoPedido = false;
    descontoAnterior.clear();
    descontoRealAnterior = taxaEntregaAnterior = taxaEntregaDigitada = Moeda();
    produtosExcluidos.clear();
    orcamentoAtual.reset();
    CbxHoraEntregaBalcao->setCurrentIndex(-1);
    CbxHoraEntrega->setCurrentIndex(-1);
    saborObservacao.clear();
}

// Empties the whole window, order number included; a caller that still needs the number must read
// it first.
void TFrmPedidos::LimparTela()
{
    HabilitaCamposMesa(true);
    for (QLineEdit* e : {EdtTelefone, EdtNome, EdtCep, EdtCdPessoa, EdtCdTelefone, EdtCdBairro, EdtCdMunicipio,
                         EdtEndereco, EdtNumero, EdtReferencia, EdtCPFDelivery, EdtTelefoneBalcao,
                         EdtCdClienteBalcao, EdtNomeSolicitante, EdtCPFCNPJ, EdtCdCliente})
        e->clear();
    CbxBairro->setCurrentIndex(-1);
    EdtNomeCliente->setCurrentIndex(-1);
    EdtNomeCliente->clearEditText();
    enderecoCliente.reset();
    clienteMesa.reset();
    clienteBaixa.reset();

    EdtCodigo->clear();
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->clearEditText();
    EdtQtd->setText(QStringLiteral("1"));
    EdtPreco->setText(QStringLiteral("0,00"));
    LblTipoItem->clear();
    LimpaGrid(SgDados);

    for (QLineEdit* e : {EdtDescontoReal, EdtTrocoPara, EdtVlItens, EdtBruto, EdtTotal, EdtVlEntrega, EdtDesconto,
                         EdtTxServico})
        e->setText(QStringLiteral("0,00"));
    // Clearing a filled table code fires EdtCdMesaChange, which in table mode calls this method
    // again. The nested call finds the code empty, Qt emits no further change, and the recursion
    // ends at one level.
    for (QLineEdit* e : {EdtLancamento, EdtObs, EdtCdMesa, EdtNrComanda, EdtCdGarcom}) e->clear();
    CbxMesa->setCurrentIndex(-1);
    CbxMesa->clearEditText();
    CbxGarcom->setCurrentIndex(-1);
    CbxGarcom->clearEditText();
    CbxTodos->setChecked(false);
    CLBPedidos->clear();
    DtEntrega->setDate(hoje());
    EdtHora->setText(QStringLiteral("00:00"));
    for (QCheckBox* c : {CbxEnderecoEntrega, CbxEntregaFutura}) {
        c->setChecked(false);
        c->setEnabled(true);
    }
    lblFuncionario->clear();
    CbxUsuario->setCurrentIndex(-1);
    CbxUsuario->clearEditText();
    CbxBalcao->setChecked(false);
    CbxQuitado->setChecked(false);
    CbxFormaPgto->setCurrentIndex(0);
    lancamentoBaixa.clear();
    // Runs after the grid is emptied and the amounts are reset, so the totals are worked out for
    // an order without lines.
    CalculaTotais();
    // Comes after the general clearing, which would wipe the customer code written here. The exit
    // handler is called by hand because setting the text does not leave the field.
    if (empresaModos("VELMORIS")) {
        ativaCampo(EdtCdCliente, false);
        EdtCdCliente->setText(QString::number(ClienteConsumidorPadrao()));
        EdtCdClienteExit();
    }
}

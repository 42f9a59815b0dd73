/*
 * Runs the payment window: its menu and buttons lead to slots that open one dialog per kind of
 * payment, and each dialog writes straight into the current sale's TPagamentoComposto. The slots
 * fetch that payment again through gPagamentoComposto() and give up when it is null. After a
 * dialog or a removal they refresh totals, grids and the Confirm button from the payment, since
 * the window holds no amounts. The button fields must exist before montaMenu connects them. A card
 * amount blocks both Cancel and closing until the card is removed.
 */
#include "payment/FrmPagamento.h"

#include "core/EstadoLogin.h"
#include "core/Permissoes.h"
#include "payment/ControlesPagamento.h"
#include "core/ConfiguracaoSnapshot.h"
#include "payment/FrmAlteraVencCartao.h"
#include "payment/FrmCancelamentoVenda.h"
#include "payment/FrmPagamentoCartao.h"
#include "payment/FrmPagamentoDinheiro.h"
#include "payment/FrmPagamentoTransferencia.h"
#include "payment/PagamentoAtual.h"
#include "platform/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

using namespace ControlesPagamento;

namespace {

// A payment dialog made and preset for one showing. A failure while it is
// made or preset frees it and tells nothing: the payment stays as it was.
template <class Dialogo, class Prepara>
std::unique_ptr<Dialogo> preparaDialogo(QWidget* pai, TPagamentoComposto& pagamento, Prepara prepara)
{
    // The pointer already owns the dialog when prepara runs, so unwinding deletes it. Exceptions
    // not derived from std::exception pass through to the caller, and a caught one comes back as
    // null, which the slots test before showing anything.
    try {
        // The dialog also has pai as its Qt parent. Deleting it through the pointer takes it off
        // the parent's list, so it is not deleted twice.
        auto d = std::make_unique<Dialogo>(pai, pagamento);
        prepara(*d);
        return d;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// Menu items reach the slots in two ways. Those connected to a button's click() do nothing while
// that button is disabled; those connected straight to a slot run regardless, so the slot or the
// lambda must do its own checking.
void TfrmPagamento::montaMenu()
{
    ppmPagamentos = new QMenu(this);
    ppmPagamentos->setObjectName(QStringLiteral("ppmPagamentos"));
    auto item = [this](const char* nome, const char* texto, const QKeySequence& atalho) {
        QAction* a = itemMenu(this, ppmPagamentos, QString::fromUtf8(texto), atalho);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    // btnConfirmarClick does not compare the amounts, so F2 has to respect the button's state
    // here; otherwise it could confirm a sale not yet fully paid.
    connect(item("miConfirmar", "Confirmar", Qt::Key_F2), &QAction::triggered, this, [this] {
        if (btnConfirmar->isEnabled()) btnConfirmarClick();
    });
    connect(item("miDescontoPorcentagem", "Desconto em %", Qt::Key_F3), &QAction::triggered, this,
            &TfrmPagamento::descontoIndisponivel);
    connect(item("miDescontoValor", "Desconto em Valor (alterar o total)", Qt::CTRL | Qt::Key_F3),
            &QAction::triggered, this, &TfrmPagamento::descontoIndisponivel);
    connect(item("miCancelar", "Cancelar", Qt::Key_F4), &QAction::triggered, this, &TfrmPagamento::btnCancelarClick);
    connect(item("miDinheiro", "Pagar com Dinheiro", Qt::Key_F5), &QAction::triggered, btnDinheiro,
            &QAbstractButton::click);
    connect(item("miCartao", "Pagar com Cartão", Qt::Key_F6), &QAction::triggered, btnCartao,
            &QAbstractButton::click);
    // the store-instalment, cheque and credit dialogs are not part of the program yet
    for (QAction* a : {item("miCrediario", "Pagamento com Crediário", Qt::Key_F7),
                       item("miCheque", "Pagar com Cheque", Qt::Key_F8),
                       item("miCredito", "Pagar com Crédito", Qt::Key_F9)})
        a->setEnabled(false);
    connect(item("miTransferencia", "Pagar com Transferência Bancaria", Qt::Key_F10), &QAction::triggered,
            btnDeposito, &QAbstractButton::click);
    QAction* rapida = item("miFinalizacaoRapida", "Finalização rápida em dinheiro", Qt::CTRL | Qt::Key_F11);
    rapida->setToolTip(QStringLiteral("Finaliza a venda em dinheiro, e sem troco"));
    connect(rapida, &QAction::triggered, this, &TfrmPagamento::FinalizacaoRapidaClick);
    // Stays enabled whatever the window shows: the slot itself returns when the card tab is not in
    // front or no card row is selected.
    connect(item("miConsultarParcelas", "Consultar parcela(s) cartão(ões)", QKeySequence()), &QAction::triggered,
            this, &TfrmPagamento::ConsultarParcelasCartaoClick);
    // has no action of its own: shown, never enabled
    item("miOutrosProcedimentos", "Outros procedimentos...", QKeySequence())->setEnabled(false);
    ligaMenuContexto(this, ppmPagamentos);

    connect(btnDinheiro, &QAbstractButton::clicked, this, &TfrmPagamento::btnDinheiroClick);
    connect(btnCartao, &QAbstractButton::clicked, this, &TfrmPagamento::btnCartaoClick);
    connect(btnDeposito, &QAbstractButton::clicked, this, &TfrmPagamento::btnDepositoClick);
    connect(btnConfirmar, &QAbstractButton::clicked, this, &TfrmPagamento::btnConfirmarClick);
    connect(btnCancelar, &QAbstractButton::clicked, this, &TfrmPagamento::btnCancelarClick);
}

// Serves both discount items, F3 and Ctrl+F3, and leaves the payment untouched.
void TfrmPagamento::descontoIndisponivel()
{
    Mensagem::atencao(QStringLiteral("Rotina não disponível, o acréscimo e desconto é dado na tela anterior."), this);
}

// Cash is one amount rather than a list, so reopening the dialog shows the stored value and the
// sum received for editing. Only when no cash was entered yet does it offer what is left to pay.
void TfrmPagamento::btnDinheiroClick()
{
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    auto dialogo = preparaDialogo<TfrmPagamentoDinheiro>(this, *p, [p](TfrmPagamentoDinheiro& d) {
        if (!p->dinheiro.valor.zero()) {
            d.edtValor->setText(textoValor(p->dinheiro.valor));
            d.edtRecebido->setText(textoValor(p->dinheiro.recebido));
        } else {
            d.edtValor->setText(textoValor(p->valorRestante()));
        }
    });
    if (!dialogo) return;
    // The result is not looked at: the dialog worked on the payment itself, so refreshing from the
    // payment is right whether it was accepted or cancelled.
    Dialogos::executa(dialogo.get());
    dialogo.reset();
    atualizaTotais();
    tratarBotoes();
    // When the cash completes the total, the focus moves to Confirm so that the sale can be
    // finished from the keyboard.
    if (btnConfirmar->isEnabled()) btnConfirmar->setFocus(Qt::OtherFocusReason);
}

void TfrmPagamento::btnDepositoClick()
{
    bool temPermissao = false;
    // The flag starts as false, so access is refused unless the query grants it.
    ConsultaPermissao(QStringLiteral("852"), QStringLiteral("V"), temPermissao);
    if (!temPermissao) {
        // Without the permission a password window may still release the operation. A
        // gFlagLiberacao of 0 means released; other values end the slot before the payment is
        // touched.
        subirTelaSenhaParaLibercao(7);
        if (gFlagLiberacao != 0) return;
    }
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    // transfers add up: the dialog always offers what is left
    auto dialogo = preparaDialogo<TfrmPagamentoTransferencia>(
        this, *p, [p](TfrmPagamentoTransferencia& d) { d.edtValor->setText(textoValor(p->valorRestante())); });
    if (!dialogo) return;
    Dialogos::executa(dialogo.get());
    dialogo.reset();
    atualizaTotais();
    montaGradeTransferencias();
    pg->setCurrentWidget(TabTransferencia);
    tratarBotoes();
}

// Cancels the transfer on the clicked row after a confirmation whose default answer is No. A row
// without an ID in column 0 holds no transfer and is ignored.
void TfrmPagamento::sgTransferenciaDblClick(int linha)
{
    const QTableWidgetItem* id = sgTransferencia->item(linha, 0);
    if (!id || id->text().isEmpty()) return;
    const QTableWidgetItem* valor = sgTransferencia->item(linha, 1);
    if (!Mensagem::confirma(QStringLiteral("Deseja realmente cancelar a transferência / PIX: \nValor R$ ")
                                + (valor ? valor->text() : QString()),
                            this, QMessageBox::No))
        return;
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    // the grid lists the transfers in order, and an ID can repeat after a removal
    p->transferencia.removerTransferenciaPorPosicao(linha);
    // The grid must be rebuilt after each removal, because the next double click uses the row
    // number as the position in the list.
    montaGradeTransferencias();
    atualizaTotais();
    tratarBotoes();
}

void TfrmPagamento::btnCartaoClick()
{
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    auto dialogo = preparaDialogo<TfrmPagamentoCartao>(
        this, *p, [p](TfrmPagamentoCartao& d) { d.edtValor->setText(textoValor(p->valorRestante())); });
    if (!dialogo) return;
    Dialogos::executa(dialogo.get());
    dialogo.reset();
    // rebuilt whole, so that rows and cards stay aligned for the removal by row
    montaGradeCartoes();
    atualizaTotais();
    pg->setCurrentWidget(tabCartao);
    const bool soCartoes = p->dinheiro.valor.zero() && p->crediario.valor.zero() && p->credito.valor.zero()
                           && p->cheque.valor.zero();
    // Full payment is measured against the sale less its discount: with valor 100.00 and
    // valorDesconto 10.00, a card of 90.00 brings montante() to 90.00 and the sale can close.
    if (soCartoes && p->montante() == p->valor - p->valorDesconto) {
        // For one configured company the user still has to press Confirm; for the others the
        // window confirms itself at once. The comparison ignores case because the setting is
        // upper-cased first.
        if (gFlagEmpresa.texto().toUpper() == u"LUMBRETO") {
            btnConfirmar->setEnabled(true);
        } else {
            btnConfirmar->setEnabled(false);
            btnConfirmarClick();
        }
        return;
    }
    tratarBotoes();
}

void TfrmPagamento::sgCartaoDblClick(int linha)
{
    const QTableWidgetItem* nome = sgCartao->item(linha, 0);
    if (!nome || nome->text().isEmpty()) return;
    TPagamentoComposto* p = gPagamentoComposto();
    // The grid may have more rows than there are cards, so the row is checked against the list
    // before it is used as an index.
    if (!p || linha >= p->cartao.cartoes().size()) return;
    const TCartao& cartao = p->cartao.cartoes()[linha];
    if (!Mensagem::confirma(QStringLiteral("Deseja realmente cancelar o cartão: \n") + cartao.nomeCartaoSistema
                                + QStringLiteral(" ") + cartao.identificacao + QStringLiteral("\nR$ ")
                                + textoValor(cartao.valor),
                            this, QMessageBox::No))
        return;
    // a terminal's card (one with an identification) cannot enter a payment yet
    if (cartao.identificacao.isEmpty()) p->cartao.cancelarCartao(linha);
    montaGradeCartoes();
    atualizaTotais();
    tratarBotoes();
}

// Opens the instalments of the selected card. The grid row is handed over as the card's position,
// which relies on montaGradeCartoes keeping rows and cards in the same order.
void TfrmPagamento::ConsultarParcelasCartaoClick()
{
    TPagamentoComposto* p = gPagamentoComposto();
    if (pg->currentWidget() != tabCartao || !p || p->cartao.valor().zero()) return;
    const int linha = sgCartao->currentRow();
    // currentRow() is -1 when nothing is selected, and item() may be null for an empty cell; both
    // end the slot.
    const QTableWidgetItem* nome = linha >= 0 ? sgCartao->item(linha, 0) : nullptr;
    if (!nome || nome->text().isEmpty()) return;
    TFrmAlteraVencCartao janela(this, *p, linha);
    Dialogos::executa(&janela);
}

// Pays the whole sale in cash and confirms it in one step. It requires that nothing was entered
// before, as it would otherwise add the full total on top of other payments.
void TfrmPagamento::FinalizacaoRapidaClick()
{
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    if (!p->montante().zero()) {
        Mensagem::mostra(QStringLiteral("Atenção"),
                         QStringLiteral("Esta operação não é permitida quando já existe pelo menos uma forma de "
                                        "pagamento selecionada pelo usuário."),
                         Mensagem::Icone::Informacao, QMessageBox::Ok, QMessageBox::NoButton, this);
        return;
    }
    const Moeda total = p->valor - p->valorDesconto;
    // The amount due and the amount received are the same, so there is no change: a sale of 100.00
    // with a 10.00 discount is stored as 90.00 and 90.00.
    p->addPagamentoEmDinheiro(total, total);
    atualizaTotais();
    btnConfirmar->setEnabled(true);
    btnConfirmarClick();
}

// Marks the payment as confirmed and closes the window. It trusts its callers to have established
// that the total is paid.
void TfrmPagamento::btnConfirmarClick()
{
    TPagamentoComposto* p = gPagamentoComposto();
    if (!p) return;
    p->imprimirRecibo = chkRecibo->isChecked();
    // Set before accept() so that the payment already carries the decision when the window ends;
    // closeEvent also lets a confirmed payment through.
    p->confirmado = true;
    accept();
}

void TfrmPagamento::btnCancelarClick()
{
    const TPagamentoComposto* p = gPagamentoComposto();
    // An authorised card amount must be cancelled on its own first, since discarding the payment
    // would lose the record of it.
    if (p && !p->cartao.valor().zero()) {
        Mensagem::atencao(QStringLiteral("Opção não permitida por que existe uma valor autorizado em cartão. Cancele "
                                         "o recebimento do cartão para sair."),
                          this);
        return;
    }
    PagamentoAtual::descarta();
    reject();
}

void TfrmPagamento::closeEvent(QCloseEvent* e)
{
    const TPagamentoComposto* p = gPagamentoComposto();
    if (p && !p->confirmado && !p->cartao.valor().zero()) {
        Mensagem::atencao(QStringLiteral("Cancele o pagamento em cartão."), this);
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// QDialog answers Escape with reject(), which would leave the window without the card check made
// by btnCancelarClick and closeEvent.
void TfrmPagamento::keyPressEvent(QKeyEvent* e)
{
    // the window leaves only through Confirm, Cancel or a close the payment allows
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

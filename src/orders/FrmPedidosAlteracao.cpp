// An order brought into the window by its number: typed in the order-number
// field, or chosen in a side list (the open counter orders, the delivery
// control list).
#include "orders/FocoCamposPedido.h"
#include "orders/FrmPedidos.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTableWidget>

void TFrmPedidos::ligaAlteracao()
{
    buscaDados = [this](int nrOrcamento) { BuscaDados(nrOrcamento); };
    // The text the field held when the attendant came into it: a focus
    // coming back with the window (after the search or a message box) is
    // no entry, so the number the search wrote counts as typed.
    auto* foco = new FocoCamposPedido(this);
    foco->observa(
        EdtLancamento, [this] { m_lancamentoNaEntrada = EdtLancamento->text(); },
        [this] { protegido("EdtLancamentoSaida", [this] { EdtLancamentoSaida(); }); });
}

void TFrmPedidos::EdtLancamentoSaida()
{
    const QString digitado = EdtLancamento->text();
    if (digitado == m_lancamentoNaEntrada) return;
    // The discard's question and its stock reversal concern the order on
    // screen, whose number the field held, not the one typed.
    EdtLancamento->setText(m_lancamentoNaEntrada);
    m_lancamentoNaEntrada = digitado;
    EdtLancamentoExit();
    if (subirPerquntaPreventiva) {
        // declined: that order stays, and its number with it, or the next
        // line saved would go to the typed one
        m_lancamentoNaEntrada = EdtLancamento->text();
        EdtCodigo->setFocus();
        return;
    }
    bool numero = false;
    const int nr = digitado.trimmed().toInt(&numero);
    if (numero && RbAlterar->isChecked()) {
        EdtLancamento->setText(numeroPedidoNaTela(nr));
        BuscaDados(nr);
    }
    m_lancamentoNaEntrada = EdtLancamento->text();
    EdtCodigo->setFocus();
}

bool TFrmPedidos::AbrePedidoParaAlteracao(int nrOrcamento, const std::function<void()>& campos)
{
    bool aberto = false;
    protegido("AbrePedidoParaAlteracao", [&] {
        // the window cleared for the order; a declined discard goes on
        EdtLancamentoExit();
        BtnCancelClick();
        LimparTela();
        RbAlterar->setChecked(true);
        RbAlterarClick();
        // refused (no right to alter): the window went back to a new order
        if (!RbAlterar->isChecked()) return;
        if (campos) campos();
        EdtLancamento->setText(numeroPedidoNaTela(nrOrcamento));
        m_lancamentoNaEntrada = EdtLancamento->text();
        BuscaDados(nrOrcamento);
        aberto = true;
    });
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        moldura->showNormal();
        moldura->raise();
        if (QMdiArea* area = moldura->mdiArea()) area->setActiveSubWindow(moldura);
    }
    raise();
    activateWindow();
    if (aberto && SgDados->rowCount() > 1) EdtCodigo->setFocus();
    return aberto;
}

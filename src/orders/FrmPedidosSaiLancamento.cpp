// Leaving the order number: the window cleared for the next order, the
// unconfirmed order on screen discarded first when the attendant agrees.
// Other windows call it before they load an order of their own.
#include "orders/FrmPedidos.h"

#include <QLineEdit>

void TFrmPedidos::EdtLancamentoExit()
{
    lancto_temp = EdtLancamento->text();
    if (subirPerquntaPreventiva && !CancelaPedidoComEstorno()) {
        // refused: the order stays as it is, saved lines and all
        EdtCodigo->setFocus();
        return;
    }
    subirPerquntaPreventiva = false;
    // the discard's check empties lancto_temp; the number typed is kept here
    const QString numero = EdtLancamento->text();
    LimparTela();
    // The clearing has just emptied the comanda, so this never loads: callers
    // clear the window through here and load their order themselves.
    if (!EdtNrComanda->text().trimmed().isEmpty()) {
        EdtLancamento->setText(numero);
        if (!numero.trimmed().isEmpty() && buscaDados) buscaDados(numero.trimmed().toInt());
    }
    EdtCodigo->setFocus();
}

// Members of the order window that the later parts of order entry fill:
// cancelling the lines entered, and discarding an order never confirmed.
// Until then each has nothing to do and lets its caller go on.
#include "orders/FrmPedidos.h"

void TFrmPedidos::BtnCancelarClick() {}

bool TFrmPedidos::CancelaPedidoComEstorno() { return true; }

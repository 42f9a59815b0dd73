#pragma once
#include "payment/PagamentoComposto.h"

#include <QSqlDatabase>

// The current sale's payment: at most one at a time, from the moment the
// payment window (or the cheque entry) starts it until the sale is settled or
// abandoned. The payment window and its dialogs reach it here; the other
// feature folders get its content through the shell's registry.

// The current payment, or nullptr when none is under way. Take it afresh at
// each use: it can be replaced or discarded in between.
TPagamentoComposto* gPagamentoComposto();

namespace PagamentoAtual {

// The current payment, started on `conexao` when none is under way.
TPagamentoComposto& criaSeVazio(const QSqlDatabase& conexao);
// A fresh payment on `conexao` in place of the current one, which is
// discarded with everything in it.
TPagamentoComposto& substitui(const QSqlDatabase& conexao);
// Discards the current payment with everything in it; none is under way afterwards.
void descarta();

}  // namespace PagamentoAtual

#pragma once
#include "domain/PagamentoPedido.h"
#include "platform/Moeda.h"

#include <QString>
#include <optional>

class QWidget;
class TPagamentoComposto;

// What the order side asks of this folder through the shell's registry
// (PagamentoVenda, src/shell/BuscaObjetos.h): the payment window kept
// between openings, the current payment as a plain copy, its discarding.
namespace PagamentoVendaPedido {

// The payment window over the current payment, modal; true when confirmed.
bool abre(QWidget* dono, const Moeda& valorVenda, const QString& codigoDestinatario);
// A copy of the current payment; nothing when none is under way.
std::optional<TPagamentoPedido> atual();
// The current payment discarded and the kept window freed.
void descarta();

// The copy of one payment the order side reads.
TPagamentoPedido copia(const TPagamentoComposto& pagamento);

}  // namespace PagamentoVendaPedido

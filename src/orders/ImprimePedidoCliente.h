#pragma once
#include <QString>

struct TPagamentoPedido;

// Builds the customer's copy of an order as text of 41 columns (lines joined
// by CR LF, ending in the printer's cut command): the store's heading, the
// kind of service (table, counter pick-up, home delivery, cancelled), the
// customer and the delivery address, the lines, how it is paid, the totals,
// the note, the signature of a delivery and the promotional message. It
// builds text only; printing it is the caller's, through ImprimeArquivoTexto.
//
// nrComanda may be empty; pagamento is the payment of the sale being settled,
// or nullptr when there is none (it names the parts paid when the order
// announced no payment form). The store's configuration is read at each call.
//
// An order that does not exist is told ("Lançamento não encontrado!",
// caption "Informação") and gives an empty text. Database failures reach the
// caller, with texto unchanged.
void ImprimePedidoCliente(const QString& nrOrcamento, const QString& nrComanda, const TPagamentoPedido* pagamento,
                          QString& texto);

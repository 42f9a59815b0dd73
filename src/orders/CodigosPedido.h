#pragma once
#include <QString>
#include <QStringList>

// The codes the order tables hold, in one place. Other programs of the shop
// read and write the same rows, so the letters are fixed.

// Orcamento.tipoPedido
namespace TipoPedido {
inline const QString Delivery = QStringLiteral("D");
inline const QString Balcao = QStringLiteral("B");  // counter
inline const QString Mesa = QStringLiteral("M");    // table
}  // namespace TipoPedido

// Orcamento.dsFlag
namespace FlagPedido {
inline const QString EmDigitacao = QStringLiteral("X");  // written when the first item creates the order
inline const QString Confirmado = QStringLiteral("C");   // also when a table is closed
inline const QString Cancelado = QStringLiteral("Z");
}  // namespace FlagPedido

// Orcamento.dsImpresso: whether the order is settled into a sale (NULL on
// old rows is open).
namespace ImpressoPedido {
inline const QString Aberto = QStringLiteral("N");
inline const QString Quitado = QStringLiteral("S");
}  // namespace ImpressoPedido

// Orcamento.dsEmUso: whether the sibling cashier program has the order open.
namespace EmUsoPedido {
inline const QString Livre = QStringLiteral("N");  // what this program writes
inline const QString NoCaixa = QStringLiteral("S");
}  // namespace EmUsoPedido

// Orcamento.dsLancamento_1 besides NULL (unsettled) and a sale document's
// number: the delivery window's mark of a payment received.
namespace LancamentoPedido {
inline const QString PagamentoRecebido = QStringLiteral("1");
}  // namespace LancamentoPedido

// IteOrcamento.dsSituacao: a cancelled line is left out of every total.
namespace SituacaoItem {
inline const QString Ativo = QString();
inline const QString Cancelado = QStringLiteral("C");
}  // namespace SituacaoItem

// AndamentoPedido.dsStatus, and its dsEntregaResidencia.
namespace AndamentoPedido {
inline const QString Aberto = QStringLiteral("A");      // waiting for dispatch: delivery and counter orders start here
inline const QString EmEntrega = QStringLiteral("E");   // out for delivery; table orders start here
inline const QString Finalizado = QStringLiteral("F");  // delivered and settled, or the table closed
// Only in a progress record handed to an order's alteration: keep the stored
// status.
inline const QString MantemStatus = QStringLiteral("Z");
inline const QString EntregaNaResidencia = QStringLiteral("S");
inline const QString RetiradaPeloCliente = QStringLiteral("N");
}  // namespace AndamentoPedido

// Orcamento.formaPgto: the payment form announced when the order is taken,
// as the order window's payment list offers it. Entry 0 of the list is
// empty and writes no code.
namespace FormaPgto {
inline const QString Dinheiro = QStringLiteral("DI");
inline const QString Credito = QStringLiteral("CR");
inline const QString Debito = QStringLiteral("DE");
inline const QString BaneseDebito = QStringLiteral("BD");
inline const QString BaneseCredito = QStringLiteral("BC");
inline const QString EloDebito = QStringLiteral("ED");
inline const QString EloCredito = QStringLiteral("EC");
inline const QString HiperCard = QStringLiteral("HC");
inline const QString MasterDebito = QStringLiteral("MD");
inline const QString MasterCredito = QStringLiteral("MC");
inline const QString VisaDebito = QStringLiteral("VD");
inline const QString VisaCredito = QStringLiteral("VC");

// The list's entries, the empty one first.
QStringList entradas();
// The code of a list index; empty for 0 and for an index outside the list.
QString codigo(int indice);
// The entry of a code; empty for an unknown code (and for no code).
QString entrada(const QString& codigo);
// The name the customer's receipt prints for a code: the list's entry, except
// credit, which the receipt has always printed "CREDITO", without the accent
// the list shows. Empty for an unknown code (and for no code).
QString nomeNoRecibo(const QString& codigo);
}  // namespace FormaPgto

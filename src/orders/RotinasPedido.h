#pragma once
#include <QString>

// What order entry asks about an order, the configuration row and the
// consumer customer. Each runs its statements on the main connection at the
// call: the configuration's switches are read afresh, never from the login's
// snapshot. A database failure reaches the caller as raised.

// The line's product's Produto.tipoComposicao: 0 simple, 1 manufactured from
// its formula, 2 sold with side items; 0 when the order has no such line or
// its product is gone.
int TipoComposicaoItemPedido(const QString& nrOrcamento, int cdIteLcto);
// Produto.impressoraComanda without its blanks: "N" when the product's lines
// go to no kitchen or bar printer; empty when NULL or the product is gone.
QString ImpressoraComandaProduto(int cdProduto);
// Orcamento.cdPessoa, the person code of the user who entered the order; -1
// when the number is not a number ("000042" is 42) or there is no such order.
int UsuarioLancouPedido(const QString& nrOrcamento);
// Configuracao.SomenteAlterarPedidoQuemLancou: only the user who entered an
// order may alter it or cancel its lines.
bool SomenteQuemLancouAltera();
// The active customer of lowest code whose name holds "  CONSUMIDOR" (two
// blanks, any case): the customer of an order for which none was chosen; 1
// when there is none.
int ClienteConsumidorPadrao();
// The same with one blank before the word, for the orders of a table; 0
// when there is none.
int ClienteConsumidorMesa();
// Configuracao.ExibirGarcomDelivery: the order window shows the waiter
// fields whatever the kind of order.
bool PegaExibirGarcomDelivery();
// Configuracao.HabilitaGarcomDelivery: a delivery order takes the employee
// who entered it from a list.
bool PegaHabilitaGarcomDelivery();

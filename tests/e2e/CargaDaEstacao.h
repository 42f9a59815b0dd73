#pragma once
#include <QString>

class QDate;
class RespostasMensagem;
class TFormPrincipal;
class TFrmPedidos;

// A fresh order window of the frame in mode `opcao` (TFrmPedidos::Opcao):
// the one left by the request before goes without the questions of its
// closing.
TFrmPedidos* janelaNovaDePedidos(TFormPrincipal& frame, int opcao);

// One workstation's share of the load on the example shop, through the
// windows the attendants and the cashier use, until `segundos` have passed.
// At random: a delivery, counter or table order of 3 to 8 lines taken and
// confirmed (most with a pizza of two flavours, some lines of the juice made
// from its formula), the tables on this workstation's own 50 from
// 100 + 50 w, each on a comanda of its own; the settlement of any
// workstation's delivery through the dispatch window (sent out with a
// courier when it is not, then the delivery panel: cash, card or both); or
// the closing of any workstation's table with every comanda ticked and the
// payment window (cash with change, PIX or both). Counter orders stay open:
// neither road settles them. The message boxes go to `respostas`; the
// dialogs are answered as an attendant answers them.
//
// Each committed step goes to the journal `arquivo`: "PEDIDO nr tipo mesa"
// (mesa 0 off a table), "LINHA nr produto", "CONFIRMADO nr", "BAIXA entrega
// nr forma" / "BAIXA mesa t forma nr,nr..." (forma: dinheiro, cartao, pix,
// ambos; the orders of the table's comandas it settled),
// with the time of each line's save and each settlement ("TEMPO ITEM ms",
// "TEMPO BAIXA ms"); each refusal as "FALHA" and the messages it showed.
void rodaCargaDaEstacao(TFormPrincipal& frame, RespostasMensagem& respostas, const QDate& dia, int segundos,
                        int w, const QString& arquivo);

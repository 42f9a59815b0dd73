#pragma once
#include "Estrada.h"
#include "Figuras.h"

// The figures of the order road (see Estrada.h), each beside its raw floor.
namespace Figuras {

// TNEGPEssoa::getPessoas of the 2,000 suppliers the bench adds to the shop,
// and getPessoasParaSincronizacao of 2,000 customers it queues.
QList<FiguraEstrada> listasPessoas(const Contexto& c, int vezes = Estrada::kVezes);

// The transaction of BtnConfirmarClick, begin to commit, on a delivery order
// of six lines of a known customer loaded in the order window.
FiguraEstrada transacaoConfirmacao(const Contexto& c, int vezes = Estrada::kVezes);

// The transaction of InsereItemPedido, begin to commit, as Enter in the
// quantity runs it in the order window: the first line of a new delivery
// order of a customer found by the phone (its number, daily number,
// header, note, progress and line; the customer's own save before it is
// not timed), and the sixth line of a table order taken on a comanda.
FiguraEstrada transacaoItemEntrega(const Contexto& c, int vezes = Estrada::kVezes);
FiguraEstrada transacaoItemMesa(const Contexto& c, int vezes = Estrada::kVezes);

// The settlement's transaction of the dispatch window's panel
// (TFrmEntregas::BaixaPedido, from its Confirm), on the day's last order
// out for delivery, paid in cash and by card.
FiguraEstrada transacaoBaixaEntrega(const Contexto& c, int vezes = Estrada::kVezes);
// The settlement's transaction of the order window's table closing
// (btnConfirmaClick), on the day's last table: its two comandas of four
// lines ticked, paid in cash and by PIX.
FiguraEstrada transacaoBaixaMesa(const Contexto& c, int vezes = Estrada::kVezes);

// TFrmMesasUso::AtualizaQryConsulta with comandas, over the day's 40 open
// tables: its statement and the fill of its list model.
FiguraEstrada atualizacaoMesasEmUso(const Contexto& c, int vezes = Estrada::kVezes);

}  // namespace Figuras

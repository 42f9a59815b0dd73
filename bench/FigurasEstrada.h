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

}  // namespace Figuras

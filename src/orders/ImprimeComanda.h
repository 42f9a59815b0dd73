#pragma once
#include <QString>

// Prints the kitchen and bar tickets of an order: the lines not printed yet,
// not cancelled, grouped by the ticket printer their product names
// ("C" kitchen, "B" bar, "L" local printer, empty: the kitchen's script under
// the bar heading), one ticket per printer in the order of the codes, through
// ImprimeArquivoTexto.
//
// Afterwards, in a transaction of its own, it marks printed the lines of the
// tickets whose script started and the lines no ticket is meant for
// (cancelled lines, products whose printer is "N", another letter or none).
// The lines of a ticket that did not print stay as they were and come out on
// the next call; so do lines another workstation adds meanwhile. A marking
// that fails is rolled back and shown to no one. Callers leave the marking to
// it: marking the order's lines again after it would lose a ticket that did
// not print.
//
// Database failures while reading reach the caller, with nothing printed or
// marked. A text file that cannot be written reaches the caller too, once the
// tickets printed before it are marked.
void ImprimeComanda(const QString& nrOrcamento);

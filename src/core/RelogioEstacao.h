#pragma once
#include <QDateTime>
#include <functional>

// The workstation's own clock. The times an order and its progress row carry
// (when the header was written, taken, changed, dispatched, back, freed), the
// current day of the delivery lists and what kitchen tickets and receipts
// print are read here: they are the attendant's times, and they keep working
// while the server is slow or away. Dates of orders and documents stay the
// server's (RelogioServidor).
namespace RelogioEstacao {

// The workstation's local date and time at this moment (whole seconds). It
// never asks the database.
QDateTime agora();

// Where agora() reads the time from. The program always reads the local
// clock; tests put a clock of their own here. An empty function restores the
// local clock.
using Fonte = std::function<QDateTime()>;
void defineFonte(Fonte fonte);

}  // namespace RelogioEstacao

#pragma once
#include "shell/AtualizaBanco.h"

namespace AtualizaBanco {

// The closing rows' key of operator and day made unique, as the base schema
// declares it, on a database made while it was not. An older program that
// looked the day's row up outside its transaction may have written two
// closings of one operator and day: the first of them, the one its later
// saves went on updating, stays; each other one moves, whole and with its
// old key, to the table below, so that no closing is lost and the start goes
// on.
Passo resumoCaixaUnico();

// Where the repeated closings go.
QString tabelaResumosRepetidos();

}  // namespace AtualizaBanco

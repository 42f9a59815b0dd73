#pragma once
#include "shell/FrmCadSimples.h"

// The order-side registration windows are of the simple registrations'
// pattern, held in the shell so the other feature folders share it.
using TFrmCadPedido = TFrmCadSimples;

// MaiusculasAoDigitar, the registrations' upper case as typed, is the screen
// helpers' (core/RotinasTela.h).

#pragma once
#include "platform/Moeda.h"

#include <QString>

// A pizza size: how many slices a pizza of that size is cut into (a row of
// TamanhoPizza). A plain value.
struct TTamanhoPizza {
    int cdTamanhoPizza = 0;
    QString dsDescricao;
    int nrFatiaMaxQtd = 0;
};

// A flavour's full price in one size (a row of IteTamanhoPizza) with the
// size's name and slices beside it.
struct TPrecoTamanhoPizza {
    int cdTamanhoPizza = 0;
    QString dsDescricao;
    int nrFatiaMaxQtd = 0;
    Moeda vlTamanhoPreco;
};

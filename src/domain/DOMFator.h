#pragma once
#include "platform/Moeda.h"

#include <QString>

// A loyalty factor (a row of Fator): how many points a customer enrolled in
// the loyalty programme earns per unit of net purchases, and for how many
// days the points stay valid. A plain value; a new one is all zero/empty.
struct TFator {
    Moeda vlFator;          // points per unit of net purchases
    QString dsFator;
    int idFator = 0;
    int diasExpiracao = 0;  // purchases older than this many days earn nothing
};

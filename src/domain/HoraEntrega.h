#pragma once
#include <QTime>

// A delivery time window a customer may choose for a delivery or counter
// order (a row of HoraEntrega). Only the time of day counts. A plain value:
// a new one has id 0 (the database gives the id when it is saved).
struct THoraEntrega {
    int id = 0;
    QTime hrFinal;
    QTime hrInicial;
};

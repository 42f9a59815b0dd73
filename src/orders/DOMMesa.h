#pragma once
#include <QString>

// A restaurant table (a row of Mesa). cdMesa is typed by the user; table 0
// is the virtual table the table registration keeps. A plain value.
struct TDOMMEsa {
    int cdMesa = 0;
    bool emUso = false;  // an order is open on it
    QString dsMesa;      // upper-cased when read
};

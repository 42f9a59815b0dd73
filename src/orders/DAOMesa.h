#pragma once
#include "orders/DOMMesa.h"

// Restaurant tables in table Mesa, read on the main connection.
class TDAOMesa {
public:
    // A table number no row has raises Erro "Mesa inexistente no cadastro de
    // mesas!"; a database failure raises ErroBanco with its message.
    static TDOMMEsa getMesa(int cdMesa);
};

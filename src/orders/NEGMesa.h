#pragma once
#include "orders/DAOMesa.h"

// The facade over TDAOMesa: a failure reaches the caller as a plain Erro
// with the same message.
class TNEGMesa {
public:
    static TDOMMEsa getMesa(int cdMesa);
};

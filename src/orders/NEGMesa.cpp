#include "orders/NEGMesa.h"

#include "domain/RepassaComMotivo.h"

TDOMMEsa TNEGMesa::getMesa(int cdMesa)
{
    return repassaComoErro([&] { return TDAOMesa::getMesa(cdMesa); });
}

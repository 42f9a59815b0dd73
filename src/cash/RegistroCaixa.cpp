#include "cash/RegistroCaixa.h"

void RegistraCaixa()
{
    // Nothing of this folder is registered yet: the menu opens its windows as
    // plain placeholders until they are built.
}

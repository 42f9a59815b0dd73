/*
 * Checks a CFOP's length before looking it up through TDAOCFOP.
 */
#include "products/NEGCFOP.h"

#include "products/DAOCFOP.h"

bool TNEGCFOP::existe(const QString& cfop)
{
    return cfop.length() == 4 && TDAOCFOP::existe(cfop);
}

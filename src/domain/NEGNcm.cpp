/*
 * Checks a code against the list from TListaNcmReceita::daInstalacao, set up anew on each call.
 */
#include "domain/NEGNcm.h"

#include "domain/ListaNcmReceita.h"

bool TNegNcm::ValidarNCM_ReceitaFederal(const QString& ncm)
{
    TListaNcmReceita lista(TListaNcmReceita::daInstalacao());
    return lista.Validar(ncm);
}

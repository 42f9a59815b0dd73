/*
 * Delegates the lookup to PessoaDoTipo and repacks its code and name.
 */
#include "domain/DAOConvenio.h"

#include "domain/DAOMedico.h"

TConvenio TDAOConvenio::GetConvenio(int cdConvenio)
{
    const TPessoaDelivery p = PessoaDoTipo::codigoENome(cdConvenio, QStringLiteral("V"));
    return {p.codigo, p.nome};
}

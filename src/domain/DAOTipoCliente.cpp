/*
 * Reads the customer types, as a sorted list or singly by code, both through one row reader that
 * finds columns by name.
 */
#include "domain/DAOTipoCliente.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

TDOMTipoCliente tipoClienteDaLinha(const Consulta& q)
{
    return {q.inteiro(QStringLiteral("cdCodigo")), q.texto(QStringLiteral("nmTipo"))};
}

}  // namespace

ListaTiposCliente TDAOTipoCliente::getListaTiposCliente()
{
    Consulta q(DModulo->Conexao);
    // The code breaks ties between equal descriptions, so the order is the same on each read.
    q.sql(QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY nmTipo NULLS FIRST, cdCodigo")).exec();
    ListaTiposCliente lista;
    while (q.next()) lista.append(tipoClienteDaLinha(q));
    return lista;
}

TDOMTipoCliente TDAOTipoCliente::getTipoCliente(int cdCodigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente WHERE cdCodigo = :cdCodigo"))
        .bind(QStringLiteral(":cdCodigo"), cdCodigo)
        .exec();
    // An unknown code gives a default-built type instead of an error.
    return q.next() ? tipoClienteDaLinha(q) : TDOMTipoCliente{};
}

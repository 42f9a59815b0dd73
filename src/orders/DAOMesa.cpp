/*
 * Looks up one restaurant table by its number, giving its description in upper case whatever the
 * stored case, and raising Erro instead of returning an empty value when no row matches.
 */
#include "orders/DAOMesa.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

TDOMMEsa TDAOMesa::getMesa(int cdMesa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdMesa, dsMesa, EmUso FROM Mesa WHERE cdMesa = :cdMesa"))
        .bind(QStringLiteral(":cdMesa"), cdMesa)
        .exec();
    if (!q.next()) throw Erro(QStringLiteral("Mesa inexistente no cadastro de mesas!"));
    TDOMMEsa m;
    m.cdMesa = q.inteiro(QStringLiteral("cdMesa"));
    m.dsMesa = q.texto(QStringLiteral("dsMesa")).toUpper();
    m.emUso = q.bit(QStringLiteral("EmUso"));
    return m;
}

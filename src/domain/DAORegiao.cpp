/*
 * Fetches a single region by its code on the main connection, answering an empty optional when the
 * query gives no row.
 */
#include "domain/DAORegiao.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

std::optional<TRegiao> TDaoRegiao::GetRegiao(int cdRegiao)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdRegiao, dsRegiao FROM Regiao WHERE cdRegiao = :cdRegiao"))
        .bind(QStringLiteral(":cdRegiao"), cdRegiao)
        .exec();
    if (!q.next()) return std::nullopt;
    return TRegiao{q.texto(QStringLiteral("dsRegiao")), q.inteiro(QStringLiteral("cdRegiao"))};
}

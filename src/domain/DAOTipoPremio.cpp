/*
 * Reads prize types by code, by text or as a full list, with a shared row reader. The two single
 * lookups differ on a miss: by code the answer is a default-built type, by text an empty optional.
 */
#include "domain/DAOTipoPremio.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

TTipoPremio tipoPremioDaLinha(const Consulta& q)
{
    return {q.inteiro(QStringLiteral("idTipo")), q.texto(QStringLiteral("dsTipo"))};
}

}  // namespace

TTipoPremio TDAOTipoPremio::GetTipoPremio(int idTipo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT idTipo, dsTipo FROM TipoValorPremio WHERE idTipo = :idTipo"))
        .bind(QStringLiteral(":idTipo"), idTipo)
        .exec();
    return q.next() ? tipoPremioDaLinha(q) : TTipoPremio{};
}

std::optional<TTipoPremio> TDAOTipoPremio::GetTipoPremio(const QString& dsTipo)
{
    Consulta q(DModulo->Conexao);
    // Several rows may share a text when case is ignored. Sorting by code before limiting to one
    // row makes the choice fixed: of codes 3 and 8, 3 is answered.
    q.sql(QStringLiteral("SELECT idTipo, dsTipo FROM TipoValorPremio WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsTipo"), QStringLiteral(":dsTipo"))
          + QStringLiteral(" ORDER BY idTipo") + q.dialeto().limite(1))
        .bind(QStringLiteral(":dsTipo"), dsTipo)
        .exec();
    if (!q.next()) return std::nullopt;
    return tipoPremioDaLinha(q);
}

QList<TTipoPremio> TDAOTipoPremio::GetTiposPremios()
{
    // One statement for the list, in the text order the per-code loads
    // would give (SQL Server puts NULLs first).
    Consulta q(DModulo->Conexao);
    // idTipo settles the order among rows with equal or NULL text.
    q.sql(QStringLiteral("SELECT idTipo, dsTipo FROM TipoValorPremio ORDER BY dsTipo NULLS FIRST, idTipo")).exec();
    QList<TTipoPremio> tipos;
    while (q.next()) tipos.append(tipoPremioDaLinha(q));
    return tipos;
}

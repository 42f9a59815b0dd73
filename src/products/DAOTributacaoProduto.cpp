/*
 * Looks up the rate and the description of IPI codes with one bound query per call, and reports a
 * missing code as no value or as an empty text.
 */
#include "products/DAOTributacaoProduto.h"

#include "platform/Consulta.h"

namespace TDAOTributacaoProduto {

std::optional<double> aliquotaIpi(const QSqlDatabase& db, const QString& codigo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodtributacao = :C"))
        .bind(QStringLiteral(":C"), codigo)
        .exec();
    if (!q.next()) return std::nullopt;
    // A registered code whose rate is NULL comes out as 0, which callers can tell from no value at
    // all.
    return q.valor(0).toDouble();
}

QString descricaoSituacaoIpi(const QSqlDatabase& db, const QString& situacao)
{
    return Consulta(db)
        .sql(QStringLiteral("SELECT dsDescricao FROM CodigoStIPI WHERE dsStIPI = :S"))
        .bind(QStringLiteral(":S"), situacao)
        .execEscalar()
        .toString();
}

}  // namespace TDAOTributacaoProduto

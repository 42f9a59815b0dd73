// The look-ups of the configuration window's field rules and service tools.
#include "admin/DAOConfiguracao.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"

namespace {

// The statement must use the placeholder :valor and select the wanted column first. No row gives
// nullopt, while a row with a NULL column gives an empty string, so the two can be told apart.
std::optional<QString> colunaDoCnae(const QString& sql, const QString& valor)
{
    Consulta q(DModulo->Conexao);
    q.sql(sql).bind(QStringLiteral(":valor"), valor).exec();
    if (!q.next()) return std::nullopt;
    return q.valor(0).toString();
}

}  // namespace

std::optional<QString> TDAOConfiguracao::CodigoCnae(const QString& descricao)
{
    // Ordering makes a description shared by several codes always give the lowest one.
    return colunaDoCnae(QStringLiteral("SELECT CDCNAE FROM CNAE WHERE DSCNAE = :valor ORDER BY CDCNAE"), descricao);
}

std::optional<QString> TDAOConfiguracao::DescricaoCnae(const QString& codigo)
{
    return colunaDoCnae(QStringLiteral("SELECT DSCNAE FROM CNAE WHERE CDCNAE = :valor"), codigo);
}

bool TDAOConfiguracao::ExisteNfceOffline()
{
    const QDateTime desde = RelogioServidor::agora().addDays(-120);
    Consulta q(DModulo->Conexao);
    // A row whose NRCOD_SIT is NULL compares as unknown and does not count. One row is enough for
    // the answer, hence the limit.
    q.sql(QStringLiteral("SELECT dsLancamento FROM xml_emitidos WHERE dsModelo = '65' AND nrProtocolo IS NULL "
                         "AND arquivo IS NOT NULL AND dtemissao >= :desde AND NRCOD_SIT <> 5")
              + q.dialeto().limite(1))
        .bind(QStringLiteral(":desde"), desde)
        .exec();
    return q.next();
}

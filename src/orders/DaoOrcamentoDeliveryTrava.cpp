/*
 * Locks an order's row and returns the three columns that describe its settlement and use, so that
 * the caller can decide and write before its transaction ends.
 */
#include "orders/DaoOrcamentoDelivery.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Transacao.h"

#include <stdexcept>

std::optional<TSituacaoCaixaPedido> TDaoOrcamentoDelivery::TravaPedido(const QString& nrOrcamento)
{
    const int nr = numero(nrOrcamento);
    const QSqlDatabase& db = DModulo->Conexao;
    // a lock taken outside a transaction ends with its statement
    if (!Transacao::emCurso(db)) throw std::logic_error("Pedido travado fora de transação");
    Consulta q(db);
    // The dialect's locking text goes after the WHERE clause, so only the row of this order is
    // selected for locking.
    q.sql(QStringLiteral("SELECT dsLancamento_1, dsEmUso, dsImpresso FROM Orcamento WHERE nrOrcamento = :nrOrcamento")
          + q.dialeto().travaLinhas())
        .bind(QStringLiteral(":nrOrcamento"), nr)
        .exec();
    // No row means nothing was locked.
    if (!q.next()) return std::nullopt;
    return TSituacaoCaixaPedido{q.texto(QStringLiteral("dsLancamento_1")), q.texto(QStringLiteral("dsEmUso")),
                                q.texto(QStringLiteral("dsImpresso"))};
}

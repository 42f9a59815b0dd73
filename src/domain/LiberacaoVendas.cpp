/*
 * Answers two questions about a customer's debt, overdue instalments and returned cheques, each
 * with one aggregate query on the shared connection. Both turn the code from text to a number
 * first and give an empty amount, without a query, when that fails.
 */
#include "domain/LiberacaoVendas.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <optional>

namespace {

// " 12 " gives 12; "12a" and an empty text give no code.
std::optional<int> codigoDe(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

Moeda sp_liberacaovendas02(const QDate& dataCorte, const QString& cdPessoa)
{
    const auto codigo = codigoDe(cdPessoa);
    // An instalment of 100 with surcharge 5 and 40 paid adds 65. The last condition drops
    // instalments paid in full or overpaid, so an excess on one never lowers the debt of another.
    if (!codigo || !dataCorte.isValid()) return Moeda();
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral(
              "SELECT SUM(A.vlValor + COALESCE(A.vlAcrescimo, 0) - COALESCE(A.vlAmortizado, 0) "
              "- COALESCE(A.vlDesconto, 0)) AS Saldo "
              "FROM Parcela A INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento "
              "AND L.cdPessoa = A.cdPessoa AND L.dsStatus = A.dsStatus "
              "WHERE A.cdPessoa = :cdPessoa AND A.dtPagamento IS NULL AND A.dtVencimento <= :dataCorte "
              "AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') AND L.cdConvenio IS NULL "
              "AND A.vlValor + COALESCE(A.vlAcrescimo, 0) > COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0)"))
        .bind(QStringLiteral(":cdPessoa"), *codigo)
        .bind(QStringLiteral(":dataCorte"), dataCorte);
    return Moeda::deVariant(q.execEscalar());
}

Moeda SP_LIBERACAOVENDAS04(const QString& cdPessoa)
{
    const auto codigo = codigoDe(cdPessoa);
    if (!codigo) return Moeda();
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT SUM(vlCheque) AS Saldo FROM Cheque WHERE cdPessoa = :cdPessoa AND dsStatus = 'A' "
                         "AND UPPER(TRIM(dsSitCheque)) = 'DEVOLVIDO'"))
        .bind(QStringLiteral(":cdPessoa"), *codigo);
    // SUM over no cheques yields one row holding NULL, which is what deVariant then receives.
    return Moeda::deVariant(q.execEscalar());
}

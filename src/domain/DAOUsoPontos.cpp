/*
 * Keeps the ledger of loyalty prize uses: a sale adds a row, its cancellation deletes it, and
 * three lookups read it back. Customer, document and status together tie a use to its sale, so
 * callers must pass the same three values when recording, checking and cancelling. The two date
 * lookups pick the newest row by iduso and share one helper to turn it into a moment.
 */
#include "domain/DAOUsoPontos.h"

#include "core/DataModulo.h"
#include "core/RelogioEstacao.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Consulta.h"

namespace {

// Expects an executed query whose date column is aliased momento; no row gives a null QDateTime.
QDateTime primeiroMomento(Consulta& q)
{
    if (!q.next()) return {};
    return q.dataHora(QStringLiteral("momento"));
}

}  // namespace

void TDAOUsoPontos::RegistraUsoPontosFidelidade(const TPremio& Premio, const TCliente& Cliente,
                                                const QString& dsLancamento, const QString& dsStatus)
{
    repassaComMotivo(QStringLiteral("Erro ao registrar uso de pontos. Motivo: "), [&] {
        // iduso is left out of the insert, so the database must supply it; the date lookups rely
        // on it for order.
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("INSERT INTO UsoPontos (idPremio, cdPessoa, dsLancamento, dsStatus, dtUso) "
                                "VALUES (:idPremio, :cdPessoa, :dsLancamento, :dsStatus, :dtUso)"))
            .bind(QStringLiteral(":idPremio"), Premio.idPremio)
            .bind(QStringLiteral(":cdPessoa"), Cliente.codigo)
            .bind(QStringLiteral(":dsLancamento"), dsLancamento)
            .bind(QStringLiteral(":dsStatus"), dsStatus)
            .bind(QStringLiteral(":dtUso"), RelogioEstacao::agora())
            .exec();
    });
}

void TDAOUsoPontos::CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    repassaComMotivo(QStringLiteral("Erro ao cancelar uso de pontos. "), [&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("DELETE FROM UsoPontos WHERE cdPessoa = :cdPessoa AND dsLancamento = :dsLancamento "
                                "AND dsStatus = :dsStatus"))
            .bind(QStringLiteral(":cdPessoa"), cdPessoa)
            .bind(QStringLiteral(":dsLancamento"), dsLancamento)
            .bind(QStringLiteral(":dsStatus"), dsStatus)
            .exec();
    });
}

bool TDAOUsoPontos::GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    Consulta q(DModulo->Conexao);
    // The query object is named first because its own dialect supplies the row limit appended to
    // the text.
    q.sql(QStringLiteral("SELECT 1 FROM UsoPontos WHERE cdPessoa = :cdPessoa AND dsLancamento = :dsLancamento "
                         "AND dsStatus = :dsStatus") + q.dialeto().limite(1))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .bind(QStringLiteral(":dsLancamento"), dsLancamento)
        .bind(QStringLiteral(":dsStatus"), dsStatus)
        .exec();
    return q.next();
}

QDateTime TDAOUsoPontos::GetUltimaDataZerouPontos(const TCliente& cliente)
{
    Consulta q(DModulo->Conexao);
    // The prize is recognised by its current description, so renaming it in Premio also changes
    // which past uses count as resets.
    q.sql(QStringLiteral("SELECT U.dtUso AS momento FROM UsoPontos U JOIN Premio PR ON PR.IDPREMIO = U.idPremio "
                         "WHERE U.cdPessoa = :cdPessoa AND ")
          + q.dialeto().igualSemCaixa(QStringLiteral("PR.DSPREMIO"), QStringLiteral(":dsPremioZerar"))
          + QStringLiteral(" ORDER BY U.iduso DESC") + q.dialeto().limite(1))
        .bind(QStringLiteral(":cdPessoa"), cliente.codigo)
        .bind(QStringLiteral(":dsPremioZerar"), dsPremioZerarPontuacao())
        .exec();
    return primeiroMomento(q);
}

QDateTime TDAOUsoPontos::GetUltimaDataDeUsoDePontos(const TCliente& cliente)
{
    Consulta q(DModulo->Conexao);
    // NULL <> 'S' is not true in SQL, so without the IS NULL test sales with an empty flag would
    // be lost. If uses 7, 8 and 9 exist and the sale of 9 is cancelled, the sale of 8 answers.
    q.sql(QStringLiteral("SELECT L.dtDataHora AS momento FROM UsoPontos U JOIN Lancto L "
                         "ON L.dsLancamento = U.dsLancamento AND L.cdPessoa = U.cdPessoa AND L.dsStatus = U.dsStatus "
                         "WHERE U.cdPessoa = :cdPessoa AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') "
                         "ORDER BY U.iduso DESC")
          + q.dialeto().limite(1))
        .bind(QStringLiteral(":cdPessoa"), cliente.codigo)
        .exec();
    return primeiroMomento(q);
}

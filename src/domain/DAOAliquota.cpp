/*
 * Reads and inserts tax rates over the main connection, one statement per call and no cache. The
 * two lookups compare the code through the dialect's case-blind equality and build a fresh object
 * from the first row. The insert runs in its own transaction and then goes back through the first
 * lookup, so its answer is what the database holds.
 */
#include "domain/DAOAliquota.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "domain/TransacaoPropria.h"

std::unique_ptr<TAliquota> TDAOAliquota::buscarAliquota(const QString& dsCodTributacao)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT DSCODTRIBUTACAO, VLVALOR, DSFLAG, NRREDUCAO, VLALIQUOTAREDUZIDA FROM Aliquotas WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("DSCODTRIBUTACAO"), QStringLiteral(":DSCODTRIBUTACAO")))
        .bind(":DSCODTRIBUTACAO", dsCodTributacao)
        .exec();
    if (!q.next()) return nullptr;
    auto a = std::make_unique<TAliquota>();
    a->dsCodTributacao = q.texto("DSCODTRIBUTACAO");
    a->vlValor = q.real("VLVALOR");
    a->dsFlag = q.texto("DSFLAG");
    a->nrReducao = q.real("NRREDUCAO");
    a->vlAliquotaReduzida = q.real("VLALIQUOTAREDUZIDA");
    return a;
}

std::unique_ptr<TAliquota> TDAOAliquota::buscarAliquotaIPI(const QString& cdIPI)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("DSCODTRIBUTACAO"), QStringLiteral(":DSCODTRIBUTACAO")))
        .bind(":DSCODTRIBUTACAO", cdIPI)
        .exec();
    // No row gives a null pointer, which a caller must tell apart from a rate that exists with the
    // value 0.
    if (!q.next()) return nullptr;
    auto a = std::make_unique<TAliquota>();
    a->vlValor = q.real("vlValor");
    return a;
}

std::unique_ptr<TAliquota> TDAOAliquota::InserirAliquota(const TAliquota& aliquota)
{
    // The result only tells whether the write was committed; the cause of a failure does not reach
    // the caller.
    const bool gravou = gravaEmTransacaoPropria([&] {
        Consulta(DModulo->Conexao)
            .sql(QStringLiteral("INSERT INTO Aliquotas (DSCODTRIBUTACAO, VLVALOR, DSFLAG, NRREDUCAO, VLALIQUOTAREDUZIDA) "
                                "VALUES (:DSCODTRIBUTACAO, :VLVALOR, :DSFLAG, :NRREDUCAO, :VLALIQUOTAREDUZIDA)"))
            .bind(":DSCODTRIBUTACAO", aliquota.dsCodTributacao)
            .bind(":VLVALOR", aliquota.vlValor)
            .bind(":DSFLAG", aliquota.dsFlag)
            .bind(":NRREDUCAO", aliquota.nrReducao)
            .bind(":VLALIQUOTAREDUZIDA", aliquota.vlAliquotaReduzida)
            .exec();
    });
    // Reading back happens after the transaction has ended, and only when it succeeded, so a
    // duplicate code never answers with the older row.
    return gravou ? buscarAliquota(aliquota.dsCodTributacao) : nullptr;
}

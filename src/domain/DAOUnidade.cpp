/*
 * Looks up units of measure by code ignoring case, and inserts new ones. Lookups let errors
 * through, while the insert turns failure into a null pointer and takes a different path depending
 * on whether the caller already holds a transaction.
 */
#include "domain/DAOUnidade.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

using DOMUnidade::TUnidade;

std::unique_ptr<TUnidade> TDAOUnidade::getUnidade(const QString& und)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, fracionado, numero FROM Unidade WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":UND")))
        .bind(":UND", und)
        .exec();
    if (!q.next()) return nullptr;
    auto u = std::make_unique<TUnidade>();
    u->unidade = q.texto("dsUnidade");
    u->dsDescricaoUnidade = q.texto("dsDescricaoUnidade");
    u->fracionado = q.bit("fracionado");
    u->numero = q.inteiro("numero");
    return u;
}

// The pointer answered is the address of the argument, so the caller still owns the object and
// must not delete it through this pointer.
TUnidade* TDAOUnidade::inserirUnidade(TUnidade& unidade)
{
    const QSqlDatabase& db = DModulo->Conexao;
    // The insert is wrapped so that both paths below, under a savepoint or on its own, run the
    // same statement.
    auto grava = [&] {
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) "
                                "VALUES (:DSUNIDADE, :DSDESCRICAOUNIDADE, :FRACIONADO, :NUMERO)"))
            .bind(":DSUNIDADE", unidade.unidade)
            .bind(":DSDESCRICAOUNIDADE", unidade.dsDescricaoUnidade)
            .bind(":FRACIONADO", unidade.fracionado)
            .bind(":NUMERO", unidade.numero)
            .exec();
    };
    // Inside the caller's transaction a failed statement must not take the
    // rest of that transaction with it (PostgreSQL aborts it otherwise).
    if (Transacao::emCurso(db)) return PontoSalvamento::tenta(db, grava) ? &unidade : nullptr;
    // With no transaction open there is nothing to protect, so the insert runs directly and an
    // Erro simply becomes nullptr.
    try {
        grava();
        return &unidade;
    } catch (const Erro&) {
        return nullptr;
    }
}

bool TDAOUnidade::isFracionada(const QString& unidade)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT fracionado FROM Unidade WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":UNIDADE")))
        .bind(":UNIDADE", unidade)
        .exec();
    // A missing unit raises an error here, unlike getUnidade, because false would read as a unit
    // that exists and is not fractional.
    if (!q.next()) throw Erro(QStringLiteral("Unidade não encontrada!"));
    return q.bit("fracionado");
}

/*
 * Stores and reads delivery time windows, one SQL statement per call. The writes run on a
 * temporary query object that ends with its statement; the reads share a column list and a row
 * reader, so the two must stay in step.
 */
#include "domain/DaoHoraEntrega.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The text ends in a space because the callers append WHERE or ORDER BY directly.
const QString kColunasHoraEntrega = QStringLiteral("SELECT id, hrInicial, hrFinal FROM HoraEntrega ");

THoraEntrega horaEntregaDaLinha(const Consulta& q)
{
    THoraEntrega h;
    h.id = q.inteiro(QStringLiteral("id"));
    h.hrInicial = q.hora(QStringLiteral("hrInicial"));
    h.hrFinal = q.hora(QStringLiteral("hrFinal"));
    return h;
}

}  // namespace

void TDaoHoraEntrega::SalvaHoraEntrega(const THoraEntrega& h)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO HoraEntrega (hrInicial, hrFinal) VALUES (:hrInicial, :hrFinal)"))
        .bind(QStringLiteral(":hrInicial"), h.hrInicial)
        .bind(QStringLiteral(":hrFinal"), h.hrFinal)
        .exec();
}

void TDaoHoraEntrega::AlteraHoraEntrega(const THoraEntrega& h)
{
    // An id that matches no row changes nothing, and this method does not report it to the caller.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE HoraEntrega SET hrInicial = :hrInicial, hrFinal = :hrFinal WHERE id = :id"))
        .bind(QStringLiteral(":hrInicial"), h.hrInicial)
        .bind(QStringLiteral(":hrFinal"), h.hrFinal)
        .bind(QStringLiteral(":id"), h.id)
        .exec();
}

void TDaoHoraEntrega::ExcluirHoraEntrega(int id)
{
    // Deleting an id that is not there is likewise silent.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM HoraEntrega WHERE id = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
}

std::optional<THoraEntrega> TDaoHoraEntrega::GetHoraEntrega(int id)
{
    Consulta q(DModulo->Conexao);
    q.sql(kColunasHoraEntrega + QStringLiteral("WHERE id = :id")).bind(QStringLiteral(":id"), id).exec();
    // The cursor stands before the first row until next() moves it, so this call both tests for a
    // row and makes it readable.
    if (!q.next()) return std::nullopt;
    return horaEntregaDaLinha(q);
}

QList<THoraEntrega> TDaoHoraEntrega::GetHorasEntregas()
{
    // one statement for the whole list: the order window loads it on opening
    Consulta q(DModulo->Conexao);
    // Windows without a start time come first, ahead of the earliest one.
    q.sql(kColunasHoraEntrega + QStringLiteral("ORDER BY hrInicial NULLS FIRST, id")).exec();
    QList<THoraEntrega> lista;
    while (q.next()) lista.append(horaEntregaDaLinha(q));
    return lista;
}

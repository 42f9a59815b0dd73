/*
 * Reads cost centres from TpLancto and turns each row into a value. The lookups and the list start
 * from the same column list and share one row reader, so a column added to the first must also be
 * read in the second.
 */
#include "domain/DaoCentroCusto.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

// The closing space matters: the callers append their WHERE straight after it.
const char kColunasCentroCusto[] = "SELECT cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, dsMemo FROM TpLancto ";

TCentroCusto centroCustoDaLinha(const Consulta& q)
{
    TCentroCusto c;
    c.cdCentroCusto = q.inteiro(QStringLiteral("cdTipo"));
    c.dsCentroCusto = q.texto(QStringLiteral("dsCusto"));
    c.tipo = q.texto(QStringLiteral("dsStatus"));
    c.ativo = q.texto(QStringLiteral("dsFlag")) == u"S";
    c.aplicacao = q.texto(QStringLiteral("dsMemo"));
    return c;
}

TCentroCusto primeiroCentroCusto(Consulta& q)
{
    q.exec();
    // Only the first row is read, so a query that can match several must order them itself.
    return q.next() ? centroCustoDaLinha(q) : TCentroCusto{};
}

}  // namespace

TCentroCusto TDaoCentroCusto::GetCentroCusto(int codigo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QLatin1String(kColunasCentroCusto) + QStringLiteral("WHERE cdTipo = :codigo"))
        .bind(QStringLiteral(":codigo"), codigo);
    return primeiroCentroCusto(q);
}

TCentroCusto TDaoCentroCusto::GetCentroCustoPorDescricao(const QString& dsCentroCusto)
{
    Consulta q(DModulo->Conexao);
    // With the rows ordered by cdTipo, the lowest code wins when descriptions repeat.
    q.sql(QLatin1String(kColunasCentroCusto) + QStringLiteral("WHERE ")
          + q.dialeto().igualSemCaixa(QStringLiteral("dsCusto"), QStringLiteral(":dsCusto"))
          + QStringLiteral(" ORDER BY cdTipo"))
        .bind(QStringLiteral(":dsCusto"), dsCentroCusto);
    return primeiroCentroCusto(q);
}

ListaCentrosCustos TDaoCentroCusto::GetCentrosCustos(const QString& tipo, const QString& ativos)
{
    // The kind is bound as a parameter, while ativos only picks between fixed conditions and never
    // enters the SQL text.
    QString sql = QLatin1String(kColunasCentroCusto) + QStringLiteral("WHERE dsStatus = :tipo ");
    if (ativos == u"1")
        sql += QStringLiteral("AND dsAtivo = 'S' ");
    else if (ativos == u"0")
        sql += QStringLiteral("AND dsAtivo = 'N' ");
    Consulta q(DModulo->Conexao);
    q.sql(sql + QStringLiteral("ORDER BY dsCusto NULLS FIRST, cdTipo")).bind(QStringLiteral(":tipo"), tipo).exec();
    ListaCentrosCustos lista;
    while (q.next()) lista.append(centroCustoDaLinha(q));
    return lista;
}

#include "domain/DAOFator.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace {

TFator fatorDaLinha(const Consulta& q)
{
    TFator f;
    f.idFator = q.inteiro(QStringLiteral("idFator"));
    f.dsFator = q.texto(QStringLiteral("dsFator"));
    f.vlFator = q.moeda(QStringLiteral("vlFator"));
    f.diasExpiracao = q.inteiro(QStringLiteral("diasExpiracao"));
    return f;
}

}  // namespace

TFator TDaoFator::getFator(int idFator)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator WHERE idFator = :idFator"))
        .bind(QStringLiteral(":idFator"), idFator)
        .exec();
    return q.next() ? fatorDaLinha(q) : TFator{};
}

QList<TFator> TDaoFator::getFatores()
{
    // One statement for the whole list, in the same description order the
    // per-code loads would give.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator ORDER BY dsFator NULLS FIRST, idFator"))
        .exec();
    QList<TFator> lista;
    while (q.next()) lista.append(fatorDaLinha(q));
    return lista;
}

void TDaoFator::SalvaFator(const TFator& Fator)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO Fator (dsFator, vlFator, diasExpiracao) "
                            "VALUES (:dsFator, :vlFator, :diasExpiracao)"))
        .bind(QStringLiteral(":dsFator"), Fator.dsFator)
        .bind(QStringLiteral(":vlFator"), Fator.vlFator)
        .bind(QStringLiteral(":diasExpiracao"), Fator.diasExpiracao)
        .exec();
}

void TDaoFator::AtualizaFator(int idFator, const TFator& Fator)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Fator SET dsFator = :dsFator, vlFator = :vlFator, "
                            "diasExpiracao = :diasExpiracao WHERE idFator = :idFator"))
        .bind(QStringLiteral(":dsFator"), Fator.dsFator)
        .bind(QStringLiteral(":vlFator"), Fator.vlFator)
        .bind(QStringLiteral(":diasExpiracao"), Fator.diasExpiracao)
        .bind(QStringLiteral(":idFator"), idFator)
        .exec();
}

void TDaoFator::ExcuirFator(int idFator)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM Fator WHERE idFator = :idFator"))
        .bind(QStringLiteral(":idFator"), idFator)
        .exec();
}

QString TDaoFator::getQueryFator(int idFator, const QString& dsFator)
{
    QString texto = QStringLiteral("SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator");
    QStringList condicoes;
    if (idFator > 0) condicoes << QStringLiteral("idFator = :idFator");
    if (!dsFator.isEmpty())
        condicoes << Dialeto(DModulo->Conexao).comoSemCaixa(QStringLiteral("dsFator"), QStringLiteral(":dsFator"));
    if (!condicoes.isEmpty()) texto += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return texto;
}

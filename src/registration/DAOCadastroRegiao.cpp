/*
 * Lists, inserts, renames and deletes the rows of Regiao. The list function only composes two
 * statements, one for the rows and one for their count, over the same condition and parameters;
 * the writes run at once on the connection given. Deletion goes through the shared
 * delete-unless-used routine.
 */
#include "registration/DAOCadastroRegiao.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"

ConsultaPaginada TDAOCadastroRegiao::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    QString onde = QStringLiteral(" WHERE 1 = 1");
    QString ordem = QStringLiteral(" ORDER BY UPPER(dsRegiao) NULLS FIRST, cdRegiao");
    if (filtro == Filtro::Codigo) {
        onde += ListaConsulta::condicaoCodigoComeca(texto, QStringLiteral("cdRegiao"), QStringLiteral(":cdRegiao"),
                                                    c.parametros, motor);
        ordem = QStringLiteral(" ORDER BY cdRegiao");
    } else if (filtro == Filtro::Regiao) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("dsRegiao"), QStringLiteral(":dsRegiao"),
                                            c.parametros, motor);
    }
    c.selecao = QStringLiteral("SELECT cdRegiao AS Codigo, dsRegiao AS Regiao FROM Regiao") + onde + ordem;
    // Shares the condition, and so the markers, with the list above; the order is left out because
    // it has no bearing on a count.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Regiao") + onde;
    return c;
}

void TDAOCadastroRegiao::insere(const QSqlDatabase& db, int cdRegiao, const QString& dsRegiao)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (:cdRegiao, :dsRegiao)"))
        .bind(QStringLiteral(":cdRegiao"), cdRegiao)
        .bind(QStringLiteral(":dsRegiao"), dsRegiao)
        .exec();
}

void TDAOCadastroRegiao::altera(const QSqlDatabase& db, int cdRegiao, const QString& dsRegiao)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Regiao SET dsRegiao = :dsRegiao WHERE cdRegiao = :cdRegiao"))
        .bind(QStringLiteral(":dsRegiao"), dsRegiao)
        .bind(QStringLiteral(":cdRegiao"), cdRegiao)
        .exec();
}

ExclusaoSemUso TDAOCadastroRegiao::exclui(const QSqlDatabase& db, int cdRegiao)
{
    // The routine looks for the code under one column name in both tables, so Cliente must call it
    // cdRegiao too.
    return excluiSemUso(db, QStringLiteral("Regiao"), QStringLiteral("cdRegiao"), QStringLiteral("Cliente"), cdRegiao);
}

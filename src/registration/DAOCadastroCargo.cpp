/*
 * Holds the SQL of the Cargo table: a paged list query that is only built here, and the writes,
 * which run at once on the connection passed in. No write starts or commits a transaction, so that
 * stays with the caller.
 */
#include "registration/DAOCadastroCargo.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"

ConsultaPaginada TDAOCadastroCargo::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    // An always true condition lets a filter be appended, or nothing at all.
    QString onde = QStringLiteral(" WHERE 1 = 1");
    // cdCargo breaks ties between equal names, so rows keep a fixed order from page to page.
    QString ordem = QStringLiteral(" ORDER BY UPPER(nmCargo) NULLS FIRST, cdCargo");
    if (filtro == Filtro::Codigo) {
        onde += ListaConsulta::condicaoCodigoComeca(texto, QStringLiteral("cdCargo"), QStringLiteral(":cdCargo"),
                                                    c.parametros, motor);
        ordem = QStringLiteral(" ORDER BY cdCargo");
    } else if (filtro == Filtro::Cargo) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("nmCargo"), QStringLiteral(":nmCargo"),
                                            c.parametros, motor);
    }
    c.selecao = QStringLiteral("SELECT cdCargo AS Codigo, nmCargo AS Cargo FROM Cargo") + onde + ordem;
    // Shares the WHERE text and parameters of the selection, so the total matches the listed rows.
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Cargo") + onde;
    return c;
}

void TDAOCadastroCargo::insere(const QSqlDatabase& db, int cdCargo, const QString& nmCargo)
{
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (:cdCargo, :nmCargo)"))
        .bind(QStringLiteral(":cdCargo"), cdCargo)
        .bind(QStringLiteral(":nmCargo"), nmCargo)
        .exec();
}

void TDAOCadastroCargo::altera(const QSqlDatabase& db, int cdCargo, const QString& nmCargo)
{
    Consulta(db)
        .sql(QStringLiteral("UPDATE Cargo SET nmCargo = :nmCargo WHERE cdCargo = :cdCargo"))
        .bind(QStringLiteral(":nmCargo"), nmCargo)
        .bind(QStringLiteral(":cdCargo"), cdCargo)
        .exec();
}

// Funcionario is handed over as the table that may use the job; the outcome is returned for the
// caller to act on.
ExclusaoSemUso TDAOCadastroCargo::exclui(const QSqlDatabase& db, int cdCargo)
{
    return excluiSemUso(db, QStringLiteral("Cargo"), QStringLiteral("cdCargo"), QStringLiteral("Funcionario"), cdCargo);
}

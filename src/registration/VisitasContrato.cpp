/*
 * Plans preventive visits and stores them as open calls, and reads the option lists for
 * technicians and equipment. The dates that datas works out have the form agenda takes, one call
 * being written per date. Only agenda writes, and it relies on the caller's transaction to keep
 * its lock and to undo a partly written series.
 */
#include "registration/VisitasContrato.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"

#include <QTime>
#include <cmath>

namespace VisitasContrato {

QList<QDate> datas(const QDate& inicio, const QDate& fim, int visitas)
{
    QList<QDate> dias;
    // Besides giving an empty list for bad input, this keeps the division below from having a zero
    // divisor.
    if (visitas <= 0 || !inicio.isValid() || !fim.isValid()) return dias;
    // From 15 January to 31 December of a common year there are 350 days; with 4 visits, 350 / 4 /
    // 30 = 2.92, so the step is 2 and the visits fall on the first of March, May, July and
    // September.
    const int passo = int(std::trunc(double(inicio.daysTo(fim)) / visitas / 30.0));
    QDate anterior = inicio;
    for (int i = 0; i < visitas; ++i) {
        anterior = anterior.addMonths(passo);
        anterior = QDate(anterior.year(), anterior.month(), 1);
        // Only the listed date is capped at fim; anterior itself keeps advancing from its own
        // month.
        dias << (anterior > fim ? fim : anterior);
    }
    return dias;
}

bool haChamadoAberto(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT C.dtData AS Data, C.hrmarcada AS Hora_Marcada, P.nmPessoa "
                         "FROM Chamado C, Funcionario F, Pessoa P WHERE C.cdPessoa_1 = F.cdPessoa "
                         "AND C.cdPessoa = P.cdPessoa AND C.dsStatus = 'A' AND C.cdPessoa = :cdPessoa "
                         "AND C.dsTipo = 'P'"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    // Only the existence of a row matters; the selected columns are not read.
    return q.next();
}

QList<int> agenda(const QSqlDatabase& db, const QList<QDate>& datas, const Visita& visita)
{
    Dialeto::travaTabela(db, QStringLiteral("Chamado"));
    Consulta maximo(db);
    maximo.sql(QStringLiteral("SELECT COALESCE(MAX(cdChamado), 0) + 1 FROM Chamado"));
    Consulta insere(db);
    insere.sql(QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, dsCausa, cdPessoa, "
                              "cdPessoa_1, hrmarcada, dsContato) VALUES (:cdChamado, 'A', 'P', :dtData, :dsCausa, "
                              ":cdPessoa, :cdPessoa_1, :hrmarcada, :dsContato)"));
    QList<int> codigos;
    for (const QDate& dia : datas) {
        // The maximum is read again for every date so that it includes the call just inserted: if
        // the highest code is 40, three dates get 41, 42 and 43. An empty table starts at 1.
        const int codigo = maximo.execEscalar().toInt();
        insere.bind(QStringLiteral(":cdChamado"), codigo)
            .bind(QStringLiteral(":dtData"), dia)
            .bind(QStringLiteral(":dsCausa"), QStringLiteral("Visita preventiva"))
            .bind(QStringLiteral(":cdPessoa"), visita.cdPessoa)
            .bind(QStringLiteral(":cdPessoa_1"), visita.tecnico)
            .bind(QStringLiteral(":hrmarcada"), QTime(8, 0))
            .bind(QStringLiteral(":dsContato"), visita.contato.left(20))
            .exec();
        codigos << codigo;
    }
    return codigos;
}

namespace {

// Columns are read by position, so each query must select the name first and the code second;
// further ones, such as cdCargo, are ignored.
QList<Opcao> opcoesDe(Consulta& q)
{
    q.exec();
    QList<Opcao> lista;
    while (q.next()) lista.append({q.valor(0).toString(), q.valor(1).toInt()});
    return lista;
}

}  // namespace

QList<Opcao> tecnicos(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT P.nmPessoa AS \"Técnico\", P.cdPessoa AS \"Código\", C.cdCargo FROM Pessoa P "
                         "INNER JOIN Funcionario U ON U.cdPessoa = P.cdPessoa INNER JOIN Cargo C "
                         "ON C.cdCargo = U.cdCargo WHERE P.Ser = 'U' AND P.dsAtivo = 'S' "
                         "AND UPPER(C.nmCargo) IN ('VENDEDOR', 'CAIXA', 'MECANICO', 'TÉCNICO') "
                         "ORDER BY P.nmPessoa, P.cdPessoa"));
    return opcoesDe(q);
}

QList<Opcao> equipamentos(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsModelo, nrObjeto FROM Objeto ORDER BY nrObjeto"));
    return opcoesDe(q);
}

}  // namespace VisitasContrato

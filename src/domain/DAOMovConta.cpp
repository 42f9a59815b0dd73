/*
 * Finds the highest receipt number and records account movements in MovConta. Both functions work
 * on the connection they are given, so they can take part in the caller's transaction. The receipt
 * number travels between them through the caller as a QVariant, so that its null survives.
 */
#include "domain/DAOMovConta.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "schema/LarguraColuna.h"

QVariant CVN_ULTIMO_RECIBO(const QSqlDatabase& db)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT MAX(idRecibo) AS Ultimo FROM Recibo")).exec();
    // MAX over an empty table still gives one row, holding NULL, so the null test is what catches
    // it.
    if (!q.next() || q.nulo(QStringLiteral("Ultimo"))) return QVariant(QMetaType::fromType<int>());
    return q.inteiro(QStringLiteral("Ultimo"));
}

int GravaMovContaCofre(const QSqlDatabase& db, const TMovContaCofre& m)
{
    // Lock before reading: otherwise two writers could both see 41 and both take 42.
    Dialeto::travaTabela(db, QStringLiteral("MovConta"));
    const int chave =
        Consulta(db).sql(QStringLiteral("SELECT COALESCE(MAX(cdlancto), 0) + 1 FROM MovConta")).execEscalar().toInt();
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, "
                         "nrRecibo, cdCodigo) VALUES (:cdlancto, :nrConta, :dtdata, :dstipo, :vlValor, '', "
                         ":dsHistorico, :nrRecibo, :cdCodigo)"))
        .bind(QStringLiteral(":cdlancto"), chave)
        .bind(QStringLiteral(":nrConta"), cortaParaColuna(QStringLiteral("MovConta"), QStringLiteral("nrConta"), m.nrConta))
        .bind(QStringLiteral(":dtdata"), m.dtData)
        .bind(QStringLiteral(":dstipo"), m.dsTipo)
        .bind(QStringLiteral(":vlValor"), m.vlValor)
        .bind(QStringLiteral(":dsHistorico"),
              cortaParaColuna(QStringLiteral("MovConta"), QStringLiteral("dsHistorico"), m.dsHistorico));
    // toInt() on a null QVariant gives 0, which would be stored as a receipt number.
    if (m.nrRecibo.isNull())
        q.bindNulo(QStringLiteral(":nrRecibo"));
    else
        q.bind(QStringLiteral(":nrRecibo"), m.nrRecibo.toInt());
    q.bind(QStringLiteral(":cdCodigo"), m.cdCodigo).exec();
    return chave;
}

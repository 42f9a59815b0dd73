/*
 * Writes rows to the LogEventos table, each recording an event with its date, time, texts, value,
 * user and option. The public functions differ in where the date and the connection come from, and
 * all end in insere, which binds the values and runs the one INSERT. Those that use the shared
 * DModulo connection throw ErroBanco when there is none; SalvaLogEventosEm works on the connection
 * it is given.
 */
#include "core/LogEventos.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"
#include "schema/LarguraColuna.h"

namespace {

// A text cut to its column of LogEventos; an empty one is written as empty,
// not as NULL.
QString corta(const char* coluna, const QString& texto)
{
    // The column name picks the limit, so it must be the one the text is bound to.
    const QString cortado = cortaParaColuna(QStringLiteral("LogEventos"), QString::fromLatin1(coluna), texto);
    return cortado.isNull() ? QStringLiteral("") : cortado;
}

// Returns the idLogEventos of the new row, which the RETURNING clause hands back from the INSERT
// itself, so no second query is needed.
qint64 insere(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
              const QString& dsLancamento, const QString& dsDocumento, double vlValor, int cdUsuario,
              const QString& cdOpcao, const QString& dadosAlteracao)
{
    Consulta q(db);
    q.sql(QStringLiteral(
              "INSERT INTO LogEventos (dtEvento, hrEvento, dsEvento, dsLancamento, dsDocumento, vlValor, "
              "cdUsuario, cdOpcao, DadosAlteracao) VALUES (:dtEvento, :hrEvento, :dsEvento, :dsLancamento, "
              ":dsDocumento, :vlValor, :cdUsuario, :cdOpcao, :DadosAlteracao) RETURNING idLogEventos"))
        .bind(QStringLiteral(":dtEvento"), dtEvento)
        .bind(QStringLiteral(":hrEvento"), hrEvento)
        .bind(QStringLiteral(":dsEvento"), corta("dsEvento", dsEvento))
        .bind(QStringLiteral(":dsLancamento"), corta("dsLancamento", dsLancamento))
        .bind(QStringLiteral(":dsDocumento"), corta("dsDocumento", dsDocumento))
        .bind(QStringLiteral(":vlValor"), Moeda::deDouble(vlValor))
        .bind(QStringLiteral(":cdUsuario"), cdUsuario)
        .bind(QStringLiteral(":cdOpcao"), cdOpcao);
    // A null text means no change data and is stored as NULL; an empty but non-null one is bound
    // as a text. Callers choose between the two by what they pass.
    if (dadosAlteracao.isNull())
        q.bindNulo(QStringLiteral(":DadosAlteracao"));
    else
        q.bind(QStringLiteral(":DadosAlteracao"), dadosAlteracao);
    return q.execEscalar().toLongLong();
}

}  // namespace

int SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                    const QString& dsLancamento, const QString& dsDocumento, double vlValor,
                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    // Tested before Conexao is reached, since DModulo may be null; the caller gets an exception
    // and no row is written.
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    return int(insere(DModulo->Conexao, dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                      dadosAlteracao));
}

int SalvaLogEventos(const QString& dsEvento, const QDate& dtEvento, const QString& hrEvento,
                    const QString& dsLancamento, const QString& dsDocumento, double vlValor,
                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    // The date is stored at midnight; the time of the event travels only in hrEvento. The explicit
    // QDateTime also selects the other overload, which does the connection test.
    return SalvaLogEventos(dsEvento, QDateTime(dtEvento, QTime(0, 0)), hrEvento, dsLancamento, dsDocumento,
                           vlValor, cdUsuario, cdOpcao, dadosAlteracao);
}

void SalvaLogEventosHoraServidor(const QString& dsEvento, const QString& dsLancamento,
                                 const QString& dsDocumento, double vlValor, int cdUsuario,
                                 const QString& cdOpcao)
{
    // one reading of the clock, so date and time cannot straddle midnight
    const QDateTime agora = RelogioServidor::agora();
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    // Date and time are split as in the QDate form: midnight in dtEvento, the clock time in
    // hrEvento. The null QString() leaves DadosAlteracao as NULL.
    insere(DModulo->Conexao, dsEvento, QDateTime(agora.date(), QTime(0, 0)), Datas::hora(agora.time()), dsLancamento,
           dsDocumento, vlValor, cdUsuario, cdOpcao, QString());
}

// For a caller with its own connection: DModulo is not consulted, and if a transaction is open on
// db, the log row is committed or rolled back with the rest of it.
int SalvaLogEventosEm(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento,
                      const QString& hrEvento, const QString& dsLancamento, const QString& dsDocumento,
                      double vlValor, int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return int(insere(db, dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                      dadosAlteracao));
}

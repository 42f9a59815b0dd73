#include "core/LogEventos.h"

#include "core/DataModulo.h"
#include "core/RelogioServidor.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Erros.h"

namespace {

// The first n characters, never splitting a character that takes two UTF-16
// units (PostgreSQL would refuse the broken text).
QString corta(const QString& texto, int n)
{
    int unidades = 0;
    for (int c = 0; c < n && unidades < texto.size(); ++c)
        unidades += (texto.at(unidades).isHighSurrogate() && unidades + 1 < texto.size()) ? 2 : 1;
    // an empty text is written as empty, not as NULL
    const QString cortado = texto.left(unidades);
    return cortado.isNull() ? QStringLiteral("") : cortado;
}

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
        .bind(QStringLiteral(":dsEvento"), corta(dsEvento, 50))
        .bind(QStringLiteral(":dsLancamento"), corta(dsLancamento, 12))
        .bind(QStringLiteral(":dsDocumento"), corta(dsDocumento, 12))
        .bind(QStringLiteral(":vlValor"), Moeda::deDouble(vlValor))
        .bind(QStringLiteral(":cdUsuario"), cdUsuario)
        .bind(QStringLiteral(":cdOpcao"), cdOpcao);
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
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    return int(insere(DModulo->Conexao, dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                      dadosAlteracao));
}

int SalvaLogEventos(const QString& dsEvento, const QDate& dtEvento, const QString& hrEvento,
                    const QString& dsLancamento, const QString& dsDocumento, double vlValor,
                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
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
    insere(DModulo->Conexao, dsEvento, QDateTime(agora.date(), QTime(0, 0)), Datas::hora(agora.time()), dsLancamento,
           dsDocumento, vlValor, cdUsuario, cdOpcao, QString());
}

int SalvaLogEventosEm(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento,
                      const QString& hrEvento, const QString& dsLancamento, const QString& dsDocumento,
                      double vlValor, int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return int(insere(db, dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                      dadosAlteracao));
}

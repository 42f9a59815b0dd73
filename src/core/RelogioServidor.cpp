/*
 * Answers the server's date and time, asking the database on each call to agora() unless
 * defineFonte has set another source. It also keeps one system date in memory: PegaDatabanco
 * returns that one, while DataServidor and pegaHoraBanco ask again each time. After midnight the
 * kept date can therefore differ from the server's.
 */
#include "core/RelogioServidor.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"

namespace RelogioServidor {

namespace {

Fonte& fonteDefinida()
{
    static Fonte f;
    return f;
}

QDate& dataGuardada()
{
    static QDate d;
    return d;
}

QDateTime perguntaAoBanco()
{
    if (!DModulo) throw ErroBanco(QStringLiteral("Sem conexão com o banco de dados."));
    const QSqlDatabase& db = DModulo->Conexao;
    const QDateTime agora = Datas::dataHoraDoBanco(
        Consulta(db).sql(QStringLiteral("SELECT %1 AS agora").arg(Dialeto(db).agora())).execEscalar());
    if (!agora.isValid()) throw ErroBanco(QStringLiteral("O servidor não informou a data e a hora."));
    return agora;
}

}  // namespace

QDateTime agora()
{
    const Fonte& f = fonteDefinida();
    return f ? f() : perguntaAoBanco();
}

void defineFonte(Fonte fonte)
{
    fonteDefinida() = std::move(fonte);
}

QDate leDataSistema()
{
    dataGuardada() = agora().date();
    return dataGuardada();
}

QDate dataSistema()
{
    return dataGuardada();
}

void esqueceDataSistema()
{
    dataGuardada() = QDate();
}

}  // namespace RelogioServidor

QString pegaHoraBanco()
{
    return Datas::hora(RelogioServidor::agora().time());
}

QDate PegaDatabanco()
{
    const QDate d = RelogioServidor::dataSistema();
    // An invalid date means none was read yet or esqueceDataSistema dropped it; this call then
    // reads and keeps a new one.
    return d.isValid() ? d : RelogioServidor::leDataSistema();
}

QString DataServidor()
{
    return Datas::texto(RelogioServidor::agora().date());
}

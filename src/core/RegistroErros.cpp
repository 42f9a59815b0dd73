/*
 * Composes one log line from date, time, user, origin and message, and lets no exception out to
 * the caller.
 */
#include "core/RegistroErros.h"

#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"

#include <QDateTime>
#include <exception>

namespace {

QString quandoRegistrar(DataDoLog data)
{
    // Date and time share one try, so a line never mixes two clocks: if the time fails after the
    // date was obtained, the workstation supplies both.
    try {
        const QString dia = data == DataDoLog::Servidor ? DataServidor()
                                                         : PegaDatabanco().toString(QStringLiteral("dd/MM/yyyy"));
        return dia + QStringLiteral(" | ") + pegaHoraBanco();
    } catch (const std::exception&) {
        return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy | hh:mm:ss"));
    }
}

}  // namespace

void RegistraErroNoLog(const QString& origem, const QString& mensagem, DataDoLog data) noexcept
{
    try {
        AnexaLinhaLog(quandoRegistrar(data), gCodigoUsuario, origem, mensagem);
    } catch (...) {
        // an unwritable log must not hide the answer
    }
}

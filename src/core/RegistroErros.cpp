#include "core/RegistroErros.h"

#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"

#include <QDateTime>
#include <exception>

namespace {

QString quandoRegistrar()
{
    try {
        return PegaDatabanco().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") + pegaHoraBanco();
    } catch (const std::exception&) {
        return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy | hh:mm:ss"));
    }
}

}  // namespace

void RegistraErroNoLog(const QString& origem, const QString& mensagem) noexcept
{
    try {
        AnexaLinhaLog(quandoRegistrar(), gCodigoUsuario, origem, mensagem);
    } catch (...) {
        // an unwritable log must not hide the answer
    }
}

/*
 * Logs one failed save without letting an Erro out: the time and the writing have separate try
 * blocks, so losing the server changes the clock used and the line is still attempted.
 */
#include "registration/AnotaFalha.h"

#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "core/RelogioEstacao.h"
#include "core/RelogioServidor.h"
#include "platform/Datas.h"
#include "platform/Erros.h"

void AnotaFalhaGravacao(const QString& origem, const QString& mensagem)
{
    QString quando;
    try {
        quando = DataServidor() + QStringLiteral(" | ") + pegaHoraBanco();
    } catch (const Erro&) {
        // Gives date and time the same " | " separator as the server's branch.
        quando = Datas::dataHora(RelogioEstacao::agora()).replace(u' ', QStringLiteral(" | "));
    }
    try {
        AnexaLinhaLog(quando, gCodigoUsuario.texto(), origem, mensagem);
    } catch (const Erro&) {
        // the failure is told on screen all the same
    }
}

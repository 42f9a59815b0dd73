/*
 * Sends the print queue's messages to the error log and, at the program's end, keeps a wait window
 * alive until the queue finishes.
 */
#include "shell/ImpressoesEstacao.h"

#include "core/FrmAguarde.h"
#include "core/RegistroErros.h"
#include "platform/FilaImpressao.h"

#include <QCoreApplication>

void LigaFilaImpressao()
{
    FilaImpressao::defineAviso(
        [](const QString& mensagem) { RegistraErroNoLog(QStringLiteral("ImprimeArquivoTexto"), mensagem); });
}

void TerminaFilaImpressao()
{
    // With nothing pending no window is built, and termina(-1) ends the queue directly.
    if (!FilaImpressao::pendente()) {
        FilaImpressao::termina(-1);
        return;
    }
    TformAguarde aguarde;
    aguarde.show();
    // the window's frames, and what the queue tells, need the events
    while (!FilaImpressao::termina(50)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
}

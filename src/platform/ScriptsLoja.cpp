#include "platform/ScriptsLoja.h"

#include "platform/Ambiente.h"
#include "platform/Arquivos.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kPausaPadrao = 2000;
QAtomicInt g_pausa(kPausaPadrao);

}  // namespace

namespace ScriptsLoja {

QString localiza(const QString& nome)
{
    const QString caminho = Arquivos::localiza(Ambiente::arquivoPrograma(nome));
    return QFileInfo(caminho).isFile() ? caminho : QString();
}

bool inicia(const QString& nome)
{
    const QString script = localiza(nome);
    if (script.isEmpty()) return false;
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {script}, Ambiente::pastaPrograma());
}

int pausaAposImpressao() { return g_pausa.loadRelaxed(); }

void definePausaAposImpressao(int milissegundos) { g_pausa.storeRelaxed(qMax(0, milissegundos)); }

void pausa()
{
    const int ms = pausaAposImpressao();
    if (ms > 0) QThread::msleep(ulong(ms));
}

}  // namespace ScriptsLoja

#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace Ambiente {

QString pastaPrograma()
{
    const QString env = qEnvironmentVariable("VESK_PASTA");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString arquivoPrograma(const QString& nome)
{
    return QDir(pastaPrograma()).filePath(nome);
}

void configuraLocalidade()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

}  // namespace Ambiente

#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    // With TZ unset the C library reads /etc/localtime again at every local-time
    // conversion (a stat each time); a date read from the database converts
    // several times, which made a list of a few rows spend a third of its time
    // there. Naming the same file keeps the zone and lets the library keep it.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

}  // namespace Ambiente

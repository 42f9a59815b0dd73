/*
 * Supplies the program's version, its executable's date and its site and contact settings.
 */
#include "app/shell/Programa.h"

#include "VersaoPrograma.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Programa {

QString versao() { return QStringLiteral(VESK_VERSAO); }

QDateTime dataExecutavel()
{
    const QFileInfo f(QCoreApplication::applicationFilePath());
    // When the executable's file is not found, midnight of 1 January 1999 is returned, so callers
    // get a valid date.
    return f.exists() ? f.lastModified() : QDateTime(QDate(1999, 1, 1), QTime(0, 0));
}

QString dataHoraTexto(const QDateTime& dt) { return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

Ajustes ajustes()
{
    Ajustes a;
    a.site = QStringLiteral("www.corvane.com.br");
    a.contato = a.site;
    return a;
}

}  // namespace Programa

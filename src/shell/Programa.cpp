#include "shell/Programa.h"

#include "VersaoPrograma.h"
#include "core/ArquivosEstacao.h"
#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>

namespace {
QMutex g_mutexExecutavel;
QString g_executavelDeTeste;
}  // namespace

namespace Programa {

QString versao() { return QStringLiteral(VESK_VERSAO); }

double versaoSistema(const QString& versao)
{
    const QStringList numeros = versao.trimmed().split(u'.');
    bool ok = false;
    const double v = QString(numeros.value(0) + u'.' + numeros.value(1, QStringLiteral("0"))).toDouble(&ok);
    return ok ? v : 0;
}

QString arquivoExecutavel()
{
    {
        QMutexLocker l(&g_mutexExecutavel);
        // The name is copied out while the lock is held, so a concurrent defineArquivoExecutavel
        // cannot change it halfway.
        if (!g_executavelDeTeste.isEmpty()) return g_executavelDeTeste;
    }
    return QCoreApplication::applicationFilePath();
}

void defineArquivoExecutavel(const QString& arquivo)
{
    QMutexLocker l(&g_mutexExecutavel);
    g_executavelDeTeste = arquivo;
}

QDateTime dataExecutavel() { return DataArquivo(arquivoExecutavel()); }

QString dataHoraTexto(const QDateTime& dt) { return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

Ajustes ajustes()
{
    const QString secao = QStringLiteral("VESK");
    Ajustes a;
    a.site = LeIni(secao, QStringLiteral("Site"), QStringLiteral("www.corvane.com.br")).trimmed();
    // The site must be read first, as it is the default given for the contact.
    a.contato = LeIni(secao, QStringLiteral("Contato"), a.site).trimmed();
    a.arquivoFundo = LeIni(secao, QStringLiteral("Fundo"), QString()).trimmed();
    a.arquivoQRCode = LeIni(secao, QStringLiteral("QRCode"), QString()).trimmed();
    // a bare file name is looked for beside the program
    for (QString* arquivo : {&a.arquivoFundo, &a.arquivoQRCode})
        if (!arquivo->isEmpty() && QFileInfo(*arquivo).isRelative()) *arquivo = Ambiente::arquivoPrograma(*arquivo);
    return a;
}

QPixmap figura(const QString& arquivo)
{
    // A picture of the whole screen fits many times over.
    constexpr qint64 kMaximo = 20 * 1024 * 1024;
    const QFileInfo fi(arquivo);
    // The type and size are checked before QPixmap opens the file: a folder or a FIFO gives a null
    // pixmap, while exactly 20971520 bytes still loads.
    if (arquivo.isEmpty() || !fi.isFile() || fi.size() > kMaximo) return QPixmap();
    return QPixmap(arquivo);
}

}  // namespace Programa

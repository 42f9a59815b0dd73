#include "platform/TravaInstancia.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <unistd.h>

// POSIX record locks belong to the process: the system checks them against
// other processes only, which is exactly "another instance holds it", and it
// releases them when the process dies. The descriptor must stay open for the
// whole run, since closing any descriptor of the file drops the locks.
namespace {

QMutex g_mutexTravas;
QHash<QString, int>& descritores()
{
    static QHash<QString, int> d;
    return d;
}

QString chave(const QString& arquivo) { return QFileInfo(arquivo).absoluteFilePath(); }

struct flock regiao(short tipo)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return fl;
}

}  // namespace

namespace TravaInstancia {

bool toma(const QString& arquivo)
{
    QMutexLocker l(&g_mutexTravas);
    const QString k = chave(arquivo);
    if (descritores().contains(k)) return true;
    const QByteArray nome = QFile::encodeName(k);
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // a lock file another user created may be read-only for us; a shared hold needs only reading
    if (fd < 0) fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock fl = regiao(F_RDLCK);
    if (::fcntl(fd, F_SETLK, &fl) != 0) {
        ::close(fd);
        return false;
    }
    descritores().insert(k, fd);
    return true;
}

bool outroProcesso(const QString& arquivo)
{
    QMutexLocker l(&g_mutexTravas);
    const QString k = chave(arquivo);
    int fd = descritores().value(k, -1);
    const bool proprio = fd >= 0;
    if (!proprio) {
        // Opening and closing another descriptor of a file this process
        // holds would drop the hold; hence only when it holds none.
        fd = ::open(QFile::encodeName(k).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
    }
    struct flock fl = regiao(F_WRLCK);
    const bool outro = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    if (!proprio) ::close(fd);
    return outro;
}

void solta(const QString& arquivo)
{
    QMutexLocker l(&g_mutexTravas);
    const QString k = chave(arquivo);
    if (!descritores().contains(k)) return;
    ::close(descritores().take(k));
}

}  // namespace TravaInstancia

/*
 * Joins two pseudo-terminals through socat and plays the scale on one of them. The constructor
 * waits for both links, opens the simulador end and hands its descriptor to a thread, which counts
 * each 0x05 byte and writes back the current answer. The test's thread changes that answer under
 * the mutex, while the stop flag and the counter are atomic.
 */
#include "SimuladorBalanca.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

SimuladorBalanca::SimuladorBalanca()
{
    const QString balanca = portaBalanca();
    const QString simulador = m_dir.filePath(QStringLiteral("simulador"));
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty,raw,echo=0,link=") + balanca,
                   QStringLiteral("pty,raw,echo=0,link=") + simulador});
    if (!m_socat.waitForStarted(3000)) {
        m_falha = QStringLiteral("socat não iniciou: ") + m_socat.errorString();
        return;
    }
    // Running out of time is no error by itself here: a simulador link still missing after 5 s
    // makes the open below fail, and that sets m_falha.
    QDeadlineTimer prazo(5000);
    while (!(QFile::exists(balanca) && QFile::exists(simulador)) && !prazo.hasExpired())
        QThread::msleep(10);
    const int fd = ::open(QFile::encodeName(simulador).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        m_falha = QStringLiteral("o par de pseudo-terminais não apareceu");
        return;
    }
    m_thread = std::thread([this, fd] { atende(fd); });
}

SimuladorBalanca::~SimuladorBalanca()
{
    // The thread is joined before socat goes, so it never polls a dead pair. After a failed start
    // there is no thread to join.
    m_parar = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_socat.state() != QProcess::NotRunning) {
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
}

QString SimuladorBalanca::portaBalanca() const { return m_dir.filePath(QStringLiteral("balanca")); }

void SimuladorBalanca::responde(const QByteArray& resposta)
{
    std::lock_guard trava(m_mutex);
    m_resposta = resposta;
}

void SimuladorBalanca::atende(int fd)
{
    while (!m_parar) {
        // The 20 ms limit lets an idle thread notice m_parar soon.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            QThread::msleep(10);  // the program's end is closed for now
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\x05') continue;
            ++m_pedidos;
            QByteArray resposta;
            {
                std::lock_guard trava(m_mutex);
                resposta = m_resposta;
            }
            if (!resposta.isEmpty()) (void)!::write(fd, resposta.constData(), size_t(resposta.size()));
        }
    }
    ::close(fd);
}

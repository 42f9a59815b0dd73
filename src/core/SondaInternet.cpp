/*
 * Finds out, away from the main thread, whether one of a list of addresses accepts a TCP
 * connection; no HTTP request is sent. inicia creates and starts the thread object, run tries the
 * addresses and emits terminou, and the queued handler then publishes the answer on the main
 * thread.
 */
#include "core/SondaInternet.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

std::atomic<bool> gInternetConectada{false};

void TConexao2::inicia(const Opcoes& opcoes,
                       std::function<void(bool, const QString&)> aoTerminar)
{
    auto* sonda = new TConexao2(opcoes);
    // The receiver lives on the main thread, so the answer is delivered there.
    QObject::connect(sonda, &TConexao2::terminou, QCoreApplication::instance(),
                     [aoTerminar = std::move(aoTerminar)](bool conectada) {
                         // Stored before the callback runs, so a callback that reads the flag
                         // already sees this answer.
                         gInternetConectada = conectada;
                         if (aoTerminar) aoTerminar(conectada, textoStatus(conectada));
                     },
                     Qt::QueuedConnection);
    QObject::connect(sonda, &QThread::finished, sonda, &QObject::deleteLater);
    sonda->start();
}

QString TConexao2::textoStatus(bool conectada)
{
    return conectada ? QStringLiteral("Internet: Conectada") : QStringLiteral("Internet: Desconectada");
}

bool TConexao2::alcanca(const QString& endereco, int tempoLimiteMs)
{
    QString texto = endereco.trimmed();
    if (texto.isEmpty()) return false;
    if (!texto.contains(QLatin1String("://"))) texto.prepend(QLatin1String("http://"));
    const QUrl url(texto);
    if (url.host().isEmpty()) return false;
    // Used only when the address names no port.
    const int padrao = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;

    QTcpSocket s;
    s.setProxy(QNetworkProxy::NoProxy);
    s.connectToHost(url.host(), quint16(url.port(padrao)));
    const bool ok = s.waitForConnected(tempoLimiteMs);
    s.abort();
    return ok;
}

void TConexao2::run()
{
    if (m_opcoes.esperaInicialMs > 0) QThread::msleep(ulong(m_opcoes.esperaInicialMs));
    bool conectada = false;
    // With three addresses that all time out, the default settings take about 800 + 3 x 3000 =
    // 9800 ms to report. An empty list reports false.
    for (const QString& e : m_opcoes.enderecos) {
        if (alcanca(e, m_opcoes.tempoLimiteMs)) {
            conectada = true;
            break;
        }
    }
    Q_EMIT terminou(conectada);
}

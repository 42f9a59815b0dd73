#pragma once
#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

// A blocking HTTP GET for the few places that reach a web server (postal-code
// lookup, product pictures). It waits in a local event loop that ignores user
// input, so the window that asked cannot be clicked again meanwhile.
namespace Http {

struct Opcoes {
    QNetworkProxy proxy{QNetworkProxy::NoProxy};
    int redirecionamentos = 0;   // how many redirects to follow (http/https only)
    qint64 tamanhoMaximo = 0;    // bytes; 0 = no cap
    int tempoLimiteMs = 15000;   // the whole request
};

struct Resposta {
    bool ok = false;    // finished with a 2xx status
    int status = 0;     // HTTP status, 0 when none came
    QByteArray corpo;
    QString erro;       // why it failed, for logs
};

// Only http and https addresses are fetched; anything else fails at once.
Resposta obtem(const QUrl& url, const Opcoes& opcoes = {});

}  // namespace Http

/*
 * Turns Qt's asynchronous reply into a plain return value. Handlers for redirects, size and time
 * run while a local loop spins; one that objects records its reason and aborts, which makes the
 * reply finish and the loop quit. The outcome is judged only after that, from the recorded reason,
 * then the network error, then the HTTP status.
 */
#include "platform/Http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

bool esquemaWeb(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https");
}

}  // namespace

namespace Http {

Resposta obtem(const QUrl& url, const Opcoes& opcoes)
{
    Resposta resposta;
    if (!url.isValid() || !esquemaWeb(url) || url.host().isEmpty()) {
        resposta.erro = QStringLiteral("endereço não suportado: %1").arg(url.toDisplayString());
        return resposta;
    }

    QNetworkAccessManager rede;
    rede.setProxy(opcoes.proxy);

    QNetworkRequest pedido(url);
    // Under the first policy each redirect waits for redirectAllowed; with 0 redirects a 302 is
    // itself the answer and ends as "resposta HTTP 302".
    if (opcoes.redirecionamentos > 0) {
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::UserVerifiedRedirectPolicy);
        pedido.setMaximumRedirectsAllowed(opcoes.redirecionamentos);
    } else {
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::ManualRedirectPolicy);
    }

    QNetworkReply* r = rede.get(pedido);
    QEventLoop laco;
    QTimer limite;
    limite.setSingleShot(true);
    QString motivoAbortar;
    const auto aborta = [&](const QString& motivo) {
        // The first reason stays, whatever further signals the abort sets off.
        if (motivoAbortar.isEmpty()) motivoAbortar = motivo;
        r->abort();
    };

    QObject::connect(r, &QNetworkReply::redirected, r, [&](const QUrl& destino) {
        if (esquemaWeb(destino)) Q_EMIT r->redirectAllowed();
        else aborta(QStringLiteral("redirecionamento recusado para %1").arg(destino.toDisplayString()));
    });
    if (opcoes.tamanhoMaximo > 0) {
        QObject::connect(r, &QNetworkReply::downloadProgress, r, [&](qint64 recebido, qint64 total) {
            // total is -1 when the server declares no length, so the bytes received are tested
            // too.
            if (recebido > opcoes.tamanhoMaximo || total > opcoes.tamanhoMaximo)
                aborta(QStringLiteral("resposta maior que %1 bytes").arg(opcoes.tamanhoMaximo));
        });
    }
    QObject::connect(&limite, &QTimer::timeout, r,
                     [&] { aborta(QStringLiteral("tempo esgotado (%1 ms)").arg(opcoes.tempoLimiteMs)); });
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);

    limite.start(opcoes.tempoLimiteMs);
    // A reply already finished emits no second signal, and the loop would never quit.
    if (!r->isFinished()) laco.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();

    resposta.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Looked at before error(), which after an abort only tells of a cancelled operation.
    if (!motivoAbortar.isEmpty()) {
        resposta.erro = motivoAbortar;
    } else if (r->error() != QNetworkReply::NoError) {
        resposta.erro = r->errorString();
    } else if (resposta.status < 200 || resposta.status > 299) {
        resposta.erro = QStringLiteral("resposta HTTP %1").arg(resposta.status);
    } else {
        resposta.corpo = r->readAll();
        resposta.ok = true;
    }
    // Left to rede's destructor, the reply would outlive the locals its handlers capture by
    // reference.
    delete r;
    return resposta;
}

}  // namespace Http

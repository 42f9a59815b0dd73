/*
 * Builds the map search address from the configured page and hands it to the opener set by
 * DefineAbridorNavegador or, without one, to the desktop. With no page configured the URL stays
 * empty, and opening ends there with false.
 */
#include "core/MapaEndereco.h"

#include "core/Rede.h"

#include <QDesktopServices>

namespace {

AbridorNavegador& abridorNavegador()
{
    static AbridorNavegador a;
    return a;
}

}  // namespace

bool MapaConfigurado() { return !gConfiguracaoRede.urlMapa.trimmed().isEmpty(); }

QUrl UrlMapaEndereco(const QString& endereco)
{
    if (!MapaConfigurado()) return {};
    QUrl url(gConfiguracaoRede.urlMapa.trimmed());
    url.setPath(QStringLiteral("/maps"));
    // built already encoded: only the address is outside text
    const QByteArray consulta = "f=q&source=s_q&hl=pt-BR&geocode=&q=" + QUrl::toPercentEncoding(endereco)
                              + "&jsv=143c&sspn=0.478436,0.545883&g=&ie=UTF8&ct=clnk&cd=1";
    // The text already holds its percent escapes: "A & B" travels as "A%20%26%20B", so its "&"
    // cannot start another parameter.
    url.setQuery(QString::fromLatin1(consulta), QUrl::StrictMode);
    return url;
}

bool AbreMapaEndereco(const QString& endereco)
{
    const QUrl url = UrlMapaEndereco(endereco);
    if (url.isEmpty()) return false;
    if (abridorNavegador()) return abridorNavegador()(url);
    return QDesktopServices::openUrl(url);
}

void DefineAbridorNavegador(AbridorNavegador abridor) { abridorNavegador() = std::move(abridor); }

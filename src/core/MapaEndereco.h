#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The web map of an address, shown in the desktop's browser: the
// installation's map search page ("Corvane.ini" [REDE] UrlMapa, read into
// gConfiguracaoRede) with the path "/maps" and the search the shop's windows
// have always sent. The address travels as one percent-encoded query value,
// so a street holding "&" or "#" is searched whole.

// The page for endereco ("Rua A, 10, Aracaju-SE"); an empty URL when no map
// page is configured.
QUrl UrlMapaEndereco(const QString& endereco);

// Whether a map page is configured (a window keeps its map button disabled
// otherwise).
bool MapaConfigurado();

// Opens the map of endereco in the browser; false when no page is configured
// or the browser could not be started.
bool AbreMapaEndereco(const QString& endereco);

// Where the map is opened: the desktop's browser (QDesktopServices) unless a
// test puts its own opener here; an empty function restores the browser.
using AbridorNavegador = std::function<bool(const QUrl&)>;
void DefineAbridorNavegador(AbridorNavegador abridor);

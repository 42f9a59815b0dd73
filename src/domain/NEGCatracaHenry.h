#pragma once
#include <QString>

// The turnstile folder, read once by the login (TNEGCatracaHenry::getCaminhoXML)
// and used by order entry when it writes a comanda's block file; empty means
// the shop has no turnstile.
extern QString gCaminhoXMLCatraca;

class TNEGCatracaHenry {
public:
    static QString getCaminhoXML();
};

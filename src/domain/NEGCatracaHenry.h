#pragma once
#include <QString>

// The login reads the turnstile folder once through getCaminhoXML into
// gCaminhoXMLCatraca (core/EstadoLogin.h); order entry writes a
// comanda's block file there when that folder is set.
class TNEGCatracaHenry {
public:
    static QString getCaminhoXML();
};

#pragma once
#include <QString>

// The configuration columns the update check over FTP needs, each read as
// text from the first row of Configuracao on the main connection; "" without
// a row or for a NULL. Database failures raise ErroBanco.
class TDAOFtp {
public:
    static QString getCodFtp();         // cdCodFtp: the installation's number on the vendor's server
    static QString getVProxy();         // PROXY: the proxy's host
    static QString getVSenhaProxy();    // SENHAPROXY
    static QString getVUsuarioProxy();  // USUARIOPROXY
};

#pragma once
#include <QString>

// Reads the turnstile folder from the configuration row.
class TDAOCatracaHenry {
public:
    // Configuracao.dsCaminhoCatraca of the first row; empty when the column
    // is NULL or there is no row.
    static QString getCaminhoXML();
};

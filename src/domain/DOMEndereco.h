#pragma once
#include <QString>

// An address: a person's, a delivery's or the store's own. A new record is
// empty (texts "", codes 0).
struct TEndereco {
    int cdPessoa = 0;
    QString nmLogradouro;
    QString nrNumero;
    QString dsComplemento;
    QString dsCep;
    QString dsBairro;
    int cdBairro = 0;
    QString dsCidade;
    int cdMunicipio = 0;
    int cdCidade = 0;
    QString dsUF;
    double taxaEntrega = 0.0;  // delivery fee
    QString nomePessoa;        // the recipient
    QString telefone;
};

#pragma once
#include "platform/Moeda.h"

#include <QString>
#include <utility>

// An address: a person's main one, a customer's delivery one or the store's
// own. A plain value; a new one is empty (texts "", codes 0, fee 0).
struct TEndereco {
    QString dsCidade;
    int cdMunicipio = 0;       // Municipio.cdMunicipio
    QString nmLogradouro;      // street
    QString nrNumero;
    QString dsBairro;          // neighbourhood name
    int cdCidade = 0;
    QString dsCep;
    int cdBairro = 0;          // Bairro.cdBairro; the delivery fee comes from it
    int cdPessoa = 0;
    QString dsComplemento;
    QString dsUF;
    Moeda taxaEntrega;         // delivery fee of the neighbourhood, filled by the loads
    QString nomePessoa;        // recipient of a delivery (EnderecoEntrega.nmDestinatario)
    QString telefone;          // recipient's phone
    QString pontoDeReferencia; // a landmark; nothing stores it
    int nrPedidoApp = 0;       // order number of an outside ordering app; stored on insert only
    QString CpfCnpj;           // stored on insert only

    TEndereco() = default;
    TEndereco(int cdPessoa, QString nmLogradouro, QString dsComplemento, QString dsCep, QString dsBairro,
              QString dsCidade, int cdMunicipio, QString nrNumero, int cdCidade, int cdBairro, QString dsUF)
        : dsCidade(std::move(dsCidade)), cdMunicipio(cdMunicipio), nmLogradouro(std::move(nmLogradouro)),
          nrNumero(std::move(nrNumero)), dsBairro(std::move(dsBairro)), cdCidade(cdCidade), dsCep(std::move(dsCep)),
          cdBairro(cdBairro), cdPessoa(cdPessoa), dsComplemento(std::move(dsComplemento)), dsUF(std::move(dsUF))
    {
    }
};

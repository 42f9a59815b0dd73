#pragma once
#include "domain/DOMFator.h"
#include "domain/DOMFuncionario.h"
#include "domain/DOMPessoa.h"
#include "domain/DOMRegiao.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A person of kind tpCliente with its commercial terms (a row of Cliente).
//
// The load and the saves use different fields for some columns: getCliente
// fills isAtacado, descontoPercentual and observacaoPrevenda, while the person
// saves write atacado, vlDescVista and dsPrevenda. The customer also has its
// own apelido, dsMotivo and regiao, which hide the person's fields of the same
// names: code holding the object as a TCliente reaches these, code holding it
// as a TPessoa reaches the person's.
class TCliente : public TPessoa {
public:
    // Created like a person: kind tpCliente, empty natural/legal details.
    TCliente() = default;

    // as loaded
    bool isAtacado = false;           // Cliente.dsAtacado 'S'
    double descontoPercentual = 0.0;  // Cliente.vlDescVista
    QString apelido;                  // the customer's nickname
    QString observacaoPrevenda;       // Cliente.dsPreVenda
    QDate dtFidelizacao;              // enrolment in the loyalty programme; null when not enrolled
    int tipoPremioFidelizacao = 0;    // nothing fills it
    std::optional<TFator> fator;      // the loyalty factor enrolled with; absent when none
    std::optional<TDOMTipoCliente> tipoCliente;  // nothing here fills it
    int cdTabelaPreco = 0;            // the customer's price table; 0 when none

    // as the saves write them
    std::unique_ptr<TFuncionario> vendedor;  // Cliente.cdPessoa_1
    std::optional<TRegiao> regiao;           // Cliente.cdRegiao; NULL when absent
    QString dsMotivo;                        // Cliente.dsMotivo
    bool restricao = false;                  // Cliente.dsRestricao 'S' / 'N'
    bool atacado = false;                    // Cliente.dsAtacado 'S' / 'N'
    QString localizacao;                     // Cliente.dsLocalizacao
    QString dsPrevenda;                      // Cliente.dsPrevenda
    double vlDescPrazo = 0.0;                // discount on credit, percent
    double vlDescVista = 0.0;                // discount for cash, percent
    bool somenteAVista = false;              // Cliente.dsVista 'S' / 'N'
    bool faturaUnica = false;                // Cliente.dsFaturaUnica
    int cdMatriz = 0;                        // head-office customer; none below 1
    QString nrCartao;
    bool naoEmiteBoleto = false;
    QString dsIsento;                        // exemption flag as stored
    QString dsInscricaoMunicipal;
    QString _dsIndIEDest;                    // nothing uses it
};

using ListaClientes = std::vector<std::unique_ptr<TCliente>>;

#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <optional>

// The service contract of a customer, kept by one installation (PALOMBARI)
// in its Cliente row. Empty dates are written as NULL.
struct ContratoCliente {
    QString numero;  // dsContrato
    QDate inicio;
    QDate fim;
    int visitas = 0;
    int status = 0;  // 0 "Sem Contrato" to 5 "Cancelado"
    QString equipamentos;
    int ramais = 0;
    QString outros;
    int tecnico = 0;  // the technician's person code, 0 for none
    int objeto = 0;   // Objeto.nrObjeto, 0 for none
};

// A customer as the customer window writes it: the Pessoa row, its P_Fisica
// or P_Juridica row, the Cliente row, the main address and the first phone.
// Texts as typed (documents as digits); the window fills it from its fields.
struct TCadastroCliente {
    int codigo = 0;

    // Pessoa
    QString nome;
    bool juridica = false;  // Existir "J"; "F" otherwise
    bool ativo = true;
    QDate dtCadastro;
    QString tipoRecebimento;
    QString memo;
    QString homePage;
    QString email;
    QString emailNFe;
    Moeda comissao;

    // P_Fisica
    QString cpf;
    QString identidade;
    QDate nascimento;  // 01/01/1900 stands for none
    QString apelido;
    QString inscricaoRural;

    // P_Juridica
    QString cnpj;
    QString inscricaoEstadual;
    QString razao;
    QString contato;
    QString telContato;
    QString ramalContato;

    // Cliente
    std::optional<int> cdTipo;      // NULL when no type was chosen
    QString publicoPrivado = QStringLiteral("I");  // "I", "2", "3" or "4"
    Moeda limiteCredito;
    int diaVenc = 0;
    int diaVenc2 = 0;
    int cdRegiao = 0;
    int cdVendedor = 0;
    QString motivo;
    bool atacado = false;
    bool restricao = false;
    bool vista = false;
    QString localizacao;
    QString prevenda;
    Moeda descVista;
    Moeda descPrazo;
    QString nrCartao;
    QString inscricaoMunicipal;
    // Written only where the installation keeps contracts.
    std::optional<ContratoCliente> contrato;

    // Endereco (cdEndereco = codigo)
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString cdMunicipio;
    QString uf;
    std::optional<int> cdBairro;  // written only with the delivery module

    // the first phone, typed with a new customer
    QString telefone;
    QString ramal;
    QString tipoTelefone;
};

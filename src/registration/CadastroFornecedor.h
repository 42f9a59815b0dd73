#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>

// A supplier (or maker) as the supplier window writes it: the Pessoa row, its
// P_Fisica or P_Juridica row, the Fornecedor row, the main address and, for a
// new supplier, its first phone. Texts as typed (documents as digits); the
// window fills it from its fields.
struct TCadastroFornecedor {
    int codigo = 0;

    // Pessoa
    QString nome;
    bool juridica = true;  // Existir "J"; "F" otherwise
    bool ativo = true;
    QDate dtCadastro;
    QString memo;
    QString homePage;
    QString email;    // the contact's
    QString emailNFe; // where the invoices' XML goes
    Moeda comissao;
    bool naoContribuinte = false;  // dsIndIEDest 1

    // P_Fisica
    QString cpf;
    QString identidade;
    QDate nascimento;  // 01/01/1900 stands for none
    QString naturalidade;

    // P_Fisica or P_Juridica
    QString inscricaoEstadual;

    // P_Juridica
    QString cnpj;
    QString razao;
    QString contato;
    QString telContato;
    QString ramalContato;

    // Fornecedor
    int frete = -1;  // 0 CIF, 1 FOB, -1 none
    double descontoPFisica = 0;
    double descontoPJuridica = 0;
    QString ir;  // as typed; blank takes the default of the save
    QString tr;
    bool fabricante = false;  // dsFlag 'S'; NULL otherwise
    QString formaPagamento;

    // Endereco (cdEndereco = codigo)
    QString logradouro;
    QString numero;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString cdMunicipio;
    QString uf;

    // the first phone, typed with a new supplier
    QString telefone;
    QString ramal;
    QString tipoTelefone;
};

// The ratings of a supplier as the rating tabs show them: the scores as
// typed (a decimal comma allowed) and the classification chosen, 1 to 4.
struct TAvaliacaoFornecedor {
    QString nome;
    // supplier tab: Atendimento, Comprometimento, Pontualidade, Não Conformidade, Qualidade
    QString atendimento;
    QString competitividade;
    QString pontualidade;
    QString conformidade;
    QString qualidade;
    // provider tab: Atendimento, Pontualidade, Qualidade
    QString atend;
    QString pont;
    QString qual;
    int classificacao = 0;
};

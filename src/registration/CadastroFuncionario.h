#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <optional>

// An employee as the employee window writes it: the Pessoa row, its
// P_Fisica row, the one address and the Funcionario row. Texts as typed
// (documents as digits); a date that is not valid is written as NULL.
struct TCadastroFuncionario {
    int codigo = 0;

    // Pessoa
    QString nome;
    bool ativo = true;
    QDate dtCadastro;
    Moeda comissao;    // vlComissao
    Moeda comAtacado;  // vlComAtacado

    // P_Fisica
    QString cpf;
    QString identidade;
    QDate nascimento;
    QString naturalidade;

    // Endereco
    QString logradouro;
    QString complemento;
    QString cep;
    QString bairro;
    QString cidade;
    QString uf;

    // Funcionario
    int cdCargo = 0;
    std::optional<int> cdSetor;  // none: NULL on insert, the stored sector kept on update
    Moeda salario;
    QDate admissao;
    QDate demissao;
    QString mae;
    QString pai;
    QString inss;
    QString iss;
    QString carteiraTrabalho;
    QString estadoCivil;
    double desconto = 0;  // vlDesconto, a percentage
    QString obs;
};

// The P_Fisica row of a stored employee, for the data tab.
struct DocumentosFuncionario {
    QString cpf;
    QString identidade;
    QDate nascimento;  // not valid: NULL
    QString naturalidade;
};

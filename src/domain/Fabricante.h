#pragma once
#include <QString>

// The maker of a product as a line of a list: code and name. A maker is a
// supplier whose Fornecedor.dsFlag is 'S'.
//
// DOMFabricante::TFabricante is the full person that product loading
// answers; this light record serves the store-wide maker lists.
namespace Fabricante {

struct TFabricante {
    int codigo = 0;  // Pessoa.cdPessoa
    QString nome;

    TFabricante() = default;
    TFabricante(int codigo, const QString& nome) : codigo(codigo), nome(nome) {}
};

}  // namespace Fabricante

#pragma once
#include "domain/DOMPessoa.h"

#include <QString>

// The maker of a product as a person. Makers are stored as suppliers: a
// Pessoa row with Ser 'F' and a Fornecedor row whose dsFlag is 'S'. The light
// list record of the same name is Fabricante::TFabricante.
namespace DOMFabricante {

class TFabricante : public TPessoa {
public:
    TFabricante() { tipoPessoa = tpFabricante; }
    TFabricante(int codigo, const QString& nome) : TFabricante()
    {
        this->codigo = codigo;
        this->nome = nome;
    }
};

}  // namespace DOMFabricante

#pragma once
#include "domain/DOMPessoa.h"

#include <QString>

// A carrier: a person of kind tpTransportador (Ser 'P').
class TTransportador : public TPessoa {
public:
    TTransportador() { tipoPessoa = tpTransportador; }
    TTransportador(int codigo, const QString& nome) : TTransportador()
    {
        this->codigo = codigo;
        this->nome = nome;
    }
};

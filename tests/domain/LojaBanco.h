#pragma once
#include "fixtures/BancoLoja.h"

#include <QString>

// A shop database with the person rows the shop's lists and queries read,
// written directly.
class LojaBanco : public BancoLoja {
protected:
    // A person of kind ser; ativo 'S'/'N'.
    void pessoa(int codigo, const QString& nome, const char* ser, const char* ativo = "S")
    {
        Consulta(db())
            .sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, :n, :s, :a)")
            .bind(":c", codigo)
            .bind(":n", nome)
            .bind(":s", ser)
            .bind(":a", ativo)
            .exec();
    }
};

#pragma once
#include "domain/DOMPessoa.h"
#include "platform/Moeda.h"

#include <QChar>
#include <QList>
#include <QString>

// One right on one permission tag: a tag with four rights is four entries.
struct TPermissao {
    int codigoPermissao = 0;   // Permissao.nrTag
    QChar letraTipoPermissao;  // N include, A alter, E delete, B settle, V view, I print

    TPermissao() = default;
    TPermissao(int codigoPermissao, QChar letraTipoPermissao)
        : codigoPermissao(codigoPermissao), letraTipoPermissao(letraTipoPermissao)
    {
    }
    bool igual(const TPermissao& permissao) const
    {
        return codigoPermissao == permissao.codigoPermissao && letraTipoPermissao == permissao.letraTipoPermissao;
    }
};

// An employee, who may also be a user of the system: the person's code and
// name, the login, the largest discount they may grant and the rights of the
// login. The logged-in user's own rights are the permission matrix; these
// objects answer for another employee (a supervisor's release, say).
class TFuncionario : public TPessoa {
public:
    TFuncionario() = default;
    TFuncionario(int codigo, const QString& nome)
    {
        this->codigo = codigo;
        this->nome = nome;
    }

    QString senha;          // Senha.dsSenha: the stored form, never what was typed
    QString usuario;        // Senha.dsNome: the login name
    Moeda descontoMaximo;   // Funcionario.vlDesconto; 0 when empty or not a number
    QList<TPermissao> permissoes;

    // Whether some entry is igual to `permissao`; false for an empty list.
    bool possuiPermissao(const TPermissao& permissao) const
    {
        for (const TPermissao& p : permissoes)
            if (p.igual(permissao)) return true;
        return false;
    }
};

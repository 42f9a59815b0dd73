#pragma once
#include <QString>

// A product subgroup. Built from a code and a name, it belongs to no group
// (cdGrupo 0) until the loader or the caller sets one.
struct TSubgrupo {
    int codigo = 0;
    QString nome;
    int cdGrupo = 0;

    TSubgrupo() = default;
    TSubgrupo(int codigo, const QString& nome) : codigo(codigo), nome(nome) {}
};

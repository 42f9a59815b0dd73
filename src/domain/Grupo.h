#pragma once
#include <QString>

// A product group. dsAtivoVESKComanda: the group is listed by the comanda
// app, which shows only switched-on groups and subgroups.
struct TGrupo {
    int codigo = 0;
    QString nome;
    bool dsAtivoVESKComanda = false;

    TGrupo() = default;
    TGrupo(int codigo, const QString& nome, bool dsAtivoVESKComanda)
        : codigo(codigo), nome(nome), dsAtivoVESKComanda(dsAtivoVESKComanda)
    {
    }
};

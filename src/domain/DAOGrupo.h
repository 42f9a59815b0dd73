#pragma once
#include "domain/Grupo.h"

#include <QList>
#include <memory>
#include <optional>

// Product groups. Lookups and lists raise the database's message; "nothing"
// is a null pointer or an empty optional. Results belong to the caller.
class TDAOGrupo {
public:
    // The group of a product; nothing when the product has none or its code
    // has no row.
    static std::unique_ptr<TGrupo> buscaGrupo(int cdProduto);
    static std::unique_ptr<TGrupo> getGrupo(int cdGrupo);
    // Every group by name, a nameless one first; nothing (not an empty list) when there is none.
    static std::optional<QList<TGrupo>> getGrupos();
    // The groups switched on for the comanda app whose name begins with
    // `nome` (any name when it is empty), by name (nameless first); nothing when none.
    // isApp does not change the answer.
    static std::optional<QList<TGrupo>> getGrupos(bool isApp, const QString& nome);
    // Takes the group's name, gives it the next code in a transaction of its
    // own (the caller must hold none) and answers the group as stored; any
    // failure rolls back and answers nothing.
    static std::unique_ptr<TGrupo> InserirGrupo(const TGrupo& grupo);
    // Switches the group on for the comanda app; true even when no such group.
    static bool ativarNoVeskComanda(int cdGrupo);
};

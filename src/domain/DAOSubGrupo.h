#pragma once
#include "domain/Subgrupo.h"

#include <QList>
#include <memory>
#include <optional>

// Product subgroups. Lookups and lists raise the database's message;
// "nothing" is a null pointer or an empty optional. Results belong to the
// caller.
class TDAOSubGrupo {
public:
    // Code, name and group code; nothing when there is no such subgroup.
    static std::unique_ptr<TSubgrupo> buscarSubGrupo(int cdSubGrupo);
    // The subgroups switched on for the comanda app, of the group whose code
    // `cdGrupo` holds (of every group when it is empty), by name (nameless first); nothing
    // when none. A group code that is not a number raises Erro. isApp does
    // not change the answer.
    static std::optional<QList<TSubgrupo>> getSubGrupos(bool isApp, const QString& cdGrupo);
    // Takes the name and group code, gives the subgroup the next code in a
    // transaction of its own (the caller must hold none) and answers it as
    // stored; any failure rolls back and answers nothing.
    static std::unique_ptr<TSubgrupo> InserirSubGrupo(const TSubgrupo& subgrupo);
};

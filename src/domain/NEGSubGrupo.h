#pragma once
#include "domain/DAOSubGrupo.h"

// The business face of product subgroups: each operation forwards unchanged
// to TDAOSubGrupo.
class TNEGSubGrupo {
public:
    static std::unique_ptr<TSubgrupo> buscarSubGrupo(int cdSubGrupo) { return TDAOSubGrupo::buscarSubGrupo(cdSubGrupo); }
    static std::optional<QList<TSubgrupo>> getSubGrupos(bool isApp, const QString& cdGrupo)
    {
        return TDAOSubGrupo::getSubGrupos(isApp, cdGrupo);
    }
    static std::unique_ptr<TSubgrupo> InserirSubGrupo(const TSubgrupo& subgrupo)
    {
        return TDAOSubGrupo::InserirSubGrupo(subgrupo);
    }
};

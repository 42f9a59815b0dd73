#pragma once
#include "domain/DAOGrupo.h"

// The business face of product groups: each operation forwards unchanged to
// TDAOGrupo (the by-product lookup is buscarGrupo here).
class TNEGGrupo {
public:
    static std::unique_ptr<TGrupo> buscarGrupo(int cdProduto) { return TDAOGrupo::buscaGrupo(cdProduto); }
    static std::unique_ptr<TGrupo> getGrupo(int cdGrupo) { return TDAOGrupo::getGrupo(cdGrupo); }
    static std::optional<QList<TGrupo>> getGrupos() { return TDAOGrupo::getGrupos(); }
    static std::optional<QList<TGrupo>> getGrupos(bool isApp, const QString& nome)
    {
        return TDAOGrupo::getGrupos(isApp, nome);
    }
    static std::unique_ptr<TGrupo> InserirGrupo(const TGrupo& grupo) { return TDAOGrupo::InserirGrupo(grupo); }
    static bool ativarNoVeskComanda(int cdGrupo) { return TDAOGrupo::ativarNoVeskComanda(cdGrupo); }
};

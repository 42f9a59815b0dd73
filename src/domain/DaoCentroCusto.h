#pragma once
#include "domain/CentroCusto.h"

// Cost centres (TpLancto), read only, on the main connection. Database
// failures raise ErroBanco with the database's message. A lookup always
// answers a cost centre: code 0 and empty texts when no row matches.
class TDaoCentroCusto {
public:
    static TCentroCusto GetCentroCusto(int codigo);
    // The first by code among those with exactly that description, compared
    // ignoring case as the shop's database compares text.
    static TCentroCusto GetCentroCustoPorDescricao(const QString& dsCentroCusto);
    // The cost centres of that kind ("D" or "C") by description: ativos "1"
    // only those whose dsAtivo is 'S', "0" only 'N', anything else all of them.
    // (The list filters on dsAtivo; the search dialog filters on dsFlag.)
    static ListaCentrosCustos GetCentrosCustos(const QString& tipo, const QString& ativos);
};

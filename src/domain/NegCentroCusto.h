#pragma once
#include "domain/DaoCentroCusto.h"

// The cost centres as windows ask for them: each forwards to TDaoCentroCusto
// with its failures unchanged.
class TNegCentroCusto {
public:
    static TCentroCusto GetCentroCusto(int codigo) { return TDaoCentroCusto::GetCentroCusto(codigo); }
    static TCentroCusto GetCentroCustoPorDescricao(const QString& dsCentroCusto)
    {
        return TDaoCentroCusto::GetCentroCustoPorDescricao(dsCentroCusto);
    }
    static ListaCentrosCustos GetCentrosCustos(const QString& tipo, const QString& ativos)
    {
        return TDaoCentroCusto::GetCentrosCustos(tipo, ativos);
    }
};

#pragma once
#include "domain/DAOUsoPontos.h"

// The facade over TDAOUsoPontos.
class TNEGUsoPontos {
public:
    // Nothing without a prize.
    static void RegistraUsoPontosFidelidade(const TPremio* Premio, const TCliente& Cliente,
                                            const QString& dsLancamento, const QString& dsStatus)
    {
        if (Premio) TDAOUsoPontos::RegistraUsoPontosFidelidade(*Premio, Cliente, dsLancamento, dsStatus);
    }
    static void CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
    {
        TDAOUsoPontos::CancelaUsoPontosFidelidade(cdPessoa, dsLancamento, dsStatus);
    }
    static bool GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
    {
        return TDAOUsoPontos::GetLancamento(cdPessoa, dsLancamento, dsStatus);
    }
    static QDateTime GetUltimaDataZerouPontos(const TCliente& cliente)
    {
        return TDAOUsoPontos::GetUltimaDataZerouPontos(cliente);
    }
    // The start of the customer's current points period: the later of its
    // last use of points and its last reset, or its enrolment day when it has
    // neither (long ago without one), but never further back than the
    // factor's diasExpiracao days before today (the workstation's date; no
    // factor: today). "Days between two moments" are whole days of 24 hours.
    static QDateTime GetUltimaDataDeUsoDePontos(const TCliente& cliente);
};

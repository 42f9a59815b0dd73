#pragma once
#include "domain/DAONcm.h"

// The business face of fiscal classifications: each operation forwards
// unchanged to TDaoNcm; the check against the federal list is its own.
class TNegNcm {
public:
    static std::unique_ptr<TNcm> GetNCM(const QString& ncm) { return TDaoNcm::GetNCM(ncm); }
    static std::unique_ptr<TNcm> GetNCM(int cdCodigo) { return TDaoNcm::GetNCM(cdCodigo); }
    static QString getNCMProduto(int cdProduto) { return TDaoNcm::getNCMProduto(cdProduto); }
    static QList<TNcm> GetNCMsVinculadosAosProdutos() { return TDaoNcm::GetNCMsVinculadosAosProdutos(); }
    static QString getCstPis(int cdProduto) { return TDaoNcm::getCstPis(cdProduto); }
    static QString getDescricaoCst(const QString& CST) { return TDaoNcm::getDescricaoCst(CST); }
    static QString getDescricaoCst_PIS(const QString& CST) { return TDaoNcm::getDescricaoCst_PIS(CST); }
    static std::unique_ptr<TNcm> inserirNCM(const TNcm& ncm) { return TDaoNcm::inserirNCM(ncm); }
    static bool updateNcmAliquotaPisCofins(const TNcm& ncm) { return TDaoNcm::updateNcmAliquotaPisCofins(ncm); }

    // Whether the code is in the federal revenue service's list, read from
    // the installation's copy (TListaNcmReceita). Raises Erro when no list
    // can be had.
    static bool ValidarNCM_ReceitaFederal(const QString& ncm);
};

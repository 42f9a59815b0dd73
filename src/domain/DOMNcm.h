#pragma once
#include <QString>

// A fiscal classification (a ClFiscal row) with its federal-tax data.
// codigo is the row's key, the one a product keeps in cdClassificacaoFiscal;
// ncm is the Mercosur code itself, the one a product keeps in dsMercosul.
// Rates are percentages.
struct TNcm {
    QString descricao;
    int codigo = 0;
    QString ncm;
    double vlTaxa = 0.0;  // approximate tax burden
    double nrPIS = 0.0;
    QString descPIS;
    double nrCOFINS = 0.0;
    QString CSTPIS;
    QString CSTCOFINS;
    QString CEST;
    int idCEST = 0;
    QString dsCodigoNaturezaReceita;  // revenue-nature code
    QString MemoAdic;                 // additional text
    QString EX_IPI;                   // IPI exception code
};

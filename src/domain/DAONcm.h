#pragma once
#include "domain/DOMNcm.h"

#include <QList>
#include <memory>

// Fiscal classifications (ClFiscal) with their CEST (TB_CEST) and the PIS
// tax situations (TB_PIS). Reads raise the database's message. Results
// belong to the caller.
class TDaoNcm {
public:
    // By the NCM code itself: ncm, descricao, codigo, vlTaxa, nrPIS,
    // nrCOFINS, CSTPIS and descPIS (from dsPis) and CEST; the rest empty.
    // Nothing when no row has that code.
    static std::unique_ptr<TNcm> GetNCM(const QString& ncm);
    // By the row's key: ncm, descricao, codigo and vlTaxa. Never null: a key
    // with no row gives code 0 and empty texts.
    static std::unique_ptr<TNcm> GetNCM(int cdCodigo);
    // The product's NCM code; empty when it has none.
    static QString getNCMProduto(int cdProduto);
    // The classifications at least one product uses, by NCM code, none first (the four
    // fields of the by-key read); empty when none.
    static QList<TNcm> GetNCMsVinculadosAosProdutos();
    // The two-character PIS tax situation of the product's classification.
    static QString getCstPis(int cdProduto);
    // The text after the two-character code of a PIS situation, as some
    // classification carries it (the lowest code) / as the list of PIS
    // situations has it; empty when the code is not there.
    static QString getDescricaoCst(const QString& CST);
    static QString getDescricaoCst_PIS(const QString& CST);
    // A new classification with the object's NCM code and description, the
    // rates most classifications already share (of a tie, those of the
    // lowest code), and the next key; in a
    // transaction of its own (the caller must hold none). Answers the row as
    // the by-NCM read gives it. A failure rolls back and raises its message.
    static std::unique_ptr<TNcm> inserirNCM(const TNcm& ncm);
    // Saves the object's code, rates, tax situations and fiscal texts over
    // its row (by codigo), in a transaction of its own. The CEST and the
    // revenue-nature code follow the rules in the source. True when saved; a
    // failure rolls back and raises its message.
    static bool updateNcmAliquotaPisCofins(const TNcm& ncm);
};

#pragma once
#include "platform/Moeda.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// "Detalhamento dos Impostos Federais": how the federal-tax rate of a product
// splits into PIS, COFINS and IR + CSLL on its retail and wholesale prices,
// and the PIS and COFINS credit of its purchase under Lucro Real. Everything
// is computed once, when it is built; it only displays.
//
//   TFormConsultaImpFederais d(nullptr, ncm, compra, varejo, atacado, federais);
//   Dialogos::executa(&d);
class TFormConsultaImpFederais : public QDialog {
    Q_OBJECT
public:
    // cdNCM is the key of the product's ClFiscal row; impFederais the
    // federal-tax rate in %. Raises the database's error when a rate cannot
    // be read.
    TFormConsultaImpFederais(QWidget* AOwner, const QString& cdNCM, const Moeda& precoCompra, const Moeda& precoVendaV,
                             const Moeda& precoVendaA, const Moeda& impFederais);

    // "CRÉDITO".
    QLineEdit *edtAliqPisC, *edtPisCredito, *edtAliqCofinsC, *edtCofinsCredito, *edtTotalAliqCredito, *edtTotalCredito;
    // "DÉBITO".
    QLineEdit *edtAliqPisD, *EdtPisDebitoV, *EdtPisDebitoA, *edtAliqCofinsD, *EdtCofinsDebitoV, *EdtCofinsDebitoA;
    QLabel* LblImpFederais;
    QLineEdit *edtAliqIRCSSL, *edtIRCSSLV, *edtIRCSSLA, *edtTotalFederal, *edtTotalFederalV, *edtTotalFederalA;

private:
    void monta();
    // ClFiscal.nrPIS / nrCOFINS of the key in "0.00"; "0,00" without a key or a row.
    static QString aliquotaPis(const QString& cdNCM);
    static QString aliquotaCofins(const QString& cdNCM);
    static QString aliquotaClFiscal(const QString& cdNCM, bool pis);
};

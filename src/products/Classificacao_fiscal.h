#pragma once
#include "products/ClassificacaoBusca.h"

// "Selecione o código da classificação fiscal e press. enter": the NCM
// picker of the product window. Lists ClFiscal with its CEST; the chosen row
// fills the key, the NCM and the PIS/COFINS group. Modal; it frees itself
// when closed.
//
//   Dialogos::executa(new TClass_Fiscal(janela, campos));
class TClass_Fiscal : public TClassificacaoBusca {
    Q_OBJECT
public:
    TClass_Fiscal(QWidget* pai, const CamposClassificacao& campos);
    ~TClass_Fiscal() override;

    QPushButton* btnValidarNCM;  // hidden

public Q_SLOTS:
    // Whether the current row's NCM is in the federal revenue service's list.
    void btnValidarNCMClick();

protected:
    void depoisDaConsulta() override;
    void escreveLinha() override;
};

// The NCM check the picker and the product window offer: asks the federal
// revenue service's list and says whether the code is there. An NCM shorter
// than tamanhoMinimo counts as absent whatever the list says. A list that
// cannot be read shows its failure.
void ConfereNcmNaReceita(const QString& ncm, int tamanhoMinimo, QWidget* pai);

#pragma once
#include "products/ClassificacaoBusca.h"

// "Selecione o código da classificação do Serviço e press. enter": the
// municipal service code picker of the product window, over ClServico; the
// chosen row fills the key and the service code. Modal; it frees itself
// when closed.
class TClass_Servico : public TClassificacaoBusca {
    Q_OBJECT
public:
    TClass_Servico(QWidget* pai, const CamposClassificacao& campos);
    ~TClass_Servico() override;
};

#pragma once
#include "domain/CentroCusto.h"
#include "domain/FrmBuscaSimples.h"

#include <memory>

// The cost-centre search ("Pesquisar"): the cost centres of one kind by
// description, filtered by the beginning of the code or of the description
// and by situation, answering the chosen one through the caller's variable.
// Modal; it frees itself when closed. Nothing chosen leaves the variable
// empty.
//
//   std::unique_ptr<TCentroCusto> escolhido;
//   Dialogos::executa(new TFormBuscaCentroCusto(janela, "D", escolhido));
class TFormBuscaCentroCusto : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroCodigo, FiltroDescricao };

    // tipoStatus "D" lists the debit kinds, "C" the credit kinds, anything
    // else both. Empties CentroCusto at once; the choice is written there.
    TFormBuscaCentroCusto(QWidget* AOwner, const QString& tipoStatus, std::unique_ptr<TCentroCusto>& CentroCusto);
    ~TFormBuscaCentroCusto() override;

protected:
    // The situation reads dsFlag (the list of TDaoCentroCusto reads dsAtivo).
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    // Only digits may be typed under "Código".
    bool filtraDigitos() const override;

private:
    QString m_tipoStatus;
    std::unique_ptr<TCentroCusto>& m_centroCusto;
};

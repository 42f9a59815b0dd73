#pragma once
#include "domain/Convenio.h"
#include "domain/FrmBuscaSimples.h"

#include <memory>

// The health-plan search ("Pesquisa de Convenios"), in the form of the
// doctor search: the active persons of kind 'V' by name, answering the row
// double clicked through the caller's variable. Modal; it frees itself when
// closed. Nothing chosen leaves the variable empty.
//
//   std::unique_ptr<TConvenio> escolhido;
//   Dialogos::executa(new TFormBuscaConvenio(janela, escolhido));
class TFormBuscaConvenio : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos = CnTodos, FiltroCodigo = CnCodigo, FiltroNome = CnNome };

    // Empties Convenio at once; the choice is written there.
    TFormBuscaConvenio(QWidget* AOwner, std::unique_ptr<TConvenio>& Convenio);
    ~TFormBuscaConvenio() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    // The health plan as loaded, active or not.
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }

private:
    std::unique_ptr<TConvenio>& m_convenio;
};

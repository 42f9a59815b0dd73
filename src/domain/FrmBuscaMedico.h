#pragma once
#include "domain/FrmBuscaSimples.h"
#include "domain/Medico.h"

#include <memory>

// The doctor search ("Pesquisa de Médicos"): the active persons of kind 'M'
// by name, filtered by the beginning of the code or of the name, answering
// the row double clicked through the caller's variable. The dialog has no
// keys of its own: Enter in the filter text moves the focus on, Esc and the
// arrows do nothing. Modal; it frees itself when closed. Nothing chosen
// leaves the variable empty.
//
//   std::unique_ptr<TMedico> escolhido;
//   Dialogos::executa(new TformBuscaMedico(janela, escolhido));
class TformBuscaMedico : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos = CnTodos, FiltroCodigo = CnCodigo, FiltroNome = CnNome };

    // Empties Medico at once; the choice is written there.
    TformBuscaMedico(QWidget* AOwner, std::unique_ptr<TMedico>& Medico);
    ~TformBuscaMedico() override;

    // The form the doctor and health-plan searches share.
    static Forma forma(const QString& titulo);

protected:
    ConsultaPaginada montaConsulta() const override;
    // The doctor as loaded, active or not.
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }

private:
    std::unique_ptr<TMedico>& m_medico;
};

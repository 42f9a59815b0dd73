#pragma once
#include "domain/DOMPessoa.h"
#include "domain/FrmBuscaSimples.h"

#include <memory>

// The customer-type search ("Pesquisar"): every type by description,
// filtered by code or by the beginning of the description, answering the
// chosen one through the caller's variable. Modal; it frees itself when
// closed. Nothing chosen leaves the variable empty.
//
//   std::unique_ptr<TDOMTipoCliente> escolhido;
//   Dialogos::executa(new TFormBuscaTipoCliente(janela, escolhido));
class TFormBuscaTipoCliente : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos, FiltroCodigo, FiltroDescricao };

    // Empties TipoCliente at once; the choice is written there.
    TFormBuscaTipoCliente(QWidget* AOwner, std::unique_ptr<TDOMTipoCliente>& TipoCliente);
    ~TFormBuscaTipoCliente() override;

protected:
    // "Todos" lists every type whatever is typed; "Código" the type whose
    // code equals the text (an empty text looks for code 0, a text that is
    // no number finds nothing); "Descrição" the descriptions that begin with
    // the text, ignoring case. Always by description.
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    // Only digits may be typed under "Todos", which ignores the text.
    bool filtraDigitos() const override;

private:
    std::unique_ptr<TDOMTipoCliente>& m_tipoCliente;
};

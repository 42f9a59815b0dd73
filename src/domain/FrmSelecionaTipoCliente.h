#pragma once
#include "domain/DOMPessoa.h"
#include "domain/FrmSelecionaBase.h"

#include <memory>

// The customer-type selection ("Selecione os Tipos de Cliente"): every type
// by description as a tick line, those of the default list ticked.
// "Confirmar" answers the ticked types loaded afresh, in list order, or
// nothing when none is ticked; "Cancelar" answers the default list itself;
// the close box and Esc answer nothing. Modal; it frees itself when closed.
//
//   std::shared_ptr<ListaTiposCliente> escolhidos;
//   Dialogos::executa(new TFormSelecionaTipoCliente(janela, escolhidos, padrao));
class TFormSelecionaTipoCliente : public TFormSelecionaBase {
    Q_OBJECT
public:
    // Empties listaTipoCliente at once; the answer is written there.
    TFormSelecionaTipoCliente(QWidget* AOwner, std::shared_ptr<ListaTiposCliente>& listaTipoCliente,
                              std::shared_ptr<ListaTiposCliente> checkedDefault);
    ~TFormSelecionaTipoCliente() override;

protected:
    void BtnConfirmarClick() override;
    void btnSairClick() override;

private:
    std::shared_ptr<ListaTiposCliente>& m_listaTipoCliente;
    std::shared_ptr<ListaTiposCliente> m_padrao;
};

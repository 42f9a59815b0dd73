#pragma once
#include "domain/DAOPessoa.h"
#include "domain/FrmSelecionaBase.h"

#include <memory>

// The branch selection ("Selecione as Filiais"): every branch (person of
// kind tpFilial) as a tick line, those of the default list ticked.
// "Confirmar" answers the ticked branches loaded afresh, in list order, or
// nothing when none is ticked; "Cancelar" answers the default list itself.
// No title-bar buttons: only the buttons close it, Esc does nothing. Modal;
// it frees itself when closed.
//
//   std::shared_ptr<ListaPessoas> escolhidas;
//   Dialogos::executa(new TFormSelecionaFiliais(janela, tipoStatus, escolhidas, padrao));
class TFormSelecionaFiliais : public TFormSelecionaBase {
    Q_OBJECT
public:
    // tipoStatus is kept and not used. Empties listaFiliais at once; the
    // answer is written there.
    TFormSelecionaFiliais(QWidget* AOwner, const QString& tipoStatus, std::shared_ptr<ListaPessoas>& listaFiliais,
                          std::shared_ptr<ListaPessoas> checkedDefault);
    ~TFormSelecionaFiliais() override;

    const QString& tipoStatus() const { return m_tipoStatus; }

protected:
    void BtnConfirmarClick() override;
    void btnSairClick() override;

private:
    QString m_tipoStatus;
    std::shared_ptr<ListaPessoas>& m_listaFiliais;
    std::shared_ptr<ListaPessoas> m_padrao;
};

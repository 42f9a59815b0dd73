#pragma once
#include "domain/FrmBuscaSimples.h"
#include "domain/Subgrupo.h"

#include <memory>

// The product subgroup search ("Pesquisar"), in the form of the group
// search: every subgroup, filtered by the beginning of its code or of its
// name, answering the chosen one, with its group, through the caller's
// variable. Modal; it frees itself when closed. Nothing chosen leaves the
// variable empty.
//
//   std::unique_ptr<TSubgrupo> escolhido;
//   Dialogos::executa(new TFormBuscaSubGrupo(janela, escolhido));
class TFormBuscaSubGrupo : public TFormBuscaSimples {
    Q_OBJECT
public:
    // The group search's choices, whose last reads "Grupo" here too.
    enum Filtro { FiltroTodos = CnTodos, FiltroCodigo = CnCodigo, FiltroSubGrupo = CnNome };

    // Empties SubGrupo at once; the choice is written there.
    TFormBuscaSubGrupo(QWidget* AOwner, std::unique_ptr<TSubgrupo>& SubGrupo);
    ~TFormBuscaSubGrupo() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    // Only digits may be typed under "Todos", which ignores the text.
    bool filtraDigitos() const override;

private:
    std::unique_ptr<TSubgrupo>& m_subGrupo;
};

#pragma once
#include "domain/FrmBuscaSimples.h"
#include "domain/Grupo.h"

#include <memory>

// The product group search ("Pesquisar"): every group, filtered by the
// beginning of its code or of its name, answering the chosen one through the
// caller's variable. Modal; it frees itself when closed. Nothing chosen
// leaves the variable empty.
//
//   std::unique_ptr<TGrupo> escolhido;
//   Dialogos::executa(new TFormBuscaGrupo(janela, escolhido));
class TFormBuscaGrupo : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos = CnTodos, FiltroCodigo = CnCodigo, FiltroGrupo = CnNome };

    // Empties Grupo at once; the choice is written there.
    TFormBuscaGrupo(QWidget* AOwner, std::unique_ptr<TGrupo>& Grupo);
    ~TFormBuscaGrupo() override;

    // The form the product group and subgroup searches share: the situation
    // group (which runs the same list again), "Listados" without a count and
    // the pop-up "Fechar".
    static Forma forma();

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    // Only digits may be typed under "Todos", which ignores the text.
    bool filtraDigitos() const override;

private:
    std::unique_ptr<TGrupo>& m_grupo;
};

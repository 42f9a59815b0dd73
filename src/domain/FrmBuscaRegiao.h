#pragma once
#include "domain/DOMRegiao.h"
#include "domain/FrmBuscaSimples.h"

#include <memory>

// The region search ("Pesquisa de Região"): every delivery region, filtered
// by the beginning of its code or of its name, answering the region double
// clicked or chosen with Enter through the caller's variable. Modal; it
// frees itself when closed. Nothing chosen leaves the variable empty.
//
//   std::unique_ptr<TRegiao> escolhida;
//   Dialogos::executa(new TFormBuscaRegiao(janela, escolhida));
class TFormBuscaRegiao : public TFormBuscaSimples {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos = CnTodos, FiltroCodigo = CnCodigo, FiltroRegiao = CnNome };

    // Empties Regiao at once; the choice is written there.
    TFormBuscaRegiao(QWidget* AOwner, std::unique_ptr<TRegiao>& Regiao);
    ~TFormBuscaRegiao() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    // A region removed since it was listed answers nothing.
    void escolhe(int codigo) override;
    bool filtraDigitos() const override { return false; }

private:
    std::unique_ptr<TRegiao>& m_regiao;
};

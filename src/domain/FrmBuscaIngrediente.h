#pragma once
#include "domain/FrmBuscaBase.h"
#include "domain/Ingrediente.h"

#include <memory>

class QComboBox;

// The ingredient search ("Pesquisar Ingrediente"): lists every ingredient
// with its group by name, filtered by code or by a part of the name, and
// answers the chosen one through the caller's variable. Modal; it frees
// itself when closed. Nothing chosen leaves the variable empty.
//
//   std::unique_ptr<TIngrediente> escolhido;
//   Dialogos::executa(new TFormBuscaIngrediente(janela, escolhido));
class TFormBuscaIngrediente : public TFormBuscaBase {
    Q_OBJECT
public:
    enum Filtro { FiltroTodos, FiltroCodigo, FiltroIngrediente };

    // Empties Ingrediente at once; the choice is written there.
    TFormBuscaIngrediente(QWidget* AOwner, std::unique_ptr<TIngrediente>& Ingrediente);
    ~TFormBuscaIngrediente() override;

    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;  // "Todos", "Código" or "Ingrediente"

public Q_SLOTS:
    void CmbConsultaChange();

protected:
    ConsultaPaginada montaConsulta() const override;
    void escolhe(int codigo) override;
    // Under "Todos", which ignores the text, only digits may be typed;
    // "Código" takes any text, and one that is no number lists nothing.
    bool filtraDigitos() const override;

private:
    std::unique_ptr<TIngrediente>& m_ingrediente;
};

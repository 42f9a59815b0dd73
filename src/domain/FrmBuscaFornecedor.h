#pragma once
#include "domain/DOMFornecedor.h"
#include "domain/FrmBuscaBase.h"

#include <memory>

class QComboBox;

// The supplier search ("Pesquisar"): lists the persons of kind 'F' by name,
// filtered by code or by the beginning of the name and by situation, and
// answers the chosen one as a full supplier through the caller's variable.
// Modal; it frees itself when closed. Nothing chosen leaves the variable
// empty.
//
//   std::unique_ptr<DOMFornecedor::TFornecedor> escolhido;
//   Dialogos::executa(new TFormBuscaFornecedor(janela, escolhido));
class TFormBuscaFornecedor : public TFormBuscaBase {
    Q_OBJECT
public:
    enum Filtro { FiltroCodigo, FiltroNome };

    // Empties Fornecedor at once; the choice is written there.
    TFormBuscaFornecedor(QWidget* AOwner, std::unique_ptr<DOMFornecedor::TFornecedor>& Fornecedor);
    ~TFormBuscaFornecedor() override;

    QTabWidget* PgCtrolMdCadastro;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCdRelatorio;  // never shown
    QFrame* PnlMdConsulta;
    QLabel* LblCmbConsulta;
    QComboBox* CmbConsulta;  // "Código" or "Nome"

public Q_SLOTS:
    void CmbConsultaChange();

protected:
    ConsultaPaginada montaConsulta() const override;
    // A code without a supplier row leaves the dialog open.
    void escolhe(int codigo) override;
    void mostraFalhaNaEscolha(const Erro& e) override;
    bool filtraDigitos() const override;

private:
    std::unique_ptr<DOMFornecedor::TFornecedor>& m_fornecedor;
};

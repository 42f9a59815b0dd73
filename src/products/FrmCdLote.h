#pragma once
#include "platform/Moeda.h"
#include "products/DAOLote.h"
#include "shell/FrmCadSimples.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class TFrmCdProduto;

// "Cadastro de Lotes": the lots of the product the product window shows, each
// with its validity and manufacture dates, a description and its quantity;
// a lot is registered, its dates and description corrected, its total set
// (where the configuration lets the quantity be typed, gCampo_46 "S") and
// deleted with every row of it, documents' rows included. The total is set
// through the lot's adjustment row: what the documents leave missing from
// the total typed. No right is asked: the product window that opens it is.
//
// The product and its maker are read from the product window when the lot
// window is made; it stays disabled while the lot window is open.
// The statements are TDAOLote's.
class TFrmcdLote : public TFrmCadSimples {
    Q_OBJECT
public:
    explicit TFrmcdLote(TFrmCdProduto* produto, QWidget* pai = nullptr);

    // List tab: the product's code, reference and name after each search.
    QLabel* Label7;
    QLabel* Label9;
    QLabel* Label11;

    // Data tab.
    QLineEdit* EdtLote;
    QLineEdit* EdtDescricao;
    QDateEdit* dtValidade;
    QDateEdit* dtFabricacao;
    QLineEdit* EdtQtd;
    QLineEdit* EdtcdProduto;
    QLineEdit* EdtProduto;
    QLineEdit* EdtcdFabricante;
    QLineEdit* EdtFabricante;

    void PesquisarLotes();
    void CarregarDadosLote();
    void BloquearCamposLote();
    void LiberarCamposLote();
    Moeda QuantidadeDocumentosLote(int cdProduto, const QString& nrLote) const;
    // In one transaction on the window's connection; false when it was
    // rolled back.
    bool SalvarLote(const TDAOLote::Lote& lote);
    bool ExisteLote(int cdProduto, const QString& nrLote) const;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void AtualizaQryConsulta() override { PesquisarLotes(); }
    void AtualizaCampos() override { CarregarDadosLote(); }
    void AtivaCampos() override { LiberarCamposLote(); }
    void DesativaCampos() override { BloquearCamposLote(); }
    void EdtLoteKeyPress();
    void EdtLoteExit();
    void EdtQtdExit();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;

private:
    void montaCampos();
    void mostraProduto();
    // The lot shown: an empty number is none ("Selecione um lote na lista").
    bool loteEscolhido();

    // The product window's product, as it stood when the window was made.
    struct ProdutoDoLote {
        int codigo = 0;
        QString nome;
        QString cdFabricante;
        QString fabricante;
    } m_produto;
};

#pragma once
#include "orders/CadastroPedido.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Cadastro de Bairros": the neighbourhoods of the delivery area (BAIRRO),
// each with its city, its region or courier route and its delivery fee,
// which order entry takes as the order's fee. The code is the database's
// identity; the one New shows is only provisional. The statements are
// TNegBairro's.
class TFrmCdBairro : public TFrmCadPedido {
    Q_OBJECT
public:
    explicit TFrmCdBairro(QWidget* pai = nullptr);

    QLabel* LblListados;
    QLabel* LblCdBairro;
    QLineEdit* EdtCdBairro;
    QLabel* LblDescricao;
    QLineEdit* EdtDescricao;
    QLabel* LblVLTaxa;
    QLineEdit* EdtVLTaxa;
    QLabel* LblEstado;
    QComboBox* CbxEstado;
    QLabel* LblCidade;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio;
    QLabel* LblRegiao;
    QComboBox* CbxRegiao;
    QLineEdit* EdtCdRegiao;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxCidadeExit();
    void CbxRegiaoChange();
    void EdtVLTaxaExit();

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;
    // FormShow: the filter box gets the focus.
    void showEvent(QShowEvent* evento) override;

private:
    void CarregaRegioes();
    // The store's state and, in it, its municipality, as the installation's
    // lists hold them; what they lack leaves the choice empty.
    void escolheLocalDaLoja();
};

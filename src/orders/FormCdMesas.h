#pragma once
#include "orders/CadastroPedido.h"

class QLabel;
class QLineEdit;

// "Cadastro de Mesas": the restaurant's tables (Mesa), numbered by the users,
// with their description and whether an order holds them. Opening makes sure
// table 0 "Mesa Virtual" exists. A new number given to a table carries its
// orders along (the orders' key to Mesa cascades). The statements are
// TNEGMesa's.
class TFrmCdMesas : public TFrmCadPedido {
    Q_OBJECT
public:
    explicit TFrmCdMesas(QWidget* pai = nullptr);

    QLabel* LblCdMesa;
    QLineEdit* EdtCdMesa;
    QLabel* LblDsMesa;
    QLineEdit* EdtDsMesa;
    QLabel* LblOcupacao;
    QLineEdit* EdtOcupacao;

public Q_SLOTS:
    void FormCreate() override;
    void BtnMdSalvarClick() override;
    void AtualizaCampos() override;
    void AtivaCampos() override;
    void DesativaCampos() override;

protected:
    ConsultaPaginada montaConsulta() const override;
    void preparaNovo() override;
    void preparaAlteracao() override;
    void excluiRegistro() override;
    void salvaRegistro() override;
    void falhaAoSalvar(const Erro& e) override;

private:
    void LimparTela();
    QString textoFalha() const;
    // The number and description being saved, checked by BtnMdSalvarClick.
    int m_cdMesa = 0;
};

#pragma once
#include <QDialog>

class BotaoPagamento;
class GrupoOpcoes;
class QComboBox;
class QLineEdit;
class QMenu;
class TPagamentoComposto;

// "Pagamento com transferência": one bank deposit, PIX or transfer to one of
// the shop's active accounts, added to the payment's transfers on Confirm.
// Esc does not close it.
class TfrmPagamentoTransferencia : public QDialog {
    Q_OBJECT
public:
    // Fills the bank list from the database.
    TfrmPagamentoTransferencia(QWidget* pai, TPagamentoComposto& pagamento);

    QLineEdit* edtValor;
    QComboBox* CbnmBanco;
    QComboBox* CbConta;
    GrupoOpcoes* rgTipo;
    BotaoPagamento* btnConfirmar;
    BotaoPagamento* btnCancelar;
    QMenu* ppmTransferencia;

public Q_SLOTS:
    void btnConfirmarClick();
    void CbnmBancoChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TPagamentoComposto& m_pagamento;
};

#pragma once
#include <QDialog>

class BotaoPagamento;
class QLineEdit;
class QMenu;
class TPagamentoComposto;

// "Pagamento com Dinheiro": the amount of the sale paid in cash and the cash
// handed over, from which the change follows. Confirm sets the payment's
// cash part; Cancel, F4 and Esc leave it as it was.
class TfrmPagamentoDinheiro : public QDialog {
    Q_OBJECT
public:
    TfrmPagamentoDinheiro(QWidget* pai, TPagamentoComposto& pagamento);

    QLineEdit* edtValor;
    QLineEdit* edtRecebido;
    BotaoPagamento* btnConfirmar;
    BotaoPagamento* btnCancelar;
    QMenu* ppmDinheiro;

public Q_SLOTS:
    void btnConfirmarClick();

private:
    void edtValorExit();

    TPagamentoComposto& m_pagamento;
};

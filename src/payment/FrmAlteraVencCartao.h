#pragma once
#include <QDialog>

class BotaoPagamento;
class QLabel;
class QMenu;
class QTableWidget;
class TPagamentoComposto;

// "Consulta parcela(s) do cartão crédito.": the instalments of one card of
// the sale and their due dates, which one customer's installation may change.
class TFrmAlteraVencCartao : public QDialog {
    Q_OBJECT
public:
    // indiceCartao: the card's place in the sale's card list.
    TFrmAlteraVencCartao(QWidget* pai, TPagamentoComposto& pagamento, int indiceCartao);

    QLabel* lbl1;
    QTableWidget* sgCartao;
    BotaoPagamento* btnConfirmar;
    BotaoPagamento* btnCancelar;
    QMenu* ppmAlteraVenc;

public Q_SLOTS:
    void btnConfirmarClick();

private:
    TPagamentoComposto& m_pagamento;
    int posicao;
    bool m_editavel;
};

#pragma once
#include <QDate>
#include <QDialog>
#include <QHash>

class BotaoPagamento;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class TPagamentoComposto;

// "Pagamento com Cartão": one card of the sale. POS takes a card paid on a
// stand-alone machine, typed in here; the terminal and bank-card buttons
// stay disabled while no exchange with them is configured.
class TfrmPagamentoCartao : public QDialog {
    Q_OBJECT
public:
    TfrmPagamentoCartao(QWidget* pai, TPagamentoComposto& pagamento);

    QLineEdit* edtValor;
    QComboBox* cbxAdm;
    QComboBox* cbxCartao;
    QComboBox* cbxTipoPagamento;
    QComboBox* cbxNumParcelas;
    QLineEdit* EdtAutorizacao;
    BotaoPagamento* btnPOS;
    BotaoPagamento* btnTEF;
    BotaoPagamento* btnTefBanese;
    BotaoPagamento* btnCancelar;
    QLabel* lblMensagem;
    QMenu* ppmCartao;

public Q_SLOTS:
    void btnPOSClick();

private:
    void carregarAdministradoras();
    void carregarCartoes();
    void cbxTipoPagamentoChange();
    // A button and its pop-up item together.
    void habilita(BotaoPagamento* botao, bool sim);

    QHash<BotaoPagamento*, QAction*> m_itens;
    QDate m_dataBase;  // the business date: the card's date and its instalments' base

    TPagamentoComposto& m_pagamento;
};

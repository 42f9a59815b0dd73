#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QString>

// The payment of the sale being settled, as the orders side reads it: a copy
// of the current composite payment's content, taken by the payment folder.
// The receipts, the joined bill and the sale posting read it; none changes
// it. A plain value, so it outlives the payment it was taken from, and a
// caller without a payment passes none at all.
struct TPagamentoPedido {
    // One instalment of the store's schedule or of a card.
    struct Parcela {
        Moeda valor;
        Moeda desconto;        // a card instalment's administration fee; zero for store instalments
        QDate dataVencimento;  // due date
        QString observacao;
    };
    struct Cheque {
        Moeda valor;
        QDate data;           // the date the cheque is good for
        bool aVista = false;  // good for the working date, as the payment judged it when the copy was taken
    };
    struct Transferencia {
        Moeda valor;
        QString conta;  // the receiving account's number; may be empty
    };
    struct Cartao {
        int codigo = 0;  // the card company's person code
        Moeda valor;
        QString tipoTransacao;     // the terminal's two-digit transaction type
        int codigoTipoCartao = 1;  // 1 credit on due date, 2 debit, 3 instalments by the store, 4 by the administrator
        int numeroParcelas = 0;
        QList<Parcela> parcelas;
    };

    Moeda valor;  // the sale amount the payment window was opened with

    // What each kind pays; zero for a kind not used.
    Moeda dinheiro;
    Moeda credito;        // customer credit
    Moeda transferencia;  // bank transfer, deposit or PIX
    Moeda cheque;
    Moeda crediario;      // store instalments
    Moeda cartao;

    Moeda recebido;  // the cash the customer handed over
    Moeda troco;     // the change: recebido less dinheiro

    QList<Cheque> cheques;
    QList<Transferencia> transferencias;
    QList<Parcela> parcelas;  // the store instalments
    QList<Cartao> cartoes;    // in the order they were added

    // The sum of the six parts.
    Moeda montante() const { return dinheiro + credito + transferencia + cheque + crediario + cartao; }
    // What is paid at once (cards and store instalments are not): only this
    // gets a cash receipt.
    Moeda valorPagoAvista() const { return dinheiro + credito + cheque + transferencia; }
};

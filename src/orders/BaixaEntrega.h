#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

// What the dispatch window's settlement panel hands to its writer: the
// order, its customer, the amounts as typed, the card company and type and
// the panel's lines in grid order.
struct TDadosBaixaEntrega {
    struct Linha {
        int cdIteLcto = 0;
        int cdProduto = 0;
        double nrQtd = 0;
        Moeda vlUnitario;      // the net unit price as the panel shows it
        int nrNumeroItem = 0;  // the line's row in the panel, from 1: dropped lines leave gaps
        bool cancelada = false;
    };

    int nrOrcamento = 0;
    int cdCliente = 0;
    int cdUsuario = 0;  // the logged-in user
    Moeda total;
    Moeda taxaEntrega;
    Moeda dinheiro;
    Moeda cartao;
    Moeda cheque;
    Moeda prazo;          // on the customer's account
    QDate vencimento;     // of the amount on account
    std::optional<int> cdConvenio;    // the card company; kept only with a card amount
    std::optional<int> cdTipoCartao;  // 1 to 4; kept only with a card amount
    QList<Linha> linhas;
};

// The settlement of a delivered order, inside the caller's transaction on db
// (a call without one is a programming error, std::logic_error): the order's
// progress becomes 'F' with the workstation's time of arrival; then, unless a
// settled cash entry of that order and customer shows it was settled before,
// the sale document, its lines with their stock, one instalment, the receipt
// and one cash entry per kind paid, and the order marked settled. Dates are
// the server's date. Its first statement locks the order's row, so a second
// workstation settling the same order waits for the first to commit and then
// finds its cash entry. Answers false when the order was settled before and
// only its progress was written. Database failures reach the caller, whose
// rollback undoes it all.
bool GravaBaixaEntrega(const QSqlDatabase& db, const TDadosBaixaEntrega& d);

#pragma once
#include "platform/Moeda.h"

#include <QString>

// The totals of the cash window's query tab: one amount per payment form on
// the credit side and on the debit side, the two balances and the two grand
// totals. Forms and categories compare exactly, with case; a test for a
// beginning compares the first two ("Ch") or three characters.
struct TotaisCaixa {
    // credits
    Moeda dinheiro;        // "Dinheiro"
    Moeda chequeVista;     // "Ch a Vista"
    Moeda chequePrazo;     // "Ch a Prazo"
    Moeda cartao;          // beginning "Car"
    Moeda vendaPrazo;      // "Vend Prazo"
    Moeda deposito;        // beginning "Dep"
    Moeda duplicataBanco;  // "Dupl Banco"
    Moeda ticket;          // beginning "Cre" or "Tic"
    // debits
    Moeda pagamentoDinheiro;  // "Dinheiro", category not beginning "San"
    Moeda sangriaDinheiro;    // "Dinheiro", category beginning "San"
    Moeda pagamentoCheque;    // beginning "Ch", category not beginning "San"
    Moeda sangriaCheque;      // beginning "Ch", category beginning "San"
    Moeda compraPrazo;        // "Compra Prazo"
    Moeda depositoDebito;     // beginning "Dep"
    Moeda duplicataDebito;    // "Dupl Banco"
    Moeda cartaoDebito;       // beginning "Car"
    Moeda pagamentoCredito;   // "Credito"

    // Adds one entry: tipo 'C' or 'D', its payment form and category. An
    // entry of another type, or a credit of another form, adds to nothing.
    void soma(const QString& tipo, const QString& formaPagamento, const QString& categoria, Moeda valor);

    Moeda saldoDinheiro() const { return dinheiro - pagamentoDinheiro - sangriaDinheiro; }
    Moeda saldoCheque() const { return chequeVista + chequePrazo - sangriaCheque; }
    Moeda creditos() const;
    Moeda debitos() const;
};

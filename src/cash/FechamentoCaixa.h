#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <optional>

// The daily closing of the cash window: the day's cash entries split into
// the fiscal-printer side (dsFlag 'F') and the back-office side (dsFlag
// NULL), the closing row of one operator and day, and the move of the day's
// carried balances into the company safe.
namespace FechamentoCaixa {

// The closing tab's amounts, named after the rows they sit on.
struct Valores {
    // fiscal side
    Moeda ecfSuprimentoDinheiro;  // Edit1
    Moeda ecfSuprimentoCheque;    // Edit4
    Moeda ecfSangriaDinheiro;     // Edit5
    Moeda ecfSangriaCheque;       // Edit6
    Moeda ecfVendasDinheiro;      // Edit8
    Moeda ecfVendasCheque;        // Edit7
    // back-office side
    Moeda retSuprimentoDinheiro;  // Edit9
    Moeda retSuprimentoCheque;    // Edit12
    Moeda retSangriaDinheiro;     // Edit10
    Moeda retSangriaCheque;       // Edit13
    Moeda retRecebimentosDinheiro;  // Edit11: receipts less payments
    Moeda retRecebimentosCheque;    // Edit14: receipts only

    // One grouped row of each side. The fiscal side ignores the debit/credit
    // mark; the back-office side lowers the money receipts by a debit of
    // another category and lets a cheque paid out lower nothing. The field
    // touched holds its running sum rounded to two decimals.
    void somaEcf(const QString& categoria, const QString& forma, Moeda valor);
    void somaRetaguarda(const QString& categoria, const QString& forma, const QString& debCred, Moeda valor);

    // The carried balances, each rounded to two decimals.
    Moeda saldoEcfDinheiro() const;   // LblLED
    Moeda saldoEcfCheque() const;     // LblLEC
    Moeda saldoRetDinheiro() const;   // LblLRD
    Moeda saldoRetCheque() const;     // LblLRC
};

// The two grouped queries of the day, of one operator or of all (nullopt).
// Raises Erro.
Valores importa(const QSqlDatabase& db, const QDate& dia, std::optional<int> operador);

struct Resumo {
    int operador = 0;
    QDate dia;
    Moeda dinheiroCaixa;      // expected money
    Moeda chequeCaixa;        // expected cheques
    Moeda recebidoDinheiro;
    Moeda recebidoCheque;
};

// The closing of one operator and day: inserted, or the day's row replaced,
// in one statement on the table's unique key, so two workstations saving at
// once leave one row. Runs inside the caller's transaction; raises Erro.
void salvaResumo(const QSqlDatabase& db, const Resumo& r);

// The history of the carried balances in the safe.
QString historicoSaldo();

// Replaces the day's carried-balance rows of the safe with the money and
// cheque balances given (a zero writes no row; a negative one a 'D' row of
// its absolute value), then the audit row (option "8", value 0). Runs inside
// the caller's transaction; raises Erro.
void atualizaCofre(const QSqlDatabase& db, const QDate& dia, Moeda dinheiro, Moeda cheque, int usuario);

}  // namespace FechamentoCaixa

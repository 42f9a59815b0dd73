#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QString>

// The sales-release checks the shop database once kept as stored procedures,
// under their names. Each answers the customer's Saldo: above 0 means the
// sale should be held back. `cdPessoa` is the customer's code as text; a text
// that is not a code answers 0. Database failures raise ErroBanco.

// What the customer owes on instalments due on or before `dataCorte`: the
// sum of what is still open (value plus surcharge less amount paid and
// discount) of its unpaid instalments, counting only instalments of sale
// documents that still exist, are not cancelled and are not card
// receivables (those are the card company's debt, not the customer's).
Moeda sp_liberacaovendas02(const QDate& dataCorte, const QString& cdPessoa);

// The amount of the customer's returned cheques not yet settled: cheques
// whose situation is "DEVOLVIDO" (any case) and whose status is still open
// ('A').
Moeda SP_LIBERACAOVENDAS04(const QString& cdPessoa);

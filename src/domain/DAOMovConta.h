#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The shop's receipt-number procedure CVN_ULTIMO_RECIBO, kept as our own
// function with the same result: the largest Recibo.idRecibo (its column
// `Ultimo`), NULL when there is no receipt. A NULL stays NULL wherever the
// caller stores it.
QVariant CVN_ULTIMO_RECIBO(const QSqlDatabase& db);

// A bank-account movement that mirrors a movement of the company safe.
struct TMovContaCofre {
    QString nrConta;
    QDate dtData;
    QString dsTipo;       // 'C' credit, 'D' debit of the account
    Moeda vlValor;
    QString dsHistorico;  // cut to its column
    QVariant nrRecibo;    // as CVN_ULTIMO_RECIBO returned it
    int cdCodigo = 0;     // the MovCaixa movement it mirrors
};

// Writes it under the largest cdlancto plus one (1 on an empty table), read
// under the table's code lock (Dialeto::travaTabela), which every taker of a
// MovConta key takes first: only inside the caller's saving transaction,
// which holds the key until its commit. dsCheque is written empty. Answers
// the key; raises ErroBanco.
int GravaMovContaCofre(const QSqlDatabase& db, const TMovContaCofre& m);

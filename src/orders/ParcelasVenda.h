#pragma once
#include "domain/PagamentoPedido.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The payment rows of a sale settled in the order window, from the payment
// the payment window left: the instalments, the receipt of what is paid at
// once, one cash entry per payment kind, the card-receivable documents and the
// bank movements of transfers. They run inside the caller's transaction and
// let a database failure through unchanged; the payment is only read.

// Who and when, for every row of one sale's payment.
struct TContextoVenda {
    QString dsLancamento;  // the sale document's number
    int cdCliente = 0;     // the table's customer: instalments, cash entries, receipt, the first card document
    int cdPagador = 0;     // the payer of the settlement
    int cdOperador = 0;    // the logged-in user
    std::optional<int> cdTurno;  // the operator's cash shift
    QString cdCaixa;             // the cash register
    QDateTime agora;             // the server's date and time when the settlement began
    std::optional<int> cdComissao;  // who entered the order shown in the panel
    QString uf;                     // the store's state, on the card documents
};

// The instalment document text: the document, "-", the number, "/", the
// total; only its last ten characters when it is longer.
QString FormataDocumentoParcela(const QString& documento, int total, int numero);

// The total the instalment texts show: the first card's instalments when
// there is a card, else 1 when something is paid at once and 0 when not;
// plus the store instalments when the store part is above zero; never 0.
int TotalParcelas(const TPagamentoPedido& pagamento);

// The receipt of what is paid at once (Recibo and one IteRecibo carrying
// dsDocumento); its number, or 0 and nothing written when nothing is paid at
// once.
int GravaRecibo(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento,
                const QString& dsDocumento);

// Every payment row but the card-receivable documents: the instalment paid
// at once with its receipt and one cash entry per kind paid at once, the
// store instalments, the first card's instalments when no store instalment or
// transfer comes with it, and a bank movement per transfer to an account.
// Answers the receipt's number (0 when none).
int GravaParcelas(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento);

// The card-receivable documents (Lancto status "B", each with its cash entry
// and instalments) of the cards GravaParcelas leaves: every card when store
// instalments or a transfer come with them, else every card but the first;
// at most seven card positions.
void GravaLancamentosCartao(const QSqlDatabase& db, const TContextoVenda& c, const TPagamentoPedido& pagamento);

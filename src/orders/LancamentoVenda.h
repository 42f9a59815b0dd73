#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The rows a settlement writes into the sale tables, one writer per row,
// every value given by the caller: the order window's settlement and the
// delivery settlement fill them each with their own values. Each writer runs
// one statement inside the caller's transaction and lets a database failure
// through unchanged; none begins, commits or rolls back. An invalid date, a
// null text or an absent optional is written as NULL.

// A sale document: Lancto with status "F", type 6, state "SE", no addition,
// the stock flag 1.
struct TDocumentoVenda {
    QString dsLancamento;
    int cdPessoa = 0;
    QDate dtEmissao;  // also the document's effective date
    int nrParcelas = 1;
    Moeda vlValor;
    Moeda vlDesconto;
    Moeda vlFrete;
    std::optional<int> cdConvenio;
    std::optional<int> cdTipoCartao;
    std::optional<int> cdComissao;
};
void GravaDocumentoVenda(const QSqlDatabase& db, const TDocumentoVenda& d);

// One line of a sale document (IteLcto), no discount of its own.
struct TItemVenda {
    int cdIteLcto = 0;
    int cdProduto = 0;
    double nrQtd = 0;
    Moeda vlUnitario;
    Moeda vlUnitarioBruto;
    int nrNumeroItem = 0;
};
void GravaItemVenda(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const TItemVenda& i);
// The lines of one document, one insert each, the statement prepared once
// for all of them (on PostgreSQL a statement prepared anew costs two more
// trips to the server).
void GravaItensVenda(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QList<TItemVenda>& itens);

// The order's progress row finished, its arrival the workstation's time.
void FinalizaAndamentoPedido(const QSqlDatabase& db, int nrOrcamento);

// The order line left out of a settlement: marked cancelled.
void CancelaItemPedido(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto);

// The stock a settlement takes, gathered while its lines are written and
// lowered at the end in product-code order, so that two settlements that
// sell the same products never wait on each other in a circle. Each
// decrease stays a statement of its own, the new stock rounded to three
// decimals (a stock never counted stays uncounted), all through one
// prepared statement.
class TBaixaEstoque {
public:
    void adiciona(int cdProduto, double quantidade);
    // Each component of the products in `formula` (Formula, read once for all
    // of them) lowered by the quantity times its share; call before grava.
    void adicionaComponentes(const QSqlDatabase& db);
    void grava(const QSqlDatabase& db) const;

private:
    struct Saida {
        int cdProduto = 0;
        qint64 milionesimos = 0;  // the quantity, in the six decimals the stock keeps
    };
    QList<Saida> m_saidas;
};

// An instalment (Parcela).
struct TParcelaVenda {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    int nrParcelas = 0;  // the instalment's place, from 1
    QString dsDocumento;
    Moeda vlValor;
    QDate dtVencimento;
    Moeda vlAmortizado;
    QDate dtPagamento;
    Moeda vlAcrescimo;
    Moeda vlDesconto;
    QString dsObservacao;  // cut to its column
};
void GravaParcela(const QSqlDatabase& db, const TParcelaVenda& p);

// A cash-register entry (Caixa). The receipt number is written only when
// it is 1 or more.
struct TCaixaVenda {
    QString dsLancamento;
    int cdPessoa = 0;
    QDateTime dtEfetiva;
    QString dsStatus;
    int cdPessoa_1 = 0;  // the operator
    QDate dtData;
    int nrRecibo = 0;
    Moeda vlValor;
    QString dsDebCred;
    QString dsExtenso;  // the payment kind
    QString dsCaixa;
    std::optional<int> cdTurno;
    QString cdCaixa;
    QString dsFlag;
};
void GravaCaixa(const QSqlDatabase& db, const TCaixaVenda& c);

// A receipt header; answers its number, given by the database (a number of
// 0 is taken as 1).
int GravaCabecalhoRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, int cdPessoa_1, Moeda vlValor);

// A receipt line (IteRecibo); absent amounts and invalid dates are NULL.
struct TItemRecibo {
    int nrRecibo = 0;
    QString dsLancamento;
    QString dsDocumento;
    Moeda vlPagamento;
    QDate dtEmissaoDoc;
    QDate dtVencimentoDoc;
    std::optional<Moeda> vlValorParcela;
    std::optional<Moeda> vlAcrescimo;
    std::optional<Moeda> vlDesconto;
};
void GravaItemRecibo(const QSqlDatabase& db, const TItemRecibo& i);

// A bank-account movement (MovConta) under the table's largest key plus
// one, taken under the table's code lock; answers the key.
struct TMovimentoConta {
    QString nrConta;
    QDate dtData;
    QString dsTipo;
    Moeda vlValor;
    QString dsCheque;
    QString dsHistorico;
    int nrRecibo = 0;  // 0: none
};
int GravaMovimentoConta(const QSqlDatabase& db, const TMovimentoConta& m);

#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the supply and safe-entry tabs of the cash window write, and the
// period lists of supplies and withdrawals. Each save runs inside the
// transaction its window holds; every value is bound.
namespace GravacaoSuprimentos {

// The supply tab's three options, in RgOpcoes' order.
enum class Opcao { Suprimento, SangriaDinheiro, SangriaCheque };

struct Suprimento {
    Opcao opcao = Opcao::Suprimento;
    QDate dia;            // DtTransf
    int operador = 0;     // Caixa.cdPessoa_1
    QString turno;        // gTurno: the operator's shift; empty writes NULL
    Moeda valor;
    QString motivo;       // the reason asked, possibly empty
    int usuario = 0;      // gCodigoUsuario
};

// The document number two above the largest Caixa.cdCaixa ("000000"), drawn
// under the Caixa table's code lock; then the document (Lancto), the cash
// entry (Caixa, dsFlag NULL: a back-office entry for the daily closing), the
// safe movement (MovCaixa) and the audit row (option "8", the amount as its
// value). Answers the document number; raises Erro.
QString grava(const QSqlDatabase& db, const Suprimento& s);

// The audit text of a supply or withdrawal: the literal of its option
// followed by the amount ("Suprimentto Retaguarda R$ 50,00").
QString textoEvento(Opcao opcao, const Moeda& valor);

struct LancamentoCofre {
    bool credito = true;  // RGCredDeb: money into the safe
    bool cheque = false;  // RgEspecie
    QDate dia;            // DTData
    QString historico;    // written in upper case, cut to 30 characters
    Moeda valor;
    QString conta;        // the bank account to mirror it on; empty: none
    int usuario = 0;
};

// The safe's movement (its key read back); with an account, the account's
// opposite movement (MovConta) carrying the latest receipt number; the audit
// row. Answers the movement's key; raises Erro.
int grava(const QSqlDatabase& db, const LancamentoCofre& l);

// The history as the safe keeps it: upper case, at most 30 characters.
QString historicoCofre(const QString& digitado);

// One line of a period list.
struct LinhaLista {
    QDate data;
    QString lancamento;
    QString caixa;   // the name of the user who wrote the entry
    QString motivo;  // the document's note, cut to 50 characters
    Moeda valor;
};
// The supplies (sangrias false) or withdrawals of status 'N' whose day lies
// in the period, both days included, in document order.
QList<LinhaLista> lista(const QSqlDatabase& db, bool sangrias, const QDate& inicio, const QDate& fim);

}  // namespace GravacaoSuprimentos

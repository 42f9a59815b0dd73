#pragma once
#include "platform/Moeda.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>

// The pieces a sale's payment is made of: one part per kind of payment and
// the items those parts list. Plain values: a part owns its list, and the
// composite payment (PagamentoComposto.h) owns its parts.

// The connection a part looks things up on, kept by name: the current
// payment can outlive the program's connection (a payment still under way
// when the program ends), and a kept handle would then hold on to a
// connection already removed.
class ConexaoPagamento {
public:
    explicit ConexaoPagamento(const QSqlDatabase& conexao) : m_nome(conexao.connectionName()) {}
    QSqlDatabase banco() const { return QSqlDatabase::database(m_nome, false); }

private:
    QString m_nome;
};

// What every part, and the composite itself, carries: for a part the amount
// paid that way, for the composite the sale total before discount.
struct TPagamento {
    Moeda valor;
};

// One instalment of the store's schedule or of a card.
struct TParcelaPgto {
    Moeda valor;
    Moeda desconto;        // a card instalment's administration fee; zero for store instalments
    QDate dataVencimento;  // due date
    QString observacao;    // note typed in the payment window's grid
};

// One credit document the customer pays with; valor is the amount taken from it.
struct TCredito : TPagamento {
    QString lancamento;      // document number as typed
    QDate vencimento;        // the document's due date
    QString documento;
    bool usouTotal = false;  // the document's whole balance is used
};

// One cheque.
struct TCheque {
    QString numeroBanco;
    QString compensacao;
    QString nomeTitular;
    QString CnpjTitular;
    QString foneTitular;
    QString observacao;
    QString agencia;
    QString numeroConta;
    QString numeroCheque;
    Moeda valor;
    QDate data;  // the date the cheque is good for

    // Good for the working date (PegaDatabanco): the settlement posts it at
    // sight; a later date makes it post-dated.
    bool isAVista() const;
    // Sums over the cheques of the current sale's payment, zero when no
    // payment is under way: those good for the working date, and those good
    // for a later day. A cheque dated before the working date is in neither.
    static Moeda getValorChequeAVista();
    static Moeda getValorChequeAPrazo();
};

// One bank transfer, deposit or PIX.
struct TTransferencia : TPagamento {
    QString tPag;          // fiscal payment means: "16" deposit, "17" PIX, "18" transfer or wallet
    QString participante;  // the receiving account's code in Conta
    int _index = 0;        // the ID the payment window shows
    QString _conta;        // the receiving account's number
};

struct TPagamentoEmDinheiro : TPagamento {
    Moeda recebido;        // the cash the customer handed over
    QString numeroRecibo;  // nothing fills or reads it
};

// Store instalments (crediário).
class TPagamentoEmCrediario : public TPagamento {
public:
    // The schedule reads the configuration and the customer on this connection.
    explicit TPagamentoEmCrediario(const QSqlDatabase& conexao) : m_conexao(conexao) {}

    // Nothing paid this way: amount, count, charge type and schedule all go.
    void limpar();

    QList<TParcelaPgto> parcelas;
    int codigoTipoCobranca = 0;      // Tp_Cobranca.cdCobranca
    QString descricaoTipoCobranca;   // its description
    std::int8_t numeroParcelas = 0;  // so at most 127 instalments

private:
    ConexaoPagamento m_conexao;
};

// Customer credit: the part's amount is set as a whole; the list holds the
// documents the credit dialog referenced.
struct TPagamentoEmCredito : TPagamento {
    QList<TCredito> listaDeCredito;
};

// Cheques: the part's amount is set as a whole; the list is filled by the
// cheque entry window.
struct TPagamentoEmCheque : TPagamento {
    QList<TCheque> cheques;

    // Removes every cheque of that number. The part's amount stays.
    void removerCheque(const QString& numeroDoCheque);
};

// Transfers. The part's amount is always the sum of its transfers, so it is
// read, never set: transfers come and go only through the operations below.
class TPagamentoEmTransferencia {
public:
    Moeda valor() const;
    const QList<TTransferencia>& listaTransferencias() const { return m_transferencias; }

    // Appends a transfer whose ID is the count of transfers already listed
    // plus 1; IDs are not renumbered on a removal, so one may repeat.
    // `conta` becomes contaCorrente.
    void adicionarTransferencia(const QString& contaCorrente, const QString& tPag, const QString& participante,
                                Moeda valor);
    // Removes the first transfer with that ID; answers whether one was there.
    bool removerTransferencia(int idTransf);
    // Removes the transfer at that place of the list; answers whether there
    // was one. IDs can repeat, so the payment window removes a row this way.
    bool removerTransferenciaPorPosicao(int posicao);
    void limpar() { m_transferencias.clear(); }

    Moeda recebido;  // nothing fills or reads it
    QString conta;   // the account number of the last transfer added

private:
    QList<TTransferencia> m_transferencias;
};

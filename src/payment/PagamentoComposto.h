#pragma once
#include "payment/ClassesPagamento.h"
#include "payment/PagamentoEmCartao.h"
#include "platform/Moeda.h"

#include <QSqlDatabase>
#include <QString>
#include <array>

// The payment of one sale, split among the kinds of payment: valor is the
// sale total before discount, each part holds what is paid its way. The six
// parts always exist; nothing outside keeps a part or an item beyond one call.
// Plain arithmetic: no part checks its amount against the others, the
// payment's dialogs do, against valorRestante and valorRestanteSem.
class TPagamentoComposto : public TPagamento {
public:
    enum class Parte { dinheiro, crediario, credito, cheque, cartao, transferencia };

    // Nothing paid, no discount, a sale total of zero; the parts that look
    // things up keep the connection.
    explicit TPagamentoComposto(const QSqlDatabase& conexao);
    // One payment per sale: it is never copied.
    TPagamentoComposto(const TPagamentoComposto&) = delete;
    TPagamentoComposto& operator=(const TPagamentoComposto&) = delete;

    // What has been paid so far: the sum of the six parts.
    Moeda montante() const;
    // What is paid at once: cash, credit, cheque and transfer (cards and
    // store instalments are not).
    Moeda valorPagoAvista() const;
    Moeda getTrocoEmDinheiro() const;
    // The discount as a percentage of the total less valoresAcessorios, four
    // decimals. The base is never zero here (the payment window opens only
    // for a total); a zero base raises Erro.
    Moeda getDescontoPorcentagem(Moeda valoresAcessorios) const;
    // No fiscal document is issued here, so there is no number to give.
    QString getNumeroNotaFiscal() const { return QString(); }

    // The amount of one part.
    Moeda valorDaParte(Parte parte) const;
    // What is left to pay: the total less the discount and what is paid.
    Moeda valorRestante() const;
    // A part's allowance: what would be left to pay without that part's own
    // amount, the most that setting the part anew may give it.
    Moeda valorRestanteSem(Parte parte) const { return valorRestante() + valorDaParte(parte); }

    // These three set their part's amount, replacing what it held; the lists
    // of cheques and credit documents do not change.
    void addPagamentoEmDinheiro(Moeda valor, Moeda recebido);
    void addPagamentoEmCheque(Moeda valor);
    void addPagamentoEmCredito(Moeda valor);
    // Transfers add up: each call appends one.
    void addPagamentoEmTransferencia(const QString& contaCorrente, const QString& tPag, const QString& participante,
                                     Moeda valor);
    // A value of 0 or less empties the store-instalment part. A value above 0
    // would generate the instalment schedule, which is not available yet: it
    // raises Erro and changes nothing.
    void addPagamentoEmCrediario(int codCliente, int numParcelas, const QString& descricaoTipoCobranca,
                                 int codigoTipoCobranca, int numDiasVencimento, Moeda valor);
    // The same with one day count per instalment.
    void addPagamentoEmCrediario(int codCliente, int numParcelas, const QString& descricaoTipoCobranca,
                                 int codigoTipoCobranca, const std::array<int, 12>& diasVencimento, Moeda valor);
    // Back to nothing paid and no discount. The cards stay unless
    // excluirCartao; the cheque list and the credit documents always stay.
    void excluirFormasDePagamento(bool excluirCartao);

    Moeda valorDesconto;
    TPagamentoEmDinheiro dinheiro;
    TPagamentoEmCrediario crediario;
    TPagamentoEmCredito credito;
    TPagamentoEmCheque cheque;
    TPagamentoEmCartao cartao;
    TPagamentoEmTransferencia transferencia;
    bool confirmado = false;      // the payment window's Confirm accepted it
    bool imprimirRecibo = false;  // nothing reads it
    QString cnpj_Emitente;        // the issuing store's tax number; nothing fills it
    QString uf_emitente;          // the issuing store's state; nothing fills it
    QString numeroDaNota;         // the fiscal document's number; nothing fills it
    QString codigoDestinatario;   // the customer's person code
};

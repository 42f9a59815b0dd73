#pragma once
#include "payment/ClassesPagamento.h"
#include "platform/Moeda.h"

#include <QDateTime>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// One card payment of a sale: typed in after a stand-alone card machine, or
// read from a card terminal's answer. It owns its instalments.
class TCartao {
public:
    TCartao() = default;

    // The terminal took the confirmation of this sale.
    bool confirmado() const { return m_confirmado; }

    // The payment kind of a terminal's transaction type: "Crédito Vencimento",
    // "Parc. Loja", "Parc. ADM" or "Débito". A text that is no number reads as
    // 10 (credit on due date).
    static QString getTipoPagamentoCartao(const QString& tipoRetornado);
    // The card-kind code the sale document stores for tipoTransacao: 1 credit
    // on due date, 2 debit, 3 instalments by the store, 4 by the administrator.
    int getCodigoTipoCartao() const;
    // The text of tipoTransacao the payment window lists; a type the table
    // does not hold, or no number, shows TipoPagamentoSistema.
    QString DescricaoTipoTransacao() const;

    // The administration fee in percent of a payment kind ("Crédito
    // Vencimento", "Débito", "Parc. Loja", "Parc. ADM"), four decimals as
    // read; 2 for a card the shop has not registered.
    static Moeda getTaxaAdministracao(const QSqlDatabase& conexao, int codigoCartao,
                                      const QString& tipoPagamento, int qtdParcelas);
    // The settlement days registered for the card: debit at sight (20) takes
    // the debit days, every other type the credit days.
    static int getQtdDiasCadastro(const QSqlDatabase& conexao, int codigoCartao, int tipoTransacao);
    // The fiscal document carries the card group in this state only.
    static bool isObrigadoGrupoCartao(const QString& uf);
    // The card is served by a terminal's network.
    static bool isTEF(const QSqlDatabase& conexao, int codigoCartao);
    // The card's person code for a network name; an unregistered name is
    // logged, warned of and replaced by the first card (0 without cards).
    static int getCodigoCartao(const QSqlDatabase& conexao, const QString& nomeRede);
    // The card administrator's tax number; empty for an unregistered card.
    static QString getCnpjCartao(const QSqlDatabase& conexao, int codigoCartao);
    // The fiscal document's two-digit brand code of a card name.
    static QString getTband(const QString& nomeCartao);
    // The network name of a terminal's five-digit brand code; empty when unknown.
    static QString buscarNomeRedePeloCodigoBandeira(const QString& codigoRetornado);
    // The card persons' names a network name stands for.
    static QStringList pessoasAceitasParaRede(const QString& nomeRede);

    // Appends numParcelas instalments of valor, each with its share of the
    // fee, due from dataBase on.
    void gerarParcelas(int numParcelas, const QDate& dataBase);
    // Every prazoCadastro days (31 when not looked up) from dataBase, each
    // moved on to a business day.
    QList<QDate> datasVencimentoCartao(int numParcelas, const QDate& dataBase) const;

    bool credito = false;              // nothing sets or reads it
    int codigo = 0;                    // the card's person code (Cartao.cdPessoa)
    Moeda taxaAdiministracao;          // administration fee in percent: 2,5 is 2.5 %
    int prazoCadastro = 0;             // settlement days registered for the card; 0 not looked up
    QString identificacao;             // transaction identification sent to and echoed by the terminal
    QString finalizacaoCancelamento;   // finalisation of the answer to a cancellation
    QString documentoFiscalVinculado;  // document number the terminal echoes
    Moeda valor;
    QString nomeRede;                  // network name, upper case, without blanks
    QString nomeCartaoSistema;         // the card's name as the system knows it
    QString TipoPagamentoSistema;      // "Crédito Vencimento", "Débito", "Parc. Loja" or "Parc. ADM"
    QString numeroTransacaoNSU;        // the network's transaction number
    QString tipoTransacao;             // the terminal's two-digit transaction type
    QString numeroLoteTransacao;       // batch number
    QString finalizacao;               // finalisation of the sale's answer
    QDateTime dataTransacao;           // a terminal's card: the server's date and time of the answer
    QString horaTransacao;             // "hh:mm:ss" from the answer
    QString nomeArquivoRetorno;        // full path of the kept receipt
    int numeroParcelas = 0;
    int tpIntegra = 0;                 // 1 through a terminal program, 2 typed in
    QString CNPJ;                      // the card administrator's tax number, 14 digits
    QString tBand;                     // the fiscal document's two-digit card brand
    QString cAut;                      // authorisation code for the fiscal document
    QList<TParcelaPgto> parcelas;

private:
    bool m_confirmado = false;
};

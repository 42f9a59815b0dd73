#pragma once
#include "domain/DOMBanco.h"
#include "domain/DOMPessoa.h"
#include "platform/Moeda.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

enum class TVinculoFinanceiro { tfTodos, tfComVinculo, tfSemVinculo };
enum class TStatusQuitacao { tsTodos, tsQuitado, tsAberto };

// One boleto the shop issues (a row of Boleto). The account and the payer
// are shared, not owned; the account's nossoNumero is this boleto's
// our-number. Two values go through setters: the interest, given as a
// percentage of ValorDocumento, and the documents it collects.
class TBoleto {
public:
    TBoleto() = default;
    // Sets every value in this order, so that the interest is taken on the
    // new value and an empty document list takes the new document number.
    TBoleto(std::shared_ptr<TBanco> banco, std::shared_ptr<const TPessoa> cliente, const QDate& DataVencimento,
            const QDate& DataDocumento, const QDate& DataProcessamento, const QDate& DataMoraJuros,
            const QDate& DataDesconto, const QDate& DataAbatimento, const QDate& DataProtesto,
            const QString& NumeroDocumento, Moeda ValorDocumento, Moeda ValorAbatimento, Moeda ValorMoraJuros,
            Moeda ValorDesconto, Moeda PercentualMulta, const QString& Mensagem, const QString& lancamento,
            bool avulso, bool protestar, int qtdDiasProtesto, const QString& docsSelecionados,
            bool gerouArquivoRemessa);

    std::shared_ptr<TBanco> banco;
    std::shared_ptr<const TPessoa> cliente;
    QDate DataVencimento;
    QDate DataDocumento;
    QDate DataProcessamento;
    QDate DataMoraJuros;
    QDate DataDesconto;
    QDate DataAbatimento;
    QDate DataProtesto;
    QString lancamento;
    QString NumeroDocumento;
    Moeda ValorDocumento;
    Moeda ValorAbatimento;
    Moeda ValorDesconto;
    Moeda PercentualMulta;
    QString Mensagem;
    bool Avulso = false;
    Moeda vlAmortizado;
    Moeda vlSaldo;
    int cdBoleto = 0;
    QDate dtPagamento;
    bool protestar = false;
    int qtdDiasProtesto = 0;
    bool gerouArquivoRemessa = false;

    // The interest per day of delay as an amount.
    Moeda ValorMoraJuros() const { return m_ValorMoraJuros; }
    // Given a percentage: keeps that share of ValorDocumento, half to even
    // at four decimals.
    void setValorMoraJuros(Moeda percentual);
    const QString& docsSelecionados() const { return m_docsSelecionados; }
    // The empty text takes NumeroDocumento.
    void setDocsSelecionados(const QString& docs);

private:
    Moeda m_ValorMoraJuros;
    QString m_docsSelecionados;
};

using ListaBoletos = std::vector<std::unique_ptr<TBoleto>>;

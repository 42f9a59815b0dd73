/*
 * Fills a boleto from the caller's values, storing most as given but deriving the interest amount
 * and the document list from fields set earlier.
 */
#include "domain/DOMBoleto.h"

TBoleto::TBoleto(std::shared_ptr<TBanco> banco_, std::shared_ptr<const TPessoa> cliente_, const QDate& vencimento,
                 const QDate& documento, const QDate& processamento, const QDate& moraJuros, const QDate& desconto,
                 const QDate& abatimento, const QDate& protesto, const QString& numeroDocumento, Moeda valorDocumento,
                 Moeda valorAbatimento, Moeda valorMoraJuros, Moeda valorDesconto, Moeda percentualMulta,
                 const QString& mensagem, const QString& lancamento_, bool avulso, bool protestar_,
                 int qtdDiasProtesto_, const QString& docs, bool gerouArquivoRemessa_)
{
    banco = std::move(banco_);
    cliente = std::move(cliente_);
    DataVencimento = vencimento;
    DataDocumento = documento;
    DataProcessamento = processamento;
    DataMoraJuros = moraJuros;
    DataDesconto = desconto;
    DataAbatimento = abatimento;
    DataProtesto = protesto;
    NumeroDocumento = numeroDocumento;
    ValorDocumento = valorDocumento;
    ValorAbatimento = valorAbatimento;
    // Needs ValorDocumento already assigned; before that the share would be taken on the old
    // value.
    setValorMoraJuros(valorMoraJuros);
    ValorDesconto = valorDesconto;
    PercentualMulta = percentualMulta;
    Mensagem = mensagem;
    lancamento = lancamento_;
    Avulso = avulso;
    protestar = protestar_;
    qtdDiasProtesto = qtdDiasProtesto_;
    // Must follow NumeroDocumento, which stands in for an empty list.
    setDocsSelecionados(docs);
    gerouArquivoRemessa = gerouArquivoRemessa_;
}

void TBoleto::setValorMoraJuros(Moeda percentual)
{
    // For 50.00 at 0.0333 percent the share is 0.01665, a tie that rounds to 0.0166. The amount is
    // not recomputed if ValorDocumento changes later.
    m_ValorMoraJuros = ValorDocumento.percentual(percentual, Moeda::Arredonda::MeioPar);
}

void TBoleto::setDocsSelecionados(const QString& docs)
{
    m_docsSelecionados = docs.isEmpty() ? NumeroDocumento : docs;
}

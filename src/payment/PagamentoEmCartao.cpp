/*
 * Keeps the cards in a list and sums them on demand, ignoring positions outside it.
 */
#include "payment/PagamentoEmCartao.h"

Moeda TPagamentoEmCartao::valor() const
{
    Moeda soma;
    for (const TCartao& c : m_cartoes) soma += c.valor;
    return soma;
}

void TPagamentoEmCartao::adicionarCartao(const TCartao& cartao)
{
    m_cartoes.append(cartao);
}

void TPagamentoEmCartao::cancelarCartao(int indice)
{
    if (indice >= 0 && indice < m_cartoes.size()) m_cartoes.removeAt(indice);
}

void TPagamentoEmCartao::alterarVencimento(int indiceCartao, int indiceParcela, const QDate& vencimento)
{
    if (indiceCartao < 0 || indiceCartao >= m_cartoes.size()) return;
    // A reference, not a copy: the new date must reach the instalment inside the stored card.
    QList<TParcelaPgto>& parcelas = m_cartoes[indiceCartao].parcelas;
    if (indiceParcela >= 0 && indiceParcela < parcelas.size()) parcelas[indiceParcela].dataVencimento = vencimento;
}

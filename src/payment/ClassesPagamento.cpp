/*
 * Sums the current payment's cheques by date and maintains the lists inside the payment parts. The
 * cheque sums read the shared current payment rather than the cheque they are called through, and
 * compare it with the working date. Transfers keep no stored total: their sum is worked out at
 * each reading, so adding or removing one needs no further update.
 */
#include "payment/ClassesPagamento.h"

#include "core/RelogioServidor.h"
#include "payment/PagamentoAtual.h"
#include "payment/PagamentoComposto.h"

namespace {

// The cheques of the current payment good for the working date (aVista), or
// for a later day.
Moeda somaChequesAtuais(bool aVista)
{
    const TPagamentoComposto* pagamento = gPagamentoComposto();
    if (!pagamento || pagamento->cheque.cheques.isEmpty()) return Moeda();
    // Asked once, after the empty cases have returned, so that all cheques are measured against
    // the same day.
    const QDate hoje = PegaDatabanco();
    Moeda soma;
    for (const TCheque& c : pagamento->cheque.cheques)
        if (aVista ? c.data == hoje : c.data > hoje) soma += c.valor;
    return soma;
}

}  // namespace

bool TCheque::isAVista() const
{
    return data == PegaDatabanco();
}

Moeda TCheque::getValorChequeAVista()
{
    return somaChequesAtuais(true);
}

Moeda TCheque::getValorChequeAPrazo()
{
    return somaChequesAtuais(false);
}

void TPagamentoEmCrediario::limpar()
{
    // Amount, count and schedule are reset together so that none describes a plan the others no
    // longer hold.
    valor = Moeda();
    numeroParcelas = 0;
    codigoTipoCobranca = 0;
    descricaoTipoCobranca.clear();
    parcelas.clear();
}

void TPagamentoEmCheque::removerCheque(const QString& numeroDoCheque)
{
    cheques.removeIf([&](const TCheque& c) { return c.numeroCheque == numeroDoCheque; });
}

Moeda TPagamentoEmTransferencia::valor() const
{
    Moeda soma;
    for (const TTransferencia& t : m_transferencias) soma += t.valor;
    return soma;
}

void TPagamentoEmTransferencia::adicionarTransferencia(const QString& contaCorrente, const QString& tPag,
                                                       const QString& participante, Moeda valor)
{
    conta = contaCorrente;
    TTransferencia t;
    // With transfers 1, 2 and 3 listed, removing 1 leaves two, so the next one added is again 3.
    t._index = int(m_transferencias.size()) + 1;
    t.valor = valor;
    t._conta = contaCorrente;
    t.tPag = tPag;
    t.participante = participante;
    m_transferencias.append(t);
}

bool TPagamentoEmTransferencia::removerTransferencia(int idTransf)
{
    for (qsizetype i = 0; i < m_transferencias.size(); ++i)
        if (m_transferencias.at(i)._index == idTransf) return removerTransferenciaPorPosicao(int(i));
    return false;
}

bool TPagamentoEmTransferencia::removerTransferenciaPorPosicao(int posicao)
{
    if (posicao < 0 || posicao >= m_transferencias.size()) return false;
    m_transferencias.removeAt(posicao);
    return true;
}

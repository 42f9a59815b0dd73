/*
 * Holds the arithmetic of a split payment: the amounts paid are summed from the six parts at each
 * call, so no running total can go stale. What is left follows from the sale total, the discount
 * and that sum, and the add operations change just their own part. A new kind of payment has to
 * enter montante, valorDaParte and excluirFormasDePagamento together.
 */
#include "payment/PagamentoComposto.h"

#include "platform/Erros.h"

namespace {

void recusaParcelamentoCrediario(Moeda valor)
{
    if (valor > Moeda())
        throw Erro(QStringLiteral("O parcelamento em crediário ainda não está disponível."));
}

}  // namespace

TPagamentoComposto::TPagamentoComposto(const QSqlDatabase& conexao)
    : crediario(conexao), cartao(conexao)
{
}

Moeda TPagamentoComposto::montante() const
{
    return dinheiro.valor + crediario.valor + credito.valor + cheque.valor + cartao.valor() + transferencia.valor();
}

Moeda TPagamentoComposto::valorPagoAvista() const
{
    return dinheiro.valor + credito.valor + cheque.valor + transferencia.valor();
}

Moeda TPagamentoComposto::getTrocoEmDinheiro() const
{
    return dinheiro.recebido - dinheiro.valor;
}

// Multiplying before dividing keeps the digits of the percentage. A discount of 15 on 200, with 50
// of valoresAcessorios, gives 1500 / 150 = 10.
Moeda TPagamentoComposto::getDescontoPorcentagem(Moeda valoresAcessorios) const
{
    return (valorDesconto * 100).divide(valor - valoresAcessorios);
}

Moeda TPagamentoComposto::valorDaParte(Parte parte) const
{
    switch (parte) {
    case Parte::dinheiro: return dinheiro.valor;
    case Parte::crediario: return crediario.valor;
    case Parte::credito: return credito.valor;
    case Parte::cheque: return cheque.valor;
    case Parte::cartao: return cartao.valor();
    case Parte::transferencia: return transferencia.valor();
    }
    return Moeda();
}

// With a total of 100, a discount of 10 and 60 paid, 30 is left.
Moeda TPagamentoComposto::valorRestante() const
{
    return valor - valorDesconto - montante();
}

// The parameter valor hides the member of that name, the sale total, which stays unchanged.
void TPagamentoComposto::addPagamentoEmDinheiro(Moeda valor, Moeda recebido)
{
    dinheiro.valor = valor;
    dinheiro.recebido = recebido;
}

void TPagamentoComposto::addPagamentoEmCheque(Moeda valor)
{
    cheque.valor = valor;
}

void TPagamentoComposto::addPagamentoEmCredito(Moeda valor)
{
    credito.valor = valor;
}

void TPagamentoComposto::addPagamentoEmTransferencia(const QString& contaCorrente, const QString& tPag,
                                                     const QString& participante, Moeda valor)
{
    transferencia.adicionarTransferencia(contaCorrente, tPag, participante, valor);
}

void TPagamentoComposto::addPagamentoEmCrediario(int codCliente, int numParcelas, const QString& descricaoTipoCobranca,
                                                 int codigoTipoCobranca, int numDiasVencimento, Moeda valor)
{
    // Refusal comes before clearing, so an exception leaves the part as it was.
    recusaParcelamentoCrediario(valor);
    crediario.limpar();
}

void TPagamentoComposto::addPagamentoEmCrediario(int codCliente, int numParcelas, const QString& descricaoTipoCobranca,
                                                 int codigoTipoCobranca, const std::array<int, 12>& diasVencimento,
                                                 Moeda valor)
{
    recusaParcelamentoCrediario(valor);
    crediario.limpar();
}

// The sale total stays, so a card of 40 kept on a sale of 100 leaves 60 to pay.
void TPagamentoComposto::excluirFormasDePagamento(bool excluirCartao)
{
    valorDesconto = Moeda();
    dinheiro.valor = Moeda();
    dinheiro.recebido = Moeda();
    crediario.limpar();
    credito.valor = Moeda();
    cheque.valor = Moeda();
    transferencia.limpar();
    if (excluirCartao) cartao.limpar();
}

/*
 * Forwards the payment calls to openers found by name in RegistroBuscas; with none registered,
 * abre answers false, atual an empty optional, and descarta does nothing.
 */
#include "shell/BuscaObjetos.h"

bool PagamentoVenda::abre(QWidget* dono, const Moeda& valorVenda, const QString& codigoDestinatario)
{
    using A = bool(QWidget*, const Moeda&, const QString&);
    // The signature must match the registered one exactly, or abridor raises Erro.
    if (auto f = RegistroBuscas::abridor<A>(QStringLiteral("AbrePagamento")))
        return f(dono, valorVenda, codigoDestinatario);
    return false;
}

std::optional<TPagamentoPedido> PagamentoVenda::atual()
{
    if (auto f = RegistroBuscas::abridor<std::optional<TPagamentoPedido>()>(QStringLiteral("PagamentoAtual")))
        return f();
    return std::nullopt;
}

void PagamentoVenda::descarta()
{
    if (auto f = RegistroBuscas::abridor<void()>(QStringLiteral("DescartaPagamento"))) f();
}

/*
 * Publishes three payment operations in the shell's registry under text keys, so callers need no
 * payment header; it must run before they are looked up.
 */
#include "payment/RegistroPagamento.h"

#include "payment/PagamentoVendaPedido.h"
#include "shell/RegistroBuscas.h"

void RegistraPagamento()
{
    // The signature is spelled out, so changing the function's parameters means changing it here.
    RegistroBuscas::registra<bool(QWidget*, const Moeda&, const QString&)>(QStringLiteral("AbrePagamento"),
                                                                           PagamentoVendaPedido::abre);
    RegistroBuscas::registra<std::optional<TPagamentoPedido>()>(QStringLiteral("PagamentoAtual"),
                                                                PagamentoVendaPedido::atual);
    RegistroBuscas::registra<void()>(QStringLiteral("DescartaPagamento"), PagamentoVendaPedido::descarta);
}

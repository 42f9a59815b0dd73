/*
 * Owns the single payment under way through one static pointer, which the functions here create,
 * replace, empty or lend out without giving up ownership.
 */
#include "payment/PagamentoAtual.h"

#include <memory>

namespace {

std::unique_ptr<TPagamentoComposto>& pagamentoEmCurso()
{
    static std::unique_ptr<TPagamentoComposto> p;
    return p;
}

}  // namespace

TPagamentoComposto* gPagamentoComposto()
{
    return pagamentoEmCurso().get();
}

namespace PagamentoAtual {

TPagamentoComposto& criaSeVazio(const QSqlDatabase& conexao)
{
    std::unique_ptr<TPagamentoComposto>& p = pagamentoEmCurso();
    if (!p) p = std::make_unique<TPagamentoComposto>(conexao);
    return *p;
}

// The old payment is destroyed by the assignment, so references and pointers obtained earlier
// dangle.
TPagamentoComposto& substitui(const QSqlDatabase& conexao)
{
    std::unique_ptr<TPagamentoComposto>& p = pagamentoEmCurso();
    p = std::make_unique<TPagamentoComposto>(conexao);
    return *p;
}

void descarta()
{
    pagamentoEmCurso().reset();
}

}  // namespace PagamentoAtual

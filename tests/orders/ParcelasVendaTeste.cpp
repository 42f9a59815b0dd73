// The instalment texts of a sale and the total they show.
#include "orders/ParcelasVenda.h"

#include <gtest/gtest.h>

namespace {

TEST(FormataDocumentoParcela, DocumentoNumeroETotalEmDezCaracteres)
{
    const struct {
        const char* documento;
        int total, numero;
        const char* texto;
    } casos[] = {
        {"000123", 1, 1, "000123-1/1"},
        {"000123", 3, 4, "000123-4/3"},
        {"123", 2, 1, "123-1/2"},
        // longer than ten: only the last ten, the number's first digits lost
        {"1234567890", 2, 1, "567890-1/2"},
        {"000123", 12, 10, "0123-10/12"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataDocumentoParcela(QString::fromLatin1(c.documento), c.total, c.numero),
                  QString::fromLatin1(c.texto))
            << c.documento << " " << c.total << " " << c.numero;
}

TPagamentoPedido::Cartao cartaoEm(int parcelas)
{
    TPagamentoPedido::Cartao c;
    c.valor = Moeda::inteiro(10);
    c.numeroParcelas = parcelas;
    return c;
}

TEST(TotalParcelas, CartaoOuAVistaMaisCrediarioNuncaZero)
{
    const auto com = [](auto ajusta) {
        TPagamentoPedido p;
        ajusta(p);
        return TotalParcelas(p);
    };
    EXPECT_EQ(com([](TPagamentoPedido&) {}), 1) << "no payment";
    EXPECT_EQ(com([](TPagamentoPedido& p) { p.dinheiro = Moeda::inteiro(5); }), 1);
    // the first card's instalments count, whatever is paid at once
    EXPECT_EQ(com([](TPagamentoPedido& p) {
                  p.dinheiro = Moeda::inteiro(5);
                  p.cartao = Moeda::inteiro(20);
                  p.cartoes = {cartaoEm(3), cartaoEm(6)};
              }),
              3);
    // store instalments are added only while their part is above zero
    EXPECT_EQ(com([](TPagamentoPedido& p) {
                  p.crediario = Moeda::inteiro(20);
                  p.parcelas = {{}, {}};
              }),
              2);
    EXPECT_EQ(com([](TPagamentoPedido& p) {
                  p.dinheiro = Moeda::inteiro(5);
                  p.crediario = Moeda::inteiro(20);
                  p.parcelas = {{}, {}};
              }),
              3);
    EXPECT_EQ(com([](TPagamentoPedido& p) { p.parcelas = {{}, {}}; }), 1);
    EXPECT_EQ(com([](TPagamentoPedido& p) {
                  p.cartao = Moeda::inteiro(20);
                  p.cartoes = {cartaoEm(2)};
                  p.crediario = Moeda::inteiro(20);
                  p.parcelas = {{}, {}};
              }),
              4);
    // a card of no instalments, nothing paid at once: still 1
    EXPECT_EQ(com([](TPagamentoPedido& p) { p.cartoes = {cartaoEm(0)}; }), 1);
}

}  // namespace

/*
 * Tests the transfers held in a payment: they add up instead of replacing one another, the total
 * follows the list, and one can be taken out by ID or by position. A new ID follows from how many
 * transfers are listed, so it can repeat after a removal, and only the position is then
 * unambiguous.
 */
#include "ValoresPagamento.h"
#include "payment/PagamentoComposto.h"

#include <gtest/gtest.h>

class Transferencias : public ::testing::Test {
protected:
    // Only account and amount vary; the other two arguments, read back as tPag and participante,
    // are fixed.
    void transfere(const char* conta, const char* valor)
    {
        p.addPagamentoEmTransferencia(QString::fromLatin1(conta), QStringLiteral("18"), QStringLiteral("2"), R(valor));
    }
    QList<int> ids() const
    {
        QList<int> r;
        for (const TTransferencia& t : p.transferencia.listaTransferencias()) r.append(t._index);
        return r;
    }

    TPagamentoComposto p{QSqlDatabase()};
};

TEST_F(Transferencias, SeSomamComIdsEmOrdemEContaDaUltima)
{
    transfere("111-1", "10,00");
    // Called directly with values unlike those in transfere, so the fields read below cannot come
    // from the first transfer.
    p.addPagamentoEmTransferencia(QStringLiteral("222-2"), QStringLiteral("17"), QStringLiteral("9"), R("5,00"));
    EXPECT_EQ(p.transferencia.valor(), R("15,00"));
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
    EXPECT_EQ(p.transferencia.conta, QStringLiteral("222-2"));
    const TTransferencia& segunda = p.transferencia.listaTransferencias().at(1);
    EXPECT_EQ(segunda.valor, R("5,00"));
    EXPECT_EQ(segunda._conta, QStringLiteral("222-2"));
    EXPECT_EQ(segunda.tPag, QStringLiteral("17"));
    EXPECT_EQ(segunda.participante, QStringLiteral("9"));
}

TEST_F(Transferencias, RemoverPeloIdTiraAPrimeiraComEleEOIdPodeRepetir)
{
    transfere("111-1", "10,00");
    transfere("222-2", "5,00");
    EXPECT_TRUE(p.transferencia.removerTransferencia(1));
    EXPECT_EQ(p.transferencia.valor(), R("5,00"));
    // The transfer left keeps its ID; a removal does not renumber the list.
    EXPECT_EQ(ids(), (QList<int>{2}));

    transfere("333-3", "3,00");  // one transfer listed: the new one gets ID 2 as well
    EXPECT_EQ(ids(), (QList<int>{2, 2}));
    EXPECT_EQ(p.transferencia.valor(), R("8,00"));

    EXPECT_TRUE(p.transferencia.removerTransferencia(2));  // the first of the two
    ASSERT_EQ(p.transferencia.listaTransferencias().size(), 1);
    EXPECT_EQ(p.transferencia.listaTransferencias().at(0)._conta, QStringLiteral("333-3"));
    EXPECT_EQ(p.transferencia.valor(), R("3,00"));
}

TEST_F(Transferencias, IdDesconhecidoNaoMudaNada)
{
    transfere("111-1", "10,00");
    // IDs start at 1, so 0 matches nothing, just like 7.
    EXPECT_FALSE(p.transferencia.removerTransferencia(7));
    EXPECT_FALSE(p.transferencia.removerTransferencia(0));
    EXPECT_EQ(p.transferencia.valor(), R("10,00"));
    EXPECT_EQ(ids(), (QList<int>{1}));
}

TEST_F(Transferencias, RemoverPelaPosicaoTiraExatamenteAquela)
{
    transfere("111-1", "10,00");
    transfere("222-2", "5,00");
    p.transferencia.removerTransferencia(1);
    transfere("333-3", "3,00");  // IDs now 2, 2: only the place tells them apart

    // Position 1, counted from 0, is 333-3; removing by ID 2 would have taken 222-2 instead.
    EXPECT_TRUE(p.transferencia.removerTransferenciaPorPosicao(1));
    ASSERT_EQ(p.transferencia.listaTransferencias().size(), 1);
    EXPECT_EQ(p.transferencia.listaTransferencias().at(0)._conta, QStringLiteral("222-2"));
    EXPECT_EQ(p.transferencia.valor(), R("5,00"));

    // With one transfer left, only position 0 is valid.
    for (int foraDaLista : {-1, 1}) EXPECT_FALSE(p.transferencia.removerTransferenciaPorPosicao(foraDaLista));
    EXPECT_EQ(p.transferencia.valor(), R("5,00"));
    EXPECT_EQ(p.montante(), R("5,00"));
}

// What order entry asks of the database: the consumer customers, who
// entered an order, the kind of a line's product and the order switches of
// the configuration row.
#include "LojaDePedidos.h"
#include "orders/RotinasPedido.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdRotinasPedido : public LojaDePedidos {
protected:
    void pessoa(int codigo, const char* nome, const char* ativo = "S", const char* ser = "C")
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dsAtivo, Ser) VALUES (:c, :n, :a, :s)"))
            .bind(QStringLiteral(":c"), codigo)
            .bind(QStringLiteral(":n"), QString::fromUtf8(nome))
            .bind(QStringLiteral(":a"), QString::fromLatin1(ativo))
            .bind(QStringLiteral(":s"), QString::fromLatin1(ser))
            .exec();
    }
};

// Two blanks before the word for the order's default customer, one for a
// table's; any case, the lowest code first; a name that begins with the
// word, an accented spelling, an inactive person or one who is no customer
// never.
TEST_F(BdRotinasPedido, ClientesConsumidores)
{
    sql("DELETE FROM Pessoa");
    pessoa(1, "CONSUMIDOR FINAL");
    pessoa(2, "MESA CONSUMIDÓR");
    pessoa(4, "FORNECEDOR  CONSUMIDOR", "S", "F");
    pessoa(5, "ANTIGO  CONSUMIDOR", "N");
    pessoa(6, "antigo consumidor", "N");
    EXPECT_EQ(ClienteConsumidorPadrao(), 1);
    EXPECT_EQ(ClienteConsumidorMesa(), 0);

    pessoa(7, "CLIENTE  CONSUMIDOR");
    pessoa(3, "BALCAO consumidor");
    pessoa(8, "BALCÃO  consumidor");
    EXPECT_EQ(ClienteConsumidorPadrao(), 7);
    EXPECT_EQ(ClienteConsumidorMesa(), 3);

    sql("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa IN (3, 7)");
    EXPECT_EQ(ClienteConsumidorPadrao(), 8);
    EXPECT_EQ(ClienteConsumidorMesa(), 8);
}

// The number is read as a whole number, leading zeros and all; a text that
// is none, or an order that does not exist, answers -1.
TEST_F(BdRotinasPedido, UsuarioQueLancouOPedido)
{
    const QString nr = criaPedido();
    ASSERT_EQ(nr, QStringLiteral("000042"));
    sql("UPDATE Orcamento SET cdPessoa = 15");
    for (const char* numero : {"000042", "42", " 42 "})
        EXPECT_EQ(UsuarioLancouPedido(QString::fromLatin1(numero)), 15) << numero;
    for (const char* numero : {"abc", "", "42a", "000043"})
        EXPECT_EQ(UsuarioLancouPedido(QString::fromLatin1(numero)), -1) << numero;
}

// The line's product's kind; 0 for a line or a product that is not there,
// and for a product of no kind.
TEST_F(BdRotinasPedido, TipoDeComposicaoDaLinha)
{
    sql("UPDATE Produto SET tipoComposicao = 2 WHERE cdProduto = 10");
    sql("UPDATE Produto SET tipoComposicao = 1 WHERE cdProduto = 11");
    sql("INSERT INTO Produto (cdProduto, nmProduto) VALUES (12, 'AGUA')");
    const QString nr = criaPedido();
    salvaItem(item(nr, kPizza, "30,00"));
    salvaItem(item(nr, kRefrigerante, "8,00"));
    salvaItem(item(nr, 12, "3,00"));
    EXPECT_EQ(TipoComposicaoItemPedido(nr, 1), 2);
    EXPECT_EQ(TipoComposicaoItemPedido(nr, 2), 1);
    EXPECT_EQ(TipoComposicaoItemPedido(nr, 3), 0);
    EXPECT_EQ(TipoComposicaoItemPedido(nr, 4), 0);
    EXPECT_EQ(TipoComposicaoItemPedido(QStringLiteral("000099"), 1), 0);
    EXPECT_EQ(TipoComposicaoItemPedido(QStringLiteral("abc"), 1), 0);
    sql("DELETE FROM Produto WHERE cdProduto = 10");
    EXPECT_EQ(TipoComposicaoItemPedido(nr, 1), 0);
}

// Each switch is read from the configuration row at the call, so a change
// saved between two calls shows at the second; no row is off.
TEST_F(BdRotinasPedido, ChavesDaConfiguracaoLidasACadaChamada)
{
    const struct {
        const char* coluna;
        bool (*le)();
    } chaves[] = {
        {"SomenteAlterarPedidoQuemLancou", SomenteQuemLancouAltera},
        {"ExibirGarcomDelivery", PegaExibirGarcomDelivery},
        {"HabilitaGarcomDelivery", PegaHabilitaGarcomDelivery},
    };
    for (const auto& c : chaves) {
        SCOPED_TRACE(c.coluna);
        const QString coluna = QString::fromLatin1(c.coluna);
        EXPECT_FALSE(c.le());  // NULL
        sql(QStringLiteral("UPDATE Configuracao SET %1 = 1").arg(coluna));
        EXPECT_TRUE(c.le());
        sql(QStringLiteral("UPDATE Configuracao SET %1 = 0").arg(coluna));
        EXPECT_FALSE(c.le());
        sql(QStringLiteral("UPDATE Configuracao SET %1 = 1").arg(coluna));
    }
    // each column its own switch
    sql("UPDATE Configuracao SET SomenteAlterarPedidoQuemLancou = 0");
    EXPECT_FALSE(SomenteQuemLancouAltera());
    EXPECT_TRUE(PegaExibirGarcomDelivery());
    sql("DELETE FROM Configuracao");
    for (const auto& c : chaves) EXPECT_FALSE(c.le()) << c.coluna;
}

// A database failure reaches the caller as the database raised it.
TEST_F(BdRotinasPedido, FalhaDoBancoChegaComoEstava)
{
    const QString nr = criaPedido();
    for (const char* t : {"Pessoa", "Orcamento", "IteOrcamento", "Configuracao"})
        executa(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %1Antiga").arg(QString::fromLatin1(t)));
    EXPECT_THROW(ClienteConsumidorPadrao(), ErroBanco);
    EXPECT_THROW(ClienteConsumidorMesa(), ErroBanco);
    EXPECT_THROW(UsuarioLancouPedido(nr), ErroBanco);
    EXPECT_THROW(TipoComposicaoItemPedido(nr, 1), ErroBanco);
    EXPECT_THROW(SomenteQuemLancouAltera(), ErroBanco);
    EXPECT_THROW(PegaExibirGarcomDelivery(), ErroBanco);
    EXPECT_THROW(PegaHabilitaGarcomDelivery(), ErroBanco);
}

}  // namespace

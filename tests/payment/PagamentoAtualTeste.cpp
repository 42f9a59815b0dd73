/*
 * Follows the single payment under way through its life: criaSeVazio creates it or hands back the
 * one there, substitui puts a new one in its place, and descarta leaves gPagamentoComposto() null.
 * That payment outlives a test body, so the fixture discards it in TearDown and the next test
 * starts from null.
 */
#include "ValoresPagamento.h"
#include "payment/PagamentoAtual.h"

#include <gtest/gtest.h>

class PagamentoAtualTeste : public ::testing::Test {
protected:
    void TearDown() override { PagamentoAtual::descarta(); }
};

TEST_F(PagamentoAtualTeste, CriaQuandoVazioEDepoisDevolveOMesmo)
{
    EXPECT_EQ(gPagamentoComposto(), nullptr);
    // A default-constructed QSqlDatabase is an invalid connection; the amounts checked here need
    // no database.
    TPagamentoComposto& primeiro = PagamentoAtual::criaSeVazio(QSqlDatabase());
    EXPECT_EQ(gPagamentoComposto(), &primeiro);
    primeiro.addPagamentoEmDinheiro(R("10,00"), R("10,00"));

    TPagamentoComposto& denovo = PagamentoAtual::criaSeVazio(QSqlDatabase());
    EXPECT_EQ(&denovo, &primeiro);
    EXPECT_EQ(gPagamentoComposto()->montante(), R("10,00"));
}

TEST_F(PagamentoAtualTeste, SubstituiPorUmNovoSemNadaPago)
{
    TPagamentoComposto& antigo = PagamentoAtual::criaSeVazio(QSqlDatabase());
    antigo.valor = R("100,00");
    antigo.addPagamentoEmTransferencia(QStringLiteral("1"), QStringLiteral("17"), QStringLiteral("1"), R("40,00"));

    TPagamentoComposto& novo = PagamentoAtual::substitui(QSqlDatabase());
    EXPECT_EQ(gPagamentoComposto(), &novo);
    EXPECT_EQ(novo.valor, Moeda());
    EXPECT_EQ(novo.montante(), Moeda());
    EXPECT_TRUE(novo.transferencia.listaTransferencias().isEmpty());
}

TEST_F(PagamentoAtualTeste, DescartarEsvaziaEOProximoComecaDoZero)
{
    TPagamentoComposto& p = PagamentoAtual::criaSeVazio(QSqlDatabase());
    p.valor = R("100,00");
    // Change of 10,00, a card and the flag are all set, so each check on the next payment would
    // catch a leftover.
    p.addPagamentoEmDinheiro(R("60,00"), R("70,00"));
    TCartao c;
    c.valor = R("40,00");
    p.cartao.adicionarCartao(c);
    p.confirmado = true;

    PagamentoAtual::descarta();
    EXPECT_EQ(gPagamentoComposto(), nullptr);
    PagamentoAtual::descarta();  // nothing under way: nothing to do
    EXPECT_EQ(gPagamentoComposto(), nullptr);

    const TPagamentoComposto& proximo = PagamentoAtual::criaSeVazio(QSqlDatabase());
    EXPECT_EQ(proximo.montante(), Moeda());
    EXPECT_EQ(proximo.getTrocoEmDinheiro(), Moeda());
    EXPECT_TRUE(proximo.cartao.cartoes().isEmpty());
    EXPECT_FALSE(proximo.confirmado);
}

// A payment can still be under way when the program closes its connection:
// it must not hold the connection open past its removal.
TEST_F(PagamentoAtualTeste, NaoPrendeAConexaoQueOProgramaFecha)
{
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture and
    // needs a static list; clear() empties it when the test is repeated in one process.
    static QStringList avisos;
    avisos.clear();
    const QString nome = QStringLiteral("pagamento_atual_teste");
    {
        // The block ends db's life before removeDatabase, which warns while a connection is still
        // in use; a warning could then come only from the payment.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        PagamentoAtual::criaSeVazio(db).cartao.adicionarCartao(TCartao());
    }
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { avisos.append(m); });
    QSqlDatabase::removeDatabase(nome);
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
}

// Two workstations settling at the same moment: the same order is settled
// once, and two orders paid by transfer both commit with their own bank
// movement keys.
#include "BaixaBanco.h"
#include "fixtures/OutraEstacao.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using Lista = QStringList;

const QString kEstacaoDeBaixa = QStringLiteral("DISABLED_EstacaoDeBaixa.Atende");

std::string respostaDe(const std::optional<QString>& r)
{
    return r ? r->toStdString() : std::string("(sem resposta)");
}

// 50,00 by transfer to that account.
TPagamentoPedido transferencia(const QString& conta)
{
    TPagamentoPedido p;
    p.transferencia = Moeda::inteiro(50);
    p.transferencias = {{Moeda::inteiro(50), conta}};
    return p;
}

// The other workstation: "BAIXA n" settles order n as the fixture's panel
// does (cash); "TRANSFERENCIA n" by transfer to account 222. Each in a
// transaction of its own; answers the receipt number handed back for cash.
TEST(DISABLED_EstacaoDeBaixa, Atende)
{
    BaixaBanco::estadoDaLoja();
    OutraEstacao::atende([](const QString& pedido) {
        TDadosBaixa d = BaixaBanco::dados(pedido.section(u' ', 1).toInt());
        if (pedido.startsWith(u"TRANSFERENCIA")) d.pagamento = transferencia(QStringLiteral("222"));
        Transacao t(DModulo->Conexao);
        const TResultadoBaixa r = TBaixaPedido::confirma(DModulo->Conexao, d);
        t.commit();
        return r.numeroRecibo;
    });
}

class BdBaixaConcorrente : public BaixaBanco {};

// The second workstation waits on the order's row while the first settles
// it, then finds it settled: one sale, one stock decrease, one cash entry.
TEST_F(BdBaixaConcorrente, MesmoPedidoBaixadoUmaVezSo)
{
    OutraEstacao outra(kEstacaoDeBaixa, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        TBaixaPedido::confirma(db(), dados());
        outra.pede(QStringLiteral("BAIXA 123"));
        EXPECT_EQ(respostaDe(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(respostaDe(outra.resposta()), "ERRO Esse lançamento já foi consumado no caixa.");
    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus FROM Lancto"), Lista{"000123|F"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteLcto"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Caixa"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Recibo"), 3);
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (3, 7) ORDER BY cdProduto"),
              (Lista{"3|8", "7|9"}));
}

// Two orders paid by transfer to an account at the same moment: the second
// waits for the first's bank-movement key, and both commit with keys of
// their own.
TEST_F(BdBaixaConcorrente, TransferenciasDeDoisPedidosComChavesProprias)
{
    pedido(124, 5);
    linha(124, 1, kPizza, 1, "30", "30");
    linha(124, 2, kRefrigerante, 2, "10", "10");
    OutraEstacao outra(kEstacaoDeBaixa, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        TDadosBaixa d = dados();
        d.pagamento = transferencia(QStringLiteral("111"));
        TBaixaPedido::confirma(db(), d);
        outra.pede(QStringLiteral("TRANSFERENCIA 124"));
        EXPECT_EQ(respostaDe(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(respostaDe(outra.resposta()), "OK");
    EXPECT_EQ(linhas("SELECT cdlancto, nrConta, dsCheque FROM MovConta ORDER BY cdlancto"),
              (Lista{"1|111|000123", "2|222|000124"}));
    EXPECT_EQ(linhas("SELECT dsLancamento FROM Lancto ORDER BY dsLancamento"), (Lista{"000123", "000124"}));
}

// The settlement's first statement is the wait: while another connection
// holds the order, it gives up at that statement, before anything else has
// run; once the holder rolls back it settles.
TEST_F(BdBaixaConcorrente, EsperaNaLinhaDoPedidoAntesDeGravar)
{
    if (motor() == Motor::SQLite) GTEST_SKIP() << "no SQLite o BEGIN IMMEDIATE já serializa quem grava";
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    std::optional<Transacao> dela(std::in_place, outra);
    TBaixaPedido::confirma(outra, dados());

    executa(db(), QStringLiteral("SET lock_timeout = '300ms'"));
    // the statements that ran to their end: the locking read is the one that gives up
    QStringList completas;
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        if (e.preparada) completas << e.sql;
    });
    {
        Transacao t(db());
        EXPECT_THROW(TBaixaPedido::confirma(db(), dados()), ErroBanco);
    }
    Consulta::defineObservador({});
    EXPECT_TRUE(completas.isEmpty()) << completas.join(u'\n').toStdString();

    dela.reset();
    baixa(dados());
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa FROM Lancto"), Lista{"000123|8"});
}

}  // namespace

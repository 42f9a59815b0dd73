// Two workstations creating orders and adding lines at the same moment: the
// second waits for the first to commit and takes the next number, where a
// plain read of the greatest number would give both the same one.
#include "LojaDePedidos.h"
#include "fixtures/OutraEstacao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

const QString kEstacao = QStringLiteral("DISABLED_EstacaoDePedidos.Atende");

// An answer as the failure messages show it.
std::string texto(const std::optional<QString>& resposta)
{
    return resposta ? resposta->toStdString() : std::string("(sem resposta)");
}

// The other workstation, on the server date the tests stop their clock at:
// "PEDIDO" creates a delivery order and answers its order and daily
// numbers; "ITEM n" adds a line to order n and answers its number. Each in a
// transaction of its own, as the order window saves.
TEST(DISABLED_EstacaoDePedidos, Atende)
{
    RelogioServidor::defineFonte([] { return QDateTime(LojaDePedidos::kHoje, QTime(12, 0)); });
    OutraEstacao::atende([](const QString& pedido) {
        Transacao t(DModulo->Conexao);
        QString resposta;
        if (pedido == u"PEDIDO") {
            const auto [nr, dia] = gravaNovoPedido(LojaDePedidos::pedido(TipoPedido::Delivery));
            resposta = QStringLiteral("%1 %2").arg(nr).arg(dia);
        } else {
            const auto item = LojaDePedidos::item(pedido.section(u' ', 1), LojaDePedidos::kPizza, "30,00");
            resposta = QString::number(TDaoOrcamentoDelivery::SalvaIteOrcamento(item, false));
        }
        t.commit();
        return resposta;
    });
    RelogioServidor::defineFonte({});
}

class BdPedidosConcorrentes : public LojaDePedidos {};

// The second creation waits while the first is open, then takes the next
// order number and, seeing the first order, the next daily number. A
// creation rolled back gives its number to the next order, on either
// workstation.
TEST_F(BdPedidosConcorrentes, DuasEstacoesCriandoPedidos)
{
    OutraEstacao outra(kEstacao, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        const auto [nr, dia] = gravaNovoPedido(pedido(TipoPedido::Delivery));
        EXPECT_EQ(nr, 42);
        EXPECT_EQ(dia, 1);
        outra.pede(QStringLiteral("PEDIDO"));
        EXPECT_EQ(texto(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(texto(outra.resposta()), "OK 43 2");
    {
        Transacao t(db());
        const auto [nr, dia] = gravaNovoPedido(pedido(TipoPedido::Delivery));
        EXPECT_EQ(nr, 44);
        EXPECT_EQ(dia, 3);
    }
    outra.pede(QStringLiteral("PEDIDO"));
    EXPECT_EQ(texto(outra.resposta()), "OK 44 3");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Orcamento"), 3);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT nrOrcamentoDia) FROM Orcamento"), 3);
}

// A line added by the other workstation while this one's is uncommitted
// waits and takes the next number; then both add lines to the same order at
// the same moment, 50 times: every line stored, never two with one number,
// no save refused.
TEST_F(BdPedidosConcorrentes, DuasEstacoesNumerandoLinhasDoMesmoPedido)
{
    const QString nr = criaPedido(TipoPedido::Mesa);
    OutraEstacao outra(kEstacao, descricao());
    ASSERT_TRUE(outra.pronta());
    QList<int> numeros;
    {
        Transacao t(db());
        numeros << TDaoOrcamentoDelivery::SalvaIteOrcamento(item(nr, kPizza, "30,00"), false);
        outra.pede(QStringLiteral("ITEM ") + nr);
        EXPECT_EQ(texto(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(texto(outra.resposta()), "OK 2");
    numeros << 2;

    QStringList erros;
    for (int rodada = 0; rodada < 50; ++rodada) {
        outra.pede(QStringLiteral("ITEM ") + nr);
        try {
            numeros << salvaItem(item(nr, kRefrigerante, "8,00"));
        } catch (const Erro& e) {
            erros << e.texto();
        }
        const std::optional<QString> dela = outra.resposta();
        if (dela && dela->startsWith(u"OK "))
            numeros << dela->mid(3).toInt();
        else
            erros << QString::fromStdString(texto(dela));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 102);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento"), 102);
    EXPECT_EQ(conta("SELECT MAX(cdIteLcto) FROM IteOrcamento"), 102);
}

}  // namespace

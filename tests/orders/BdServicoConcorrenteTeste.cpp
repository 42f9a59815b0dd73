// Two workstations changing the lines of one table order at the same moment:
// each fee is computed from what the other committed, never from what it
// read before the other's save ended.
#include "ServicoDaMesa.h"
#include "fixtures/OutraEstacao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

const QString kEstacaoDaMesa = QStringLiteral("DISABLED_EstacaoDaMesa.Atende");

std::string respostaDaMesa(const std::optional<QString>& resposta)
{
    return resposta ? resposta->toStdString() : std::string("(sem resposta)");
}

// The other workstation, through the order facade, each request in a
// transaction of its own: "ITEM n" saves a line of 8,00 on order n and
// answers its number; "CANCELA n produto linha" cancels that line and answers
// CANCELADO.
TEST(DISABLED_EstacaoDaMesa, Atende)
{
    OutraEstacao::atende([](const QString& pedido) {
        const QStringList p = pedido.split(u' ');
        Transacao t(DModulo->Conexao);
        QString resposta;
        if (p.value(0) == u"ITEM") {
            TIteOrcamentoDelivery i = LojaDePedidos::item(p.value(1), LojaDePedidos::kRefrigerante, "8,00");
            resposta = QString::number(TNegOrcamentoDelivery::SalvaIteOrcamento(i, Moeda()));
        } else {
            TNegOrcamentoDelivery::CancelaIteOrcamento(p.value(1), p.value(2).toInt(), p.value(3).toInt());
            resposta = QStringLiteral("CANCELADO");
        }
        t.commit();
        return resposta;
    });
}

class BdServicoConcorrente : public ServicoDaMesa {
protected:
    void SetUp() override
    {
        ServicoDaMesa::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cobraServico(true);
        nr = criaPedido(TipoPedido::Mesa);
    }
    QString nr;
};

// A cancellation asked while a line is being saved waits for that save and
// lowers the fee it left: 30,00 and 20,00 less the 30,00 line leave 2,00.
TEST_F(BdServicoConcorrente, CancelamentoEsperaALinhaEmGravacao)
{
    salva(item(nr, kPizza, "30,00"));
    OutraEstacao outra(kEstacaoDaMesa, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        TIteOrcamentoDelivery i = item(nr, kRefrigerante, "20,00");
        EXPECT_EQ(TNegOrcamentoDelivery::SalvaIteOrcamento(i, Moeda()), 3);
        outra.pede(QStringLiteral("CANCELA %1 %2 1").arg(nr).arg(kPizza));
        EXPECT_EQ(respostaDaMesa(outra.resposta(700)), "(sem resposta)") << "the other workstation did not wait";
        t.commit();
    }
    EXPECT_EQ(respostaDaMesa(outra.resposta()), "OK CANCELADO");
    EXPECT_EQ(linhas(nr), (QStringList{"3 11 20,00", "4 900 2,00"}));
    EXPECT_EQ(servico(nr), m("2,00"));
}

// Both workstations add lines to the order at the same moment, 25 times
// each: every line kept under its own number, one fee line, and that fee
// 10 % of the items.
TEST_F(BdServicoConcorrente, DuasEstacoesLancandoNaMesmaMesa)
{
    OutraEstacao outra(kEstacaoDaMesa, descricao());
    ASSERT_TRUE(outra.pronta());
    QList<int> numeros;
    QStringList erros;
    for (int rodada = 0; rodada < 25; ++rodada) {
        outra.pede(QStringLiteral("ITEM ") + nr);
        try {
            numeros << salva(item(nr, kPizza, "30,00"));
        } catch (const Erro& e) {
            erros << e.texto();
        }
        const std::optional<QString> dela = outra.resposta();
        if (dela && dela->startsWith(u"OK "))
            numeros << dela->mid(3).toInt();
        else
            erros << QString::fromStdString(respostaDaMesa(dela));
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 50);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento WHERE cdProduto <> 900"), 50);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento WHERE cdProduto = 900"), 1);
    EXPECT_EQ(servico(nr), m("95,00"));  // 25 × 30,00 + 25 × 8,00 = 950,00
    EXPECT_EQ(total(nr), m("1045,00"));
}

}  // namespace

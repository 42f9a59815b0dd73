// The order facade: the service fee of a table order kept as a line when a
// line is saved, cancelled or weighed, and how its failures reach the caller.
#include "ServicoDaMesa.h"
#include "fixtures/IngredientesBanco.h"
#include "platform/Erros.h"

#include <gtest/gtest.h>

namespace {

class BdNegOrcamentoDelivery : public ServicoDaMesa {
protected:
    void SetUp() override
    {
        ServicoDaMesa::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int grupo = IngredientesBanco::grupo(db(), QStringLiteral("PIZZA"));
        calabresa = {QStringLiteral("CALABRESA"), IngredientesBanco::ingrediente(db(), QStringLiteral("CALABRESA"), grupo), grupo};
        gelo = {QStringLiteral("GELO"), IngredientesBanco::ingrediente(db(), QStringLiteral("GELO"), grupo), grupo};
    }
    // The line numbers that have chosen ingredients, one entry per ingredient.
    QList<int> linhasComIngredientes(const QString& nr)
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT cdIteLcto FROM IngredientesSelecionados WHERE nrOrcamento = :nr "
                             "ORDER BY cdIteLcto"))
            .bind(QStringLiteral(":nr"), nr.toInt())
            .exec();
        QList<int> l;
        while (q.next()) l << q.inteiro(QStringLiteral("cdIteLcto"));
        return l;
    }
    QString pedidoNaMesa(double desconto = 0, bool comComanda = false)
    {
        TOrcamentoDelivery o = pedido(TipoPedido::Mesa);
        o.nrDesconto = desconto;
        if (comComanda) o.comanda = TComanda{QStringLiteral("12"), false, QString()};
        return criaPedido(o);
    }

    TIngrediente calabresa, gelo;
};

// Each line saved on a table order with fees charged takes the fee out and
// saves it again above every line, at 10 % of the recalculated total; the
// numbers answered are the product lines', and the caller's record has
// become the fee line, without the ingredients it carried.
TEST_F(BdNegOrcamentoDelivery, LinhaDeServicoADezPorCentoDoTotal)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa();
    TIteOrcamentoDelivery pizza = item(nr, kPizza, "30,00");
    pizza.listaIngredientesSelecionados = {calabresa};
    EXPECT_EQ(salva(pizza), 1);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "2 900 3,00"}));
    EXPECT_EQ(pizza.cdProduto, kServico);
    EXPECT_EQ(pizza.vlPreco, m("3,00"));
    EXPECT_TRUE(pizza.listaIngredientesSelecionados.isEmpty());

    TIteOrcamentoDelivery refrigerante = item(nr, kRefrigerante, "20,00");
    refrigerante.listaIngredientesSelecionados = {gelo};
    EXPECT_EQ(salva(refrigerante), 3);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "3 11 20,00", "4 900 5,00"}));
    EXPECT_EQ(servico(nr), m("5,00"));
    EXPECT_EQ(total(nr), m("55,00"));
    EXPECT_EQ(linhasComIngredientes(nr), (QList<int>{1, 3}));
    EXPECT_TRUE(mesaEmUso());
}

// A fee given by the caller is the fee, whatever the total.
TEST_F(BdNegOrcamentoDelivery, ServicoInformadoValeSobreOTotal)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa();
    EXPECT_EQ(salva(item(nr, kPizza, "30,00"), "7,00"), 1);
    EXPECT_EQ(salva(item(nr, kRefrigerante, "20,00"), "7,00"), 3);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "3 11 20,00", "4 900 7,00"}));
    EXPECT_EQ(servico(nr), m("7,00"));
    EXPECT_EQ(total(nr), m("57,00"));
}

// Cancelling an item lowers the fee by 10 % of the item's gross amount (the
// total is left for the caller to recalculate); cancelling the fee line
// takes the fee out of the total.
TEST_F(BdNegOrcamentoDelivery, CancelarItemEALinhaDeServico)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa();
    salva(item(nr, kPizza, "30,00"));
    salva(item(nr, kRefrigerante, "20,00"));
    {
        Transacao t(db());
        TIteAcompanhamento gelo;
        gelo.nrOrcamento = nr;
        gelo.cdProduto = kRefrigerante;
        gelo.cdIteLcto = 3;
        gelo.cdProdAcomp = kPizza;
        gelo.nrQtd = 1;
        TNegOrcamentoDelivery::SalvaIteAcompanhamento(gelo);
        t.commit();
    }

    cancela(nr, kRefrigerante, 3);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "4 900 3,00"}));
    EXPECT_EQ(servico(nr), m("3,00"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteAcompanhamento"), 0);
    {
        Transacao r(db());
        TNegOrcamentoDelivery::RecalcularOrcamento(nr);
        r.commit();
    }
    EXPECT_EQ(total(nr), m("33,00"));

    cancela(nr, kServico, 4);
    EXPECT_EQ(linhas(nr), QStringList{"1 10 30,00"});
    EXPECT_TRUE(servico(nr).zero());
    EXPECT_EQ(total(nr), m("30,00"));
    EXPECT_TRUE(mesaEmUso());
}

// The table is freed when its order's last item goes, unless the order is
// kept on a comanda; with fees charged that item leaves no fee line behind.
TEST_F(BdNegOrcamentoDelivery, CancelarUnicoItemLiberaAMesa)
{
    const struct {
        bool cobra, comanda, livre;
    } casos[] = {{true, false, true}, {true, true, false}, {false, false, true}, {false, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << "cobra " << c.cobra << ", comanda " << c.comanda);
        cobraServico(c.cobra);
        const QString nr = pedidoNaMesa(0, c.comanda);
        salva(item(nr, kPizza, "30,00"));
        ASSERT_TRUE(mesaEmUso());
        cancela(nr, kPizza, 1);
        EXPECT_TRUE(linhas(nr).isEmpty());
        EXPECT_TRUE(servico(nr).zero());
        EXPECT_EQ(mesaEmUso(), !c.livre);
    }
}

// With a discount the fee can fall to nothing or below while items remain:
// no fee line is left, and the table stays in use for the order still open.
TEST_F(BdNegOrcamentoDelivery, ServicoZeradoComItensRestantesMantemAMesa)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa(50);
    salva(item(nr, kPizza, "100,00"));
    salva(item(nr, kRefrigerante, "10,00"));
    EXPECT_EQ(servico(nr), m("5,50"));
    cancela(nr, kPizza, 1);
    EXPECT_EQ(linhas(nr), QStringList{"3 11 5,00"});
    EXPECT_TRUE(servico(nr).zero());
    EXPECT_TRUE(mesaEmUso());
}

// Delivery and counter orders never get a fee line, whatever the switch or
// the fee given.
TEST_F(BdNegOrcamentoDelivery, DeliveryEBalcaoSemServico)
{
    for (const QString& tipo : {TipoPedido::Delivery, TipoPedido::Balcao})
        for (const bool cobra : {true, false}) {
            SCOPED_TRACE(tipo.toStdString() + (cobra ? " cobrando" : " sem cobrar"));
            cobraServico(cobra);
            const QString nr = criaPedido(tipo);
            TIteOrcamentoDelivery i = item(nr, kPizza, "30,00");
            i.deletouServico = true;
            EXPECT_EQ(salva(i, "7,00"), 1);
            EXPECT_EQ(i.cdProduto, kPizza);
            EXPECT_EQ(salva(item(nr, kRefrigerante, "20,00")), 2);
            EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "2 11 20,00"}));
            EXPECT_TRUE(servico(nr).zero());
        }
}

// The switch is read at each save: turned on between two saves it counts at
// the second; turned off, the fee line stays until a line comes flagged as
// having removed it.
TEST_F(BdNegOrcamentoDelivery, ChaveDoServicoLidaACadaGravacao)
{
    cobraServico(false);
    const QString nr = pedidoNaMesa();
    salva(item(nr, kPizza, "30,00"));
    EXPECT_EQ(linhas(nr), QStringList{"1 10 30,00"});
    cobraServico(true);
    salva(item(nr, kRefrigerante, "20,00"));
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "2 11 20,00", "3 900 5,00"}));
    cobraServico(false);
    salva(item(nr, kRefrigerante, "10,00"));
    EXPECT_EQ(servico(nr), m("5,00"));
    EXPECT_TRUE(linhas(nr).contains(QStringLiteral("3 900 5,00")));
    TIteOrcamentoDelivery semServico = item(nr, kRefrigerante, "10,00");
    semServico.deletouServico = true;
    EXPECT_EQ(salva(semServico), 5);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "2 11 20,00", "4 11 10,00", "5 11 10,00"}));
    EXPECT_TRUE(servico(nr).zero());
    EXPECT_EQ(total(nr), m("50,00"));  // 55,00 stored before the last two lines, less the fee
}

// Weighing sets the line; with fees charged the fee line is rebuilt on the
// recalculated total, without them nothing else changes.
TEST_F(BdNegOrcamentoDelivery, PesoDaLinhaRefazOServico)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa();
    salva(item(nr, kPizza, "30,00"));
    EXPECT_EQ(salva(item(nr, kRefrigerante, "0,00", 0)), 3);
    const auto pesa = [&](double peso) {
        Transacao t(db());
        TNegOrcamentoDelivery::AtualizaPesoIteOrcamento(nr, kRefrigerante, 3, peso, m("40,00"));
        t.commit();
    };
    pesa(0.5);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "3 11 40,00", "4 900 5,00"}));
    EXPECT_DOUBLE_EQ(valor("SELECT nrQtd FROM IteOrcamento WHERE cdIteLcto = 3").toDouble(), 0.5);
    EXPECT_EQ(m("40,00"), Moeda::deVariant(valor("SELECT vlDesconto FROM IteOrcamento WHERE cdIteLcto = 3")));
    EXPECT_EQ(servico(nr), m("5,00"));
    EXPECT_EQ(total(nr), m("55,00"));

    cobraServico(false);
    pesa(1);
    EXPECT_DOUBLE_EQ(valor("SELECT nrQtd FROM IteOrcamento WHERE cdIteLcto = 3").toDouble(), 1);
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "3 11 40,00", "4 900 5,00"}));
    EXPECT_EQ(servico(nr), m("5,00"));
    EXPECT_EQ(total(nr), m("55,00"));
}

// A refused rewrite carries the facade's prefix before the database's own
// text; the caller's rollback takes back what the same transaction saved.
TEST_F(BdNegOrcamentoDelivery, FalhaAoAlterarPedido)
{
    cobraServico(true);
    const QString nr = pedidoNaMesa();
    salva(item(nr, kPizza, "30,00"));
    TOrcamentoDelivery o = TNegOrcamentoDelivery::GetOrcamento(nr);
    o.dsFlag = FlagPedido::Confirmado;
    o.andamentoPedido->dsStatus = QStringLiteral("EF");  // does not fit
    QString doBanco;
    {
        Transacao t(db());
        try {
            TDaoOrcamentoDelivery::AlteraOrcamento(o);
        } catch (const Erro& e) {
            doBanco = e.texto();
        }
    }
    ASSERT_FALSE(doBanco.isEmpty());
    {
        Transacao t(db());
        TIteOrcamentoDelivery refrigerante = item(nr, kRefrigerante, "20,00");
        TNegOrcamentoDelivery::SalvaIteOrcamento(refrigerante, Moeda());
        try {
            TNegOrcamentoDelivery::AlteraOrcamento(o);
            ADD_FAILURE() << "the rewrite was taken";
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "the database's own error class: " << e.what();
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QStringLiteral("Erro ao alterar pedido! Motivo: ") + doBanco);
        }
    }
    EXPECT_EQ(linhas(nr), (QStringList{"1 10 30,00", "2 900 3,00"}));
    EXPECT_EQ(servico(nr), m("3,00"));
    EXPECT_EQ(total(nr), m("33,00"));
    EXPECT_EQ(valor("SELECT dsFlag FROM Orcamento").toString(), FlagPedido::EmDigitacao);
}

}  // namespace

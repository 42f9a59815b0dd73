// Settling the comandas ticked in the panel together: one sale per comanda,
// the payment once, the comandas closed and the table freed when none is
// left open.
#include "BaixaBanco.h"

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Comandas 1 and 2 of table 5: orders 41 (a pizza at 27,00 net, 30,00
// gross, and a soda at 9,00 net, 10,00 gross: 36,00) and 42 (two juices at
// 4,50 net, 5,00 gross: 9,00). The settlement lowers components.
class BdBaixaComandas : public BaixaBanco {
protected:
    void SetUp() override
    {
        BaixaBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCampo_31 = "2";
        comanda(41, 1);
        linha(41, 1, kPizza, 1, "27", "30");
        linha(41, 2, kRefrigerante, 1, "9", "10");
        comanda(42, 2);
        linha(42, 1, kSuco, 2, "4.5", "5");
    }
    void comanda(int nr, int nrComanda)
    {
        pedido(nr, 5);
        Consulta(db())
            .sql("INSERT INTO Comanda (nrOrcamento, nrComanda, finalizada) VALUES (:n, :c, 0)")
            .bind(":n", nr)
            .bind(":c", nrComanda)
            .exec();
    }
    static TDadosBaixa comandas()
    {
        TDadosBaixa d = dados(41);
        d.porComandas = true;
        d.linhas.clear();
        d.comandas = {{QStringLiteral("41"), QStringLiteral("1"), m("36")},
                      {QStringLiteral("42"), QStringLiteral("2"), m("9")}};
        d.valor = m("45");
        d.servico = m("4.5");
        d.pagamento = dinheiro("45");
        return d;
    }
    Lista retrato()
    {
        Lista r;
        for (const char* consulta :
             {"SELECT COUNT(*) FROM Lancto", "SELECT COUNT(*) FROM IteLcto", "SELECT COUNT(*) FROM Parcela",
              "SELECT COUNT(*) FROM Caixa", "SELECT COUNT(*) FROM Recibo", "SELECT COUNT(*) FROM LogEventos",
              "SELECT nrOrcamento, dsImpresso, vlValor, dsLancamento_1 FROM Orcamento ORDER BY nrOrcamento",
              "SELECT nrOrcamento, finalizada FROM Comanda ORDER BY nrOrcamento",
              "SELECT nrOrcamento, dsStatus, dtFinalizacao FROM AndamentoPedido ORDER BY nrOrcamento",
              "SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto", "SELECT EmUso FROM Mesa"})
            r << linhas(consulta).join(u';');
        return r;
    }
};

// Two sale documents with their own values and lines at net prices, no
// component stock; each order settled under its number as listed, with the
// panel's service fee; both comandas closed; the payment written once under
// the first comanda's document; the table freed with the workstation's time
// on the last comanda's progress.
TEST_F(BdBaixaComandas, DuasComandasDuasVendasUmPagamento)
{
    const TResultadoBaixa r = baixa(comandas());

    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor, vlDesconto, vlFrete, cdComissao "
                     "FROM Lancto ORDER BY dsLancamento"),
              (Lista{"000041|8|F|1|36|0|0|NULL", "000042|8|F|1|9|0|0|NULL"}));
    EXPECT_EQ(linhas("SELECT dsLancamento, cdIteLcto, cdProduto, cdPessoa, vlUnitario, vlUnitario_Bruto, nrQtd, "
                     "nrNumeroItem FROM IteLcto ORDER BY dsLancamento, nrNumeroItem"),
              (Lista{"000041|1|7|8|27|27|1|1", "000041|2|3|8|9|9|1|2", "000042|1|5|8|4.5|4.5|2|1"}));
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto ORDER BY cdProduto"),
              (Lista{"3|9", "5|8", "7|9", "21|10", "22|10"}));
    EXPECT_EQ(linhas("SELECT nrOrcamento, dsImpresso, vlValor, dtEntrega, dsLancamento_1, cdCliente, vlServico "
                     "FROM Orcamento WHERE nrOrcamento IN (41, 42) ORDER BY nrOrcamento"),
              (Lista{"41|S|36|2026-01-10|41|8|4.5", "42|S|9|2026-01-10|42|8|4.5"}));
    EXPECT_EQ(linhas("SELECT nrOrcamento, nrComanda, finalizada FROM Comanda ORDER BY nrOrcamento"),
              (Lista{"41|1|1", "42|2|1"}));

    EXPECT_EQ(linhas("SELECT dsLancamento, dsDocumento, vlValor FROM Parcela"), Lista{"000041|000041-1/1|45"});
    EXPECT_EQ(linhas("SELECT dsLancamento, dsExtenso, vlValor, nrRecibo FROM Caixa"), Lista{"000041|Dinheiro|45|3"});
    EXPECT_EQ(linhas("SELECT nrRecibo, dsLancamento, vlpagamento FROM IteRecibo"), Lista{"3|000041|45"});
    EXPECT_EQ(r.numeroRecibo, QStringLiteral("3"));

    EXPECT_EQ(linhas("SELECT nrOrcamento, dsStatus, hrChegada, dtFinalizacao FROM AndamentoPedido "
                     "WHERE nrOrcamento IN (41, 42) ORDER BY nrOrcamento"),
              (Lista{"41|F|21:35:40|NULL", "42|F|21:35:40|2025-04-05 21:35:40"}));
    EXPECT_EQ(linhas("SELECT EmUso FROM Mesa"), Lista{"0"});
    EXPECT_TRUE(r.mesa.texto.isEmpty());
    EXPECT_EQ(linhas("SELECT dsEvento, dsLancamento, dsDocumento, cdOpcao FROM LogEventos ORDER BY idLogEventos"),
              (Lista{"Pedido finalizado no delivery|000041||8", "Pedido finalizado no delivery|000042||8"}));
}

// A comanda of the table left open keeps the table in use.
TEST_F(BdBaixaComandas, ComandaAbertaSeguraAMesa)
{
    comanda(43, 3);
    baixa(comandas());
    EXPECT_EQ(linhas("SELECT EmUso FROM Mesa"), Lista{"1"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AndamentoPedido WHERE dtFinalizacao IS NOT NULL"), 0);
    EXPECT_EQ(linhas("SELECT nrOrcamento, finalizada FROM Comanda ORDER BY nrOrcamento"),
              (Lista{"41|1", "42|1", "43|0"}));
}

// A card in three instalments: every comanda's document counts them; the
// card's company and type on both; a card document beside a store part
// carries who entered the panel's order.
TEST_F(BdBaixaComandas, CartaoParceladoNasVendasDasComandas)
{
    TDadosBaixa d = comandas();
    d.pagamento = TPagamentoPedido();
    comCartoes(d.pagamento, {cartao(60, {"10", "10", "5"})});
    d.pagamento.crediario = m("20");
    d.pagamento.parcelas = {{m("20"), Moeda(), QDate(2026, 2, 10), QString()}};
    baixa(d);
    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus, cdPessoa, nrParcelas, cdConvenio, CDTIPOCARTAO, cdComissao "
                     "FROM Lancto ORDER BY dsStatus DESC, dsLancamento"),
              (Lista{"000041|F|8|3|60|11|NULL", "000042|F|8|3|60|11|NULL", "000041|B|7|3|60|4|3"}));
}

// Settled already, or open at the cash, on any ticked comanda: refused,
// nothing written.
TEST_F(BdBaixaComandas, ComandaJaQuitadaRecusada)
{
    const Lista antes = retrato();
    const struct {
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 42", "Esse lançamento já foi consumado no caixa."},
        {"UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 41", "Esse lançamento está em uso no caixa."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preparo);
        Transacao t(db());
        sql(c.preparo);
        try {
            TBaixaPedido::confirma(db(), comandas());
            ADD_FAILURE() << "a baixa não foi recusada";
        } catch (const Erro& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem));
        }
        t.rollback();
        EXPECT_EQ(retrato(), antes);
    }
}

// A failure on the second comanda leaves nothing of the first.
TEST_F(BdBaixaComandas, FalhaNaSegundaComandaNaoDeixaNadaDaPrimeira)
{
    const Lista antes = retrato();
    Transacao t(db());
    if (motor() == Motor::PostgreSQL) {
        executa(db(), QStringLiteral("CREATE FUNCTION recusa_comanda() RETURNS trigger AS $$ BEGIN "
                                     "RAISE EXCEPTION 'comanda travada'; END $$ LANGUAGE plpgsql"));
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_comanda BEFORE UPDATE ON Comanda FOR EACH ROW "
                                     "WHEN (NEW.nrOrcamento = 42) EXECUTE FUNCTION recusa_comanda()"));
    } else {
        executa(db(), QStringLiteral("CREATE TRIGGER recusa_comanda BEFORE UPDATE ON Comanda WHEN NEW.nrOrcamento = 42 "
                                     "BEGIN SELECT RAISE(ABORT, 'comanda travada'); END"));
    }
    try {
        TBaixaPedido::confirma(db(), comandas());
        ADD_FAILURE() << "a baixa não falhou";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("comanda travada"))) << e.what();
    }
    t.rollback();
    EXPECT_EQ(retrato(), antes);
}

}  // namespace

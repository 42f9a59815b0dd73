// A workstation killed in the middle of a save, after each statement of its
// transaction in turn: the database opens, and the operation is whole or
// absent; the next attempt, on a workstation started again, goes on.
#include "LojaDeEstacoes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class BdEstacaoMorta : public LojaDeEstacoes {
protected:
    // What `opera` (after `prepara`, which writes nothing) writes when it
    // runs to its end on a workstation nobody kills.
    QString umaOperacao(const QString& prepara, const QString& opera)
    {
        auto e = estacao();
        if (!prepara.isEmpty()) {
            EXPECT_TRUE(e->pede(prepara).startsWith(u"OK"));
        }
        const Retrato antes = retrato();
        EXPECT_TRUE(e->pede(opera).startsWith(u"OK"));
        return variacao(antes, retrato());
    }

    // A workstation killed after the first statement of the operation's
    // transaction, then one after the second, and so on, until a kill finds
    // the operation whole (it came after the commit) or the operation ends
    // before its stop. Answers how many workstations were killed.
    int mataEmCadaInstrucao(const QString& prepara, const QString& opera, const QString& inteira)
    {
        const Retrato antes = retrato();
        for (int n = 1; n <= 400; ++n) {
            SCOPED_TRACE(n);
            auto e = estacao();
            if (!e->pronta()) return n;
            if (!prepara.isEmpty()) {
                EXPECT_TRUE(e->pede(prepara).startsWith(u"OK"));
            }
            EXPECT_EQ(e->pede(QStringLiteral("PARA %1").arg(n)), QStringLiteral("OK"));
            const QString resposta = e->pede(opera);
            const bool parou = resposta == u"OK PARADO";
            if (parou) {
                e->mata();
            } else {
                EXPECT_TRUE(resposta.startsWith(u"OK")) << qPrintable(resposta);
            }
            e.reset();
            const QString feito = variacao(antes, retrato());
            if (parou && feito.isEmpty()) continue;
            EXPECT_EQ(feito, inteira) << (parou ? "killed" : "not killed");
            return parou ? n : n - 1;
        }
        ADD_FAILURE() << "a operação não terminou";
        return 0;
    }
};

// The first line of a new table order on comanda 1: the order, its note,
// progress, comanda and line, the counter and the table taken, or none.
TEST_F(BdEstacaoMorta, PrimeiraLinhaDePedidoDaMesa)
{
    mesa(30, "salao", false);
    mesa(31, "salao", false);
    const QString inteira = umaOperacao({}, QStringLiteral("ITEM 30 1 10"));
    EXPECT_EQ(inteira, QStringLiteral("AndamentoPedido +1, Comanda +1, IteOrcamento +1, MemoOrcamento +1, "
                                      "Orcamento +1, mesasEmUso +1, nrPedidos +1"));
    EXPECT_GT(mataEmCadaInstrucao({}, QStringLiteral("ITEM 31 1 10"), inteira), 5);
    EXPECT_EQ(linhas("SELECT O.cdMesa, I.cdProduto, C.nrComanda FROM Orcamento O "
                     "JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                     "JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento WHERE O.cdMesa IN (30, 31) ORDER BY O.cdMesa"),
              (QStringList{"30|10|1", "31|10|1"}));
}

// The dispatch panel's settlement of a delivered order in cash.
TEST_F(BdEstacaoMorta, BaixaDeEntrega)
{
    entregaNaRua(200);
    entregaNaRua(201);
    const QString inteira = umaOperacao(QStringLiteral("ENTREGA 200"), QStringLiteral("CONFIRMA"));
    ASSERT_FALSE(inteira.isEmpty());
    EXPECT_GT(mataEmCadaInstrucao(QStringLiteral("ENTREGA 201"), QStringLiteral("CONFIRMA"), inteira), 5);
    EXPECT_EQ(linhas("SELECT O.nrOrcamento, O.dsLancamento_1, A.dsStatus FROM Orcamento O JOIN AndamentoPedido A "
                     "ON A.nrOrcamento = O.nrOrcamento WHERE O.nrOrcamento IN (200, 201) ORDER BY O.nrOrcamento"),
              (QStringList{"200|200|F", "201|201|F"}));
}

// The table panel's settlement of the table's two comandas in cash.
TEST_F(BdEstacaoMorta, BaixaDasComandasDaMesa)
{
    mesaComComandas(100, 600);
    mesaComComandas(101, 602);
    const QString inteira = umaOperacao(QStringLiteral("MESA 100 1"), QStringLiteral("CONFIRMA"));
    ASSERT_FALSE(inteira.isEmpty());
    EXPECT_GT(mataEmCadaInstrucao(QStringLiteral("MESA 101 1"), QStringLiteral("CONFIRMA"), inteira), 5);
    EXPECT_EQ(linhas("SELECT nrOrcamento, finalizada FROM Comanda WHERE nrOrcamento >= 600 ORDER BY nrOrcamento"),
              (QStringList{"600|1", "601|1", "602|1", "603|1"}));
    EXPECT_FALSE(emUso(101));
}

// Ten workstations killed at random moments of a loop of item saves and
// settlements: every rule of the road holds after each death, and the next
// workstation's first operation goes through. Each dies once it has settled
// one to three times more, and then up to a turn's statements on: a moment
// counted in the workstation's own work, so a loaded machine, where a turn
// takes a second, still kills it amid the loop and not before it.
TEST_F(BdEstacaoMorta, DezMortesEmMomentosAoAcaso)
{
    constexpr int kMortes = 10, kVoltas = 12;
    constexpr int kInstrucoesPorVolta = 120;  // about one turn of the loop
    sql("UPDATE Sequencial SET nrPedidos = 9000");  // above the orders written straight in
    for (int k = 0; k < kMortes * kVoltas; ++k) {
        mesa(1000 + k, "salao", false);
        entregaNaRua(5000 + k);
        mesaComComandas(3000 + k, 7000 + 2 * k);
    }
    mesa(999, "salao", false);
    ASSERT_TRUE(regrasQuebradas().isEmpty()) << qPrintable(regrasQuebradas().join(u'\n'));
    const auto baixas = [this] { return escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(); };
    QRandomGenerator sorte(54);
    for (int m = 0; m < kMortes; ++m) {
        SCOPED_TRACE(m);
        auto e = estacao();
        ASSERT_TRUE(e->pronta());
        const int mais = sorte.bounded(1, 4);
        const int esperadas = baixas() + mais;
        ASSERT_EQ(e->pede(QStringLiteral("MORRE %1 %2").arg(mais).arg(sorte.bounded(kInstrucoesPorVolta))),
                  QStringLiteral("OK"));
        ASSERT_EQ(e->pede(QStringLiteral("LACO %1 %2").arg(m * kVoltas).arg(kVoltas)), QStringLiteral("OK PARADO"));
        ASSERT_GE(baixas(), esperadas) << "a estação não chegou às baixas esperadas";
        e->mata();
        e.reset();
        const QStringList quebradas = regrasQuebradas();
        EXPECT_TRUE(quebradas.isEmpty()) << qPrintable(quebradas.join(u'\n'));
        if (motor() == Motor::SQLite) retrato();  // its integrity check
    }
    // the next operation after the last death
    auto e = estacao();
    const QString linha = e->pede(QStringLiteral("ITEM 999 1 10"));
    EXPECT_TRUE(linha.startsWith(u"OK 0") && linha.endsWith(u" ||")) << qPrintable(linha);
    EXPECT_TRUE(regrasQuebradas().isEmpty());
    EXPECT_GT(baixas(), kMortes);
}

}  // namespace

// Two workstations, each a process of its own, settle the same order at the
// same moment through their windows, round after round: one settlement is
// written, and the other ends as the panel that lost says.
#include "LojaDeEstacoes.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRodadas = 20;
const QString kPergunta = QStringLiteral("Confirmação:Deseja confirmar este pagamento?");
const QString kEntregaBaixada = QStringLiteral("Informação:Baixa de Pedido efetuada com sucesso!");
const QString kComandasBaixadas = QStringLiteral("Informação:Baixa efetuada com sucesso!");
const QString kJaConsumado =
    QStringLiteral("Erro:Erro ao baixar este Pedido!\\nMotivo: Esse lançamento já foi consumado no caixa.");

class BdMesmoPedido : public LojaDeEstacoes {
protected:
    // Both panels opened by `prepara`, then Confirm on both at once; their
    // answers.
    QStringList confirmaNasDuas(const QString& prepara)
    {
        for (EstacaoDaLoja* e : {a.get(), b.get()}) {
            EXPECT_TRUE(e->pede(prepara).startsWith(u"OK")) << qPrintable(prepara);
        }
        a->envia(QStringLiteral("CONFIRMA"));
        b->envia(QStringLiteral("CONFIRMA"));
        return {a->resposta(), b->resposta()};
    }

    std::unique_ptr<EstacaoDaLoja> a, b;
};

// The delivery panel: the second finds the order settled, writes nothing
// more and says the settlement went through, as the first does.
TEST_F(BdMesmoPedido, BaixaDeEntregaNasDuasEstacoes)
{
    a = estacao();
    b = estacao();
    ASSERT_TRUE(a->pronta() && b->pronta());
    // what one settlement alone writes
    entregaNaRua(200);
    Retrato antes = retrato();
    ASSERT_TRUE(a->pede(QStringLiteral("ENTREGA 200")).startsWith(u"OK"));
    ASSERT_EQ(a->pede(QStringLiteral("CONFIRMA")), QStringLiteral("OK ") + kPergunta + u" || " + kEntregaBaixada);
    const QString umaBaixa = variacao(antes, retrato());
    ASSERT_FALSE(umaBaixa.isEmpty());

    for (int r = 1; r <= kRodadas; ++r) {
        SCOPED_TRACE(r);
        const int nr = 200 + r;
        entregaNaRua(nr);
        antes = retrato();
        const QStringList respostas = confirmaNasDuas(QStringLiteral("ENTREGA %1").arg(nr));
        for (const QString& resposta : respostas)
            EXPECT_EQ(resposta, QStringLiteral("OK ") + kPergunta + u" || " + kEntregaBaixada);
        EXPECT_EQ(variacao(antes, retrato()), umaBaixa);
        EXPECT_EQ(linhas(qPrintable(QStringLiteral("SELECT L.dsStatus, I.nrQtd FROM Lancto L JOIN IteLcto I ON "
                                                   "I.dsLancamento = L.dsLancamento WHERE L.dsLancamento = '%1' "
                                                   "ORDER BY I.cdProduto")
                                        .arg(nr))),
                  (QStringList{"F|2", "F|1"}));
    }
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (QStringList{"10|958", "11|979"}));
}

// The table panel settling both comandas: one workstation settles them, the
// other is refused with the settled test's words after its rollback.
TEST_F(BdMesmoPedido, BaixaDasComandasDaMesaNasDuasEstacoes)
{
    a = estacao();
    b = estacao();
    ASSERT_TRUE(a->pronta() && b->pronta());
    mesaComComandas(100, 600);
    Retrato antes = retrato();
    ASSERT_TRUE(a->pede(QStringLiteral("MESA 100 1")).startsWith(u"OK"));
    ASSERT_EQ(a->pede(QStringLiteral("CONFIRMA")), QStringLiteral("OK ") + kComandasBaixadas);
    const QString umaBaixa = variacao(antes, retrato());
    ASSERT_FALSE(umaBaixa.isEmpty());

    for (int r = 1; r <= kRodadas; ++r) {
        SCOPED_TRACE(r);
        const int mesa = 100 + r, nr = 600 + 2 * r;
        mesaComComandas(mesa, nr);
        antes = retrato();
        QStringList respostas = confirmaNasDuas(QStringLiteral("MESA %1 1").arg(mesa));
        respostas.sort();
        EXPECT_EQ(respostas, (QStringList{QStringLiteral("OK ") + kJaConsumado, QStringLiteral("OK ") + kComandasBaixadas}));
        EXPECT_EQ(variacao(antes, retrato()), umaBaixa);
        EXPECT_EQ(linhas(qPrintable(QStringLiteral("SELECT nrComanda, finalizada FROM Comanda WHERE nrOrcamento IN "
                                                   "(%1, %2) ORDER BY nrComanda")
                                        .arg(nr)
                                        .arg(nr + 1))),
                  (QStringList{"1|1", "2|1"}));
        EXPECT_FALSE(emUso(mesa));
    }
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
              (QStringList{"10|958", "11|979"}));
}

}  // namespace

// The delivery settlement's writer on a real database: two workstations
// settling one order, an order settled before whose delivery was undone,
// and a call outside a transaction.
#include "BaixaEntregaBanco.h"
#include "core/DataModulo.h"
#include "fixtures/OutraEstacao.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Lista = QStringList;

const QString kEstacaoDeEntrega = QStringLiteral("DISABLED_EstacaoDeEntrega.Atende");

// The other workstation: "BAIXA" settles order 57 as the panel does, in a
// transaction of its own; answers "VENDA" when it wrote the sale and
// "ENTREGUE" when it found the order settled and only delivered it.
TEST(DISABLED_EstacaoDeEntrega, Atende)
{
    LimpaEstadoLogin();
    gCodigoUsuario = "3";
    RelogioServidor::defineFonte([] { return QDateTime(LojaDePedidos::kHoje, QTime(12, 0)); });
    RelogioEstacao::defineFonte([] { return QDateTime(EntregasBanco::kDia, QTime(19, 5, 0)); });
    OutraEstacao::atende([](const QString&) {
        Transacao t(DModulo->Conexao);
        const bool venda = GravaBaixaEntrega(DModulo->Conexao, BaixaEntregaBanco::dados());
        t.commit();
        return venda ? QStringLiteral("VENDA") : QStringLiteral("ENTREGUE");
    });
}

class BdBaixaEntrega : public BaixaEntregaBanco {
protected:
    bool baixa(const TDadosBaixaEntrega& d = dados())
    {
        Transacao t(db());
        const bool venda = GravaBaixaEntrega(db(), d);
        t.commit();
        return venda;
    }
    // One sale of order 57 and no more: its document, lines, stock,
    // instalment, receipt and cash entries.
    void umaVenda()
    {
        EXPECT_EQ(linhas("SELECT dsLancamento, vlValor FROM Lancto"), Lista{"57|28"});
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteLcto")).toInt(), 2);
        EXPECT_EQ(linhas("SELECT cdProduto, nrQtdReal FROM Produto WHERE cdProduto IN (10, 11) ORDER BY cdProduto"),
                  (Lista{"10|8", "11|9"}));
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Parcela")).toInt(), 1);
        EXPECT_EQ(linhas("SELECT idRecibo, vlValor FROM Recibo"), Lista{"1|28"});
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteRecibo")).toInt(), 1);
        EXPECT_EQ(linhas("SELECT dsExtenso, vlValor FROM Caixa ORDER BY cdCaixa"), (Lista{"Dinheiro|20", "Cartão|8"}));
    }
};

// The second workstation waits on the order's row while the first settles
// it, then finds its cash entry: it only marks the order delivered.
TEST_F(BdBaixaEntrega, DuasEstacoesGravamUmaVendaSo)
{
    OutraEstacao outra(kEstacaoDeEntrega, descricao());
    ASSERT_TRUE(outra.pronta());
    {
        Transacao t(db());
        EXPECT_TRUE(GravaBaixaEntrega(db(), dados()));
        outra.pede(QStringLiteral("BAIXA"));
        EXPECT_FALSE(outra.resposta(700).has_value()) << "the other workstation did not wait";
        t.commit();
    }
    const std::optional<QString> resposta = outra.resposta();
    ASSERT_TRUE(resposta.has_value());
    EXPECT_EQ(*resposta, QStringLiteral("OK ENTREGUE"));
    umaVenda();
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 57"), Lista{"F|19:05:00"});
}

// Its delivery undone, a settled order is delivered again with the new time
// of arrival, and nothing else is written.
TEST_F(BdBaixaEntrega, PedidoBaixadoAntesSoVoltaAEntregue)
{
    EXPECT_TRUE(baixa());
    sql("UPDATE AndamentoPedido SET dsStatus = 'A', hrSaida = NULL, cdMotoboy = NULL WHERE nrOrcamento = 57");
    relogioDaEstacaoEm(QDateTime(kDia, QTime(20, 15, 30)));
    EXPECT_FALSE(baixa());
    umaVenda();
    EXPECT_EQ(linhas("SELECT dsStatus, hrChegada FROM AndamentoPedido WHERE nrOrcamento = 57"), Lista{"F|20:15:30"});
}

// Another customer's cash entry under the same number is no settlement of
// this order.
TEST_F(BdBaixaEntrega, CaixaDeOutroClienteNaoImpedeABaixa)
{
    sql("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('57', 22, 'F', 5)");
    EXPECT_TRUE(baixa());
    EXPECT_EQ(linhas("SELECT dsLancamento, cdPessoa FROM Lancto"), Lista{"57|21"});
}

TEST_F(BdBaixaEntrega, ForaDeUmaTransacaoNadaGrava)
{
    EXPECT_THROW(GravaBaixaEntrega(db(), dados()), std::logic_error);
    nadaGravado();
}

}  // namespace

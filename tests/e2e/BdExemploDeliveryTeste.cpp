// A delivery by phone on the example shop, as ATENDENTE in "Pedidos...": the
// customer found by her phone, a pizza of two flavours and a soft drink,
// confirmed with change for 100,00, and the tickets it printed.
#include "EntregaExemplo.h"

#include "fixtures/Referencias.h"

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

class BdExemploDelivery : public EntregaExemplo {};

TEST_F(BdExemploDelivery, PizzaDeDoisSaboresERefrigeranteConfirmadosComTroco)
{
    TFrmPedidos* j = confirmaPedido();
    const RespostasMensagem& respostas = *mensagens;
    ASSERT_TRUE(j);
    for (const auto& m : avisos) ADD_FAILURE() << m.titulo.toStdString() << ": " << m.texto.toStdString();
    EXPECT_EQ(busca.section(u':', 1).trimmed(), QStringLiteral("32141000"));
    EXPECT_EQ(nome, QStringLiteral("MARIA DAS GRACAS SOUZA"));
    EXPECT_EQ(bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(tamanhos, (Lista{"BROTO | 1", "MEDIA | 2", "GRANDE | 3"}));
    EXPECT_EQ(maiorPreco, QStringLiteral("48,00"));
    EXPECT_EQ(proporcional, QStringLiteral("44,00"));
    EXPECT_EQ(taxa, QStringLiteral("5,00"));
    EXPECT_EQ(total, QStringLiteral("65,00"));
    ASSERT_FALSE(respostas.exibidas.isEmpty());
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Pedido efetuado com sucesso!"));
    EXPECT_EQ(linhas("SELECT tipoPedido, dsFlag, vlValor, vlTaxaEntrega, trocoPara, formaPgto FROM Orcamento"),
              Lista{"D|C|65|5|100|DI"});
    EXPECT_EQ(linhas("SELECT I.cdIteLcto, P.nmProduto, I.nrQtd, I.vlDesconto, I.impresso FROM IteOrcamento I "
                     "JOIN Produto P ON P.cdProduto = I.cdProduto ORDER BY I.cdIteLcto"),
              (Lista{"1|PIZZA GRANDE|1|48|1", "2|REFRIGERANTE 2L|1|12|1"}));
    EXPECT_EQ(linhas("SELECT P.nmProduto, A.nrQtd FROM IteAcompanhamento A JOIN Produto P "
                     "ON P.cdProduto = A.cdProdAcomp ORDER BY P.nmProduto"),
              (Lista{"CALABRESA|4", "MUSSARELA|4"}));
    impressoras->impressoes(3);
}

// The confirmation's three prints in the shop's code page and line ends:
// the kitchen's ticket with the pizza and its flavours, the bar's with the
// drink alone, the customer's receipt with the fee, the total and the change.
TEST_F(BdExemploDelivery, ComandasEReciboDaConfirmacao)
{
    ASSERT_TRUE(confirmaPedido());
    ASSERT_EQ(mensagens->ultimoTexto(), QStringLiteral("Pedido efetuado com sucesso!"));
    const QList<ImpressorasTeste::Impressao> impressas = impressoras->impressoes(3);
    Lista scripts;
    for (const auto& i : impressas) scripts << i.script;
    ASSERT_EQ(scripts.size(), 3) << scripts.join(u' ').toStdString();
    EXPECT_TRUE(scripts.contains(QStringLiteral("Print_COZINHA.bat")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("Print_BAR.bat")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("Print.bat")));
    for (const auto& i : impressas) {
        EXPECT_FALSE(i.bytes.isEmpty()) << i.script.toStdString();
        EXPECT_EQ(i.bytes.count("\n"), i.bytes.count("\r\n")) << i.script.toStdString();
        const QString golden = i.script == u"Print_COZINHA.bat" ? QStringLiteral("delivery-cozinha.txt")
                               : i.script == u"Print_BAR.bat"   ? QStringLiteral("delivery-bar.txt")
                                                                : QStringLiteral("delivery-recibo.txt");
        EXPECT_TRUE(ConfereReferencia(mascarado(i.bytes), golden));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM IteOrcamento WHERE impresso <> 1 OR impresso IS NULL"), 0);
}

}  // namespace

// A line added to an order stored already, whose state the save reads inside
// its transaction: settled at the cash desk, in use there, settled as a
// delivery or out for delivery refuse it, each after the rollback; the two
// installations of made-to-order goods ask the supervisor instead.
#include "ItemPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "orders/FrmLimiteDesconto.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosItemRecusas : public ItemPedidoBanco {
protected:
    void TearDown() override
    {
        gFlagEmpresa = QString();
        ItemPedidoBanco::TearDown();
    }
    // A delivery order saved with PIZZA CALABRESA x2 (line 1), left for
    // alteration, and REFRIGERANTE x1 typed as its next line.
    TFrmPedidos* pedidoComOProximoDigitado()
    {
        TFrmPedidos* j = janela();
        if (!j) return nullptr;
        clienteDeEntrega(j);
        {
            RespostasMensagem semPerguntas;
            produtoNaLinha(j, 10, "2");
            j->InsereItemPedido();
        }
        produtoNaLinha(j, 11, "1");
        return j;
    }
};

struct CasoPedidoJaGravado {
    const char* nome;
    const char* empresa;
    const char* estado;  // what happened to the stored order meanwhile
    bool liberado;       // the supervisor's answer, when asked
    bool pedeLiberacao;
    const char* mensagem;  // "": none
    bool grava;
};

TEST_F(BdFrmPedidosItemRecusas, EstadoDoPedidoLidoNaTransacao)
{
    const QString erro = QStringLiteral("Erro ao salvar este produto no banco de dados!\nMotivo: ");
    const CasoPedidoJaGravado casos[] = {
        {"baixado no caixa", "", "UPDATE Orcamento SET dsLancamento_1 = '000777'", false, false,
         "Esse pedido já foi baixado no caixa!", false},
        {"em uso no caixa", "", "UPDATE Orcamento SET dsEmUso = 'S'", false, false,
         "Esse pedido está em uso no caixa!", false},
        {"entrega quitada", "", "UPDATE Orcamento SET dsImpresso = 'S'", false, false, "Já foi dado baixa neste pedido!",
         false},
        {"quitada, supervisor recusa", "MIRTALE", "UPDATE Orcamento SET dsImpresso = 'S'", false, true, "", false},
        {"quitada, supervisor libera", "VELMORIS", "UPDATE Orcamento SET dsImpresso = 'S'", true, true, "", true},
        // the cash desk's marks do not hold those installations back
        {"encomenda no caixa", "mirtale", "UPDATE Orcamento SET dsLancamento_1 = '000777', dsEmUso = 'S'", false,
         false, "", true},
        {"saiu para entrega", "VELMORIS", "UPDATE AndamentoPedido SET dsStatus = 'E'", false, false,
         "Não é possível mais alterar este pedido pois o mesmo já saiu para entrega", false},
    };
    for (const CasoPedidoJaGravado& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM IteOrcamento");
        sql("DELETE FROM AndamentoPedido");
        sql("DELETE FROM MemoOrcamento");
        sql("DELETE FROM Orcamento");
        sql("UPDATE Sequencial SET nrPedidos = 123");
        gFlagEmpresa = QString();
        TFrmPedidos* j = pedidoComOProximoDigitado();
        ASSERT_TRUE(j);
        const QString nr = j->EdtLancamento->text();
        sql(QString::fromLatin1(c.estado));
        gFlagEmpresa = QString::fromLatin1(c.empresa);
        int liberacoes = 0;
        Dialogos::instalaRespondedor([&](QDialog* d) {
            if (auto* l = dynamic_cast<TFrmLimiteDesconto*>(d)) {
                ++liberacoes;
                l->liberou = c.liberado;
                return int(c.liberado ? QDialog::Accepted : QDialog::Rejected);
            }
            return int(QDialog::Rejected);
        });
        RespostasMensagem respostas;
        enterNaQuantidade(j);

        EXPECT_EQ(liberacoes, c.pedeLiberacao ? 1 : 0);
        const QString esperada = QString::fromUtf8(c.mensagem);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        } else {
            ASSERT_EQ(respostas.exibidas.size(), 1);
            const bool lancada = QByteArray(c.nome) == "baixado no caixa" || QByteArray(c.nome) == "em uso no caixa";
            EXPECT_EQ(respostas.ultimoTexto(), lancada ? erro + esperada : esperada);
            EXPECT_EQ(respostas.ultimoTitulo(), lancada ? QStringLiteral("Erro") : QStringLiteral("Atenção"));
            EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
        }
        EXPECT_EQ(j->EdtLancamento->text(), nr);
        EXPECT_TRUE(j->RbAlterar->isChecked());
        if (c.grava) {
            EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento ORDER BY cdIteLcto"),
                      (QStringList{"1|10", "2|11"}));
            EXPECT_EQ(celula(j, 1, ColSgDados::Codigo), QStringLiteral("11"));
        } else {
            // rolled back whole; the line stays typed and off the grid
            EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto FROM IteOrcamento"), QStringList{"1|10"});
            EXPECT_EQ(linhas("SELECT vlValor FROM Orcamento"), QStringList{"23"});
            EXPECT_EQ(j->SgDados->rowCount(), 2);
            EXPECT_TRUE(celula(j, 1, ColSgDados::Descricao).isEmpty());
            EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("11"));
            EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1"));
        }
        Dialogos::removeRespondedor();
        moldura(j)->close();
        liberaFechadas();
    }
}

}  // namespace

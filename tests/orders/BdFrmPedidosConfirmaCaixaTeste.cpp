// Confirming an order the cash has settled or holds: refused and left as the
// cash left it, whether the settlement was there when the order was loaded
// or committed since by another workstation; confirmed where the
// installation confirms settled orders, the settlement kept.
#include "ConfirmaPedidoBanco.h"
#include "fixtures/EsperaDeTrava.h"
#include "fixtures/OutraEstacao.h"
#include "orders/DaoOrcamentoDelivery.h"
#include "platform/Transacao.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kCaixaDaConfirmacao = QStringLiteral("DISABLED_CaixaDaConfirmacao.Atende");

class BdFrmPedidosConfirmaCaixa : public ConfirmaPedidoBanco {
protected:
    // The refusal as the window shows it, the database and the screen as
    // before.
    void esperaRecusa(TFrmPedidos* j, const RespostasMensagem& respostas, const QString& motivo,
                      const QStringList& cabecalhoAntes)
    {
        ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
        EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Erro ao salvar este Pedido!\nMotivo: ") + motivo);
        EXPECT_EQ(cabecalho(), cabecalhoAntes);
        EXPECT_TRUE(eventos().isEmpty());
        EXPECT_TRUE(impressoras->impressoes().isEmpty());
        EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
        EXPECT_EQ(celula(j, 0, ColSgDados::Codigo), QStringLiteral("10"));
        EXPECT_EQ(celula(j, 1, ColSgDados::Codigo), QStringLiteral("11"));
        EXPECT_TRUE(j->BtnConfirmar->isEnabled());
    }
};

struct CasoCaixa {
    const char* nome;
    const char* atualizacao;
    const char* motivo;
};

TEST_F(BdFrmPedidosConfirmaCaixa, MesaBaixadaOuEmUsoNoCaixaEhRecusada)
{
    const CasoCaixa casos[] = {
        {"baixado", "UPDATE Orcamento SET dsLancamento_1 = '000900', dsImpresso = 'S'",
         "Esse pedido já foi baixado no caixa!"},
        {"em uso", "UPDATE Orcamento SET dsEmUso = 'S'", "Esse pedido está em uso no caixa!"},
    };
    for (const CasoCaixa& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM IteOrcamento");
        sql("DELETE FROM AndamentoPedido");
        sql("DELETE FROM MemoOrcamento");
        sql("DELETE FROM Orcamento");
        sql("UPDATE Sequencial SET nrPedidos = 123");
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        pedidoDeMesa(j);
        sql(QString::fromUtf8(c.atualizacao));
        const QStringList antes = cabecalho();
        RespostasMensagem respostas;
        confirma(j);
        esperaRecusa(j, respostas, QString::fromUtf8(c.motivo), antes);
        moldura(j)->close();
        liberaFechadas();
    }
}

// The settlement commits at the till after the order was loaded here.
TEST_F(BdFrmPedidosConfirmaCaixa, BaixaDeOutraEstacaoNaoEhDesfeita)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j);
    QSqlDatabase caixa = outraConexao(QStringLiteral("caixa"));
    {
        Transacao t(caixa);
        Consulta(caixa)
            .sql(QStringLiteral("UPDATE Orcamento SET dsLancamento_1 = '000901', dsImpresso = 'S' "
                                "WHERE nrOrcamento = 124"))
            .exec();
        t.commit();
    }
    const QStringList antes = cabecalho();
    ASSERT_EQ(linhas("SELECT dsLancamento_1, dsImpresso, dsFlag FROM Orcamento"), QStringList{"000901|S|X"});
    RespostasMensagem respostas;
    confirma(j);
    esperaRecusa(j, respostas, QStringLiteral("Esse pedido já foi baixado no caixa!"), antes);
}

// The till settling order 124: "TRAVA" locks its row and marks it settled,
// "CONFIRMA" commits that once another workstation waits on the lock.
TEST(DISABLED_CaixaDaConfirmacao, Atende)
{
    std::optional<Transacao> baixa;
    OutraEstacao::atende([&](const QString& pedido) -> QString {
        if (pedido == u"TRAVA") {
            baixa.emplace(DModulo->Conexao);
            TDaoOrcamentoDelivery::TravaPedido(QStringLiteral("000124"));
            Consulta(DModulo->Conexao)
                .sql(QStringLiteral("UPDATE Orcamento SET dsLancamento_1 = '000902', dsImpresso = 'S' "
                                    "WHERE nrOrcamento = 124"))
                .exec();
            return QStringLiteral("travado");
        }
        EsperaDeTrava::seguraAteQuemEspere(DModulo->Conexao);
        baixa->commit();
        baixa.reset();
        return QStringLiteral("baixado");
    });
}

// The settlement holds the order when the confirmation starts: the
// confirmation waits for its commit, then finds the order settled. The till
// commits only once the confirmation waits on its lock, so its answer says
// the confirmation waited.
TEST_F(BdFrmPedidosConfirmaCaixa, BaixaEmCursoNaOutraEstacaoEhEsperadaERecusa)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j);
    OutraEstacao caixa(kCaixaDaConfirmacao, descricao());
    ASSERT_TRUE(caixa.pronta());
    caixa.pede(QStringLiteral("TRAVA"));
    ASSERT_EQ(caixa.resposta(), QStringLiteral("OK travado"));
    caixa.pede(QStringLiteral("CONFIRMA"));
    RespostasMensagem respostas;
    {
        EsperaDeTrava::Anuncia anuncia(db());
        confirma(j);
    }
    EXPECT_EQ(caixa.resposta(), QStringLiteral("OK baixado")) << "a confirmação não esperou a baixa";

    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("Erro ao salvar este Pedido!\nMotivo: Esse pedido já foi baixado no caixa!"));
    EXPECT_EQ(linhas("SELECT dsFlag, dsLancamento_1, dsImpresso FROM Orcamento"), QStringList{"X|000902|S"});
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000124"));
}

TEST_F(BdFrmPedidosConfirmaCaixa, MirtaleConfirmaPedidoBaixadoSemDesfazerABaixa)
{
    gFlagEmpresa = QStringLiteral("MIRTALE");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j);
    sql("UPDATE Orcamento SET dsLancamento_1 = '000900', dsImpresso = 'S'");
    RespostasMensagem respostas;
    confirma(j);

    EXPECT_TRUE(mostrou(respostas, QStringLiteral("Informação"), QStringLiteral("Pedido efetuado com sucesso!")));
    EXPECT_EQ(linhas("SELECT dsFlag, dsLancamento_1, dsImpresso FROM Orcamento"), QStringList{"C|000900|S"});
    EXPECT_EQ(eventos().size(), 1);
}

// The delivery customer was committed on its own before the order's
// transaction, which the cash's hold then refuses.
TEST_F(BdFrmPedidosConfirmaCaixa, EntregaRecusadaGuardaSoOCadastroDoCliente)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeEntrega(j);
    sql("UPDATE Orcamento SET dsEmUso = 'S'");
    const QStringList antes = cabecalho();
    j->EdtNome->setText(QStringLiteral("JOANA MARIA"));
    RespostasMensagem respostas;
    confirma(j);

    esperaRecusa(j, respostas, QStringLiteral("Esse pedido está em uso no caixa!"), antes);
    EXPECT_EQ(linhas("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = (SELECT cdCliente FROM Orcamento)"),
              QStringList{"JOANA MARIA"});
}

}  // namespace

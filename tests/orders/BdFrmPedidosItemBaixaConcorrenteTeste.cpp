// A line saved on a table's order while another workstation settles that
// order: the settlement cannot slip in between the line's test of the order
// and its writes.
#include "FechaMesaBanco.h"
#include "orders/BaixaPedido.h"
#include "platform/Transacao.h"

#include <gtest/gtest.h>

namespace {

class BdFrmPedidosItemBaixaConcorrente : public FechaMesaBanco {};

// The other workstation tries to settle order 123 the moment the line's
// transaction first reads the order: it waits on the order's row and gives
// up, and the line is saved on the order still open. Read unlocked, the
// settlement committed there and the line landed on a settled order.
TEST_F(BdFrmPedidosItemBaixaConcorrente, BaixaNaOutraEstacaoEsperaALinha)
{
    if (motor() == Motor::SQLite) GTEST_SKIP() << "no SQLite o BEGIN IMMEDIATE já serializa quem grava";
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->RbAlterar->isChecked());
    QSqlDatabase outra = outraConexao(QStringLiteral("outraEstacao"));
    executa(outra, QStringLiteral("SET lock_timeout = '300ms'"));
    TDadosBaixa d;
    d.nrOrcamento = QStringLiteral("000123");
    d.cdMesa = QStringLiteral("5");
    d.modoMesa = true;
    d.nrLancamento = d.nrOrcamento;
    d.cdPagador = d.cdCliente = QStringLiteral("20");
    d.valor = Moeda::inteiro(31);
    d.linhas = {{10, 2, Moeda::inteiro(10), 1, false}, {11, 1, Moeda::inteiro(11), 2, false}};
    d.pagamento = PagamentoNaMesa::dinheiro("31");

    bool tentou = false;
    QString recusa;
    const QString nossa = db().connectionName();
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        if (tentou || e.conexao != nossa || !e.sql.contains(QStringLiteral("FROM Orcamento"))) return;
        tentou = true;
        try {
            Transacao t(outra);
            TBaixaPedido::confirma(outra, d);
            t.commit();
        } catch (const Erro& erro) {
            recusa = erro.texto();
        }
    });
    RespostasMensagem respostas;
    produtoNaLinha(j, 11, "1");
    j->InsereItemPedido();
    Consulta::defineObservador({});

    ASSERT_TRUE(tentou);
    EXPECT_FALSE(recusa.isEmpty()) << "a baixa da outra estação não esperou a linha";
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhas("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 123"), QStringList{"NULL"});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = 123")).toInt(), 4);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
}

}  // namespace

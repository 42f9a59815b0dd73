// What a confirmed table order prints and marks, and the turnstile's block
// file of its comanda: asked and declined, a bar printer missing until the
// next confirmation, a comanda blocked (and at VELMORIS the virtual table
// offered again), and a turnstile folder that cannot be written.
#include "ConfirmaPedidoBanco.h"
#include "core/ArquivosEstacao.h"
#include "core/EstadoLogin.h"
#include "platform/FilaImpressao.h"

#include <QDir>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosConfirmaImpressao : public ConfirmaPedidoBanco {
protected:
    // The table order loaded again, as the table's loader leaves it.
    static void recarregaMesa(TFrmPedidos* j)
    {
        j->EdtCdMesa->setText(QStringLiteral("4"));
        j->RbAlterar->setChecked(true);
        j->EdtLancamento->setText(QStringLiteral("000124"));
    }
};

TEST_F(BdFrmPedidosConfirmaImpressao, PerguntaRespondidaNaoMarcaTudoSemImprimir)
{
    gPerguntarImprimirPedido = true;
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j);
    produtosNasImpressoras();
    RespostasMensagem respostas;
    respostas.respostas << QMessageBox::Ok << QMessageBox::No;
    confirma(j);

    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[1].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respostas.exibidas[1].texto, QStringLiteral("Imprimir pedido para a cozinha?"));
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|1"}));
    EXPECT_TRUE(impressoras->impressoes().isEmpty());
    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento"), QStringList{"C"});
}

// Printers whose scripts each take a second before they read their text: the
// confirmation hands the kitchen's ticket, the bar's and the receipt to the
// print queue and the window is cleared while they still print; each prints
// its own text, in the order asked.
TEST_F(BdFrmPedidosConfirmaImpressao, ConfirmacaoNaoEsperaScriptsLentos)
{
    for (const char* script : {"Print.bat", "Print_COZINHA.bat", "Print_BAR.bat"})
        impressoras->instala(QString::fromLatin1(script), QStringLiteral("Texto.txt"), QString(), 1);
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeEntrega(j);
    produtosNasImpressoras();
    RespostasMensagem respostas;
    confirma(j);
    EXPECT_TRUE(FilaImpressao::pendente()) << "a confirmação esperou as impressões";
    EXPECT_TRUE(j->RbNovo->isChecked());
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());

    const QList<ImpressorasTeste::Impressao> impressas = impressoras->impressoes(3);
    ASSERT_EQ(impressas.size(), 3);
    EXPECT_EQ(impressas[0].script, QStringLiteral("Print_BAR.bat"));
    EXPECT_TRUE(impressas[0].bytes.contains("                 B  A  R\r\n"));
    EXPECT_FALSE(impressas[0].bytes.contains("C  O  Z  I  N  H  A"));
    EXPECT_EQ(impressas[1].script, QStringLiteral("Print_COZINHA.bat"));
    EXPECT_TRUE(impressas[1].bytes.contains("          C  O  Z  I  N  H  A\r\n"));
    EXPECT_EQ(impressas[2].script, QStringLiteral("Print.bat"));
    EXPECT_FALSE(impressas[2].bytes.contains("C  O  Z  I  N  H  A"));
    EXPECT_TRUE(impressas[2].bytes.contains("34,00"));
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|1"}));
}

TEST_F(BdFrmPedidosConfirmaImpressao, LinhaDoBarSemScriptSaiNaProximaConfirmacao)
{
    impressoras->remove(QStringLiteral("Print_BAR.bat"));
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j);
    produtosNasImpressoras();
    RespostasMensagem respostas;
    confirma(j);

    EXPECT_TRUE(mostrou(respostas, QStringLiteral("Erro ao imprimir"),
                        QStringLiteral("Arquivo Print_BAR.bat não foi encontrado!")));
    EXPECT_EQ(scriptsImpressos(1), QStringList{"Print_COZINHA.bat"});
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|0"}));
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());

    impressoras->instala(QStringLiteral("Print_BAR.bat"));
    recarregaMesa(j);
    confirma(j);
    EXPECT_EQ(scriptsImpressos(2), (QStringList{"Print_COZINHA.bat", "Print_BAR.bat"}));
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|1"}));
    const QStringList textos = eventos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Inclusão de pedido comanda/mesa. Comanda: . PC: ")));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Alteração de pedido comanda/mesa. Comanda: . PC: ")));
}

TEST_F(BdFrmPedidosConfirmaImpressao, ComandaBloqueadaNaCatraca)
{
    QTemporaryDir catraca;
    ASSERT_TRUE(catraca.isValid());
    gUsaComanda = true;
    gCaminhoXMLCatraca = catraca.path();
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j, "7");
    produtosNasImpressoras();
    RespostasMensagem respostas;
    confirma(j);

    ASSERT_EQ(respostas.exibidas.size(), 1) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(QDir(catraca.path()).entryList(QDir::Files), QStringList{"0000000007.xml"});
    // the audit trail keeps 50 characters: the computer name's first
    EXPECT_EQ(linhas("SELECT dsEvento FROM LogEventos"),
              QStringList{QStringLiteral("Inclusão de pedido comanda/mesa. Comanda: 7. PC: ") + NomeComputador().left(1)});
    EXPECT_EQ(linhas("SELECT dsFlag, dsStatus FROM Orcamento O JOIN AndamentoPedido A "
                     "ON A.nrOrcamento = O.nrOrcamento"),
              QStringList{"C|E"});
    EXPECT_EQ(scriptsImpressos(2).size(), 2);
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCdMesa);
}

TEST_F(BdFrmPedidosConfirmaImpressao, VelmorisVoltaAMesaVirtualNaComanda)
{
    gFlagEmpresa = QStringLiteral("VELMORIS");
    gUsaComanda = true;
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j, "7");
    produtosNasImpressoras();
    RespostasMensagem respostas;
    confirma(j);

    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento"), QStringList{"C"});
    EXPECT_EQ(j->EdtCdMesa->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtNrComanda);
}

// The confirmation is saved before the turnstile is told: its failure is
// shown, and the tickets print and the window clears all the same.
TEST_F(BdFrmPedidosConfirmaImpressao, CatracaQueNaoGravaNaoDesfazAConfirmacao)
{
    // a file where the folder should be
    impressoras->escreve(QStringLiteral("catraca"), "x");
    gUsaComanda = true;
    gCaminhoXMLCatraca = pasta->arquivo(QStringLiteral("catraca"));
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    pedidoDeMesa(j, "7");
    produtosNasImpressoras();
    RespostasMensagem respostas;
    confirma(j);

    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.exibidas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respostas.exibidas[0].texto.startsWith(QStringLiteral("Motivo: ")));
    EXPECT_EQ(respostas.exibidas[1].texto, QStringLiteral("Pedido efetuado com sucesso!"));
    EXPECT_EQ(linhas("SELECT dsFlag FROM Orcamento"), QStringList{"C"});
    EXPECT_EQ(eventos().size(), 1);
    EXPECT_EQ(scriptsImpressos(2).size(), 2);
    EXPECT_EQ(impressos(), (QStringList{"1|1", "2|1"}));
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_TRUE(celula(j, 0, ColSgDados::Descricao).isEmpty());
}

}  // namespace

// The quantity of the line being entered: read from the shop scale while the
// field has the focus, and filtered key by key where the price is typed.
#include "ItemPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/SimuladorBalanca.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosItemQuantidade : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // cheese is sold in parts of a kilo: its unit is not whole-only
        produto(5, "QUEIJO", "S", "01", 1, "00", 9, "");
        sql("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado) VALUES ('KG', 'QUILO', 1)");
        sql("UPDATE Produto SET dsUnidade = 'KG', impressoraComanda = 'N' WHERE cdProduto = 5");
    }
    void TearDown() override
    {
        gFlagEmpresa = QString();
        gCasasQtd = 0;
        ItemPedidoBanco::TearDown();
    }
    // The code typed, as the attendant types it, and the field left for the
    // quantity.
    static void codigoEQuantidade(TFrmPedidos* j, const QString& codigo)
    {
        entraEm(j->EdtCodigo);
        j->EdtCodigo->clear();
        QTest::keyClicks(j->EdtCodigo, codigo);
        entraEm(j->EdtQtd);
    }
};

// A Toledo scale answering 1,5 kg, then silent; one tick of the timer each.
TEST_F(BdFrmPedidosItemQuantidade, BalancaPesaEnquantoAQuantidadeTemOFoco)
{
    SimuladorBalanca simulador;
    if (!simulador.falha().isEmpty()) GTEST_SKIP() << simulador.falha().toStdString();
    corvane("[MARCA_BALANCA]\r\ntipo=toledo 2090\r\n[Porta_Balanca]\r\nporta=COM3\r\n"
            "[VELOCIDADE_PORTA_BALANCA]\r\nvelocidade=9600\r\n[PORTAS_SERIAIS]\r\nCOM3="
            + simulador.portaBalanca().toUtf8() + "\r\n");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_TRUE(frame->ACBrBAL.ativo());
    simulador.responde("\x02" "01500" "\x03");

    // a product of a whole-only unit (UN) is weighed
    codigoEQuantidade(j, QStringLiteral("10"));
    EXPECT_TRUE(j->tmrCapturar->isActive());
    j->tmrCapturarTimer();
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1,500"));
    EXPECT_TRUE(j->tmrCapturar->isActive());
    EXPECT_EQ(simulador.pedidos(), 1);

    // nothing comes back: the quantity is left "0,00", selected, and the
    // scale is asked no more
    simulador.responde(QByteArray());
    j->tmrCapturarTimer();
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("0,00"));
    EXPECT_EQ(j->EdtQtd->selectedText(), QStringLiteral("0,00"));
    EXPECT_FALSE(j->tmrCapturar->isActive());

    // the cheese's unit takes parts: the scale is not read for it
    simulador.responde("\x02" "02500" "\x03");
    const int pedidosAntes = simulador.pedidos();
    codigoEQuantidade(j, QStringLiteral("5"));
    j->EdtQtd->setText(QStringLiteral("2"));
    j->tmrCapturarTimer();
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("2"));
    EXPECT_EQ(simulador.pedidos(), pedidosAntes);

    entraEm(j->EdtCodigo);
    EXPECT_FALSE(j->tmrCapturar->isActive());
}

// Where the price is typed, the quantity field lets through only what the
// product's unit takes, and the line is saved from the price field.
TEST_F(BdFrmPedidosItemQuantidade, PrecoLivreFiltraAQuantidade)
{
    gFlagEmpresa = QStringLiteral("BOLVERANTE");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    ASSERT_TRUE(j->precoLivre);
    ASSERT_TRUE(j->EdtPreco->isEnabled());
    const struct {
        const char* nome;
        const char* codigo;
        const char* digitado;
        const char* fica;
    } casos[] = {
        {"unidade inteira: valor", "10", "1.5x", "1,5"},
        {"unidade fracionada: só algarismos", "5", "1,5x", "15"},
        {"sem produto: nada filtrado", "", "1,5x", "1,5x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        codigoEQuantidade(j, QString::fromLatin1(c.codigo));
        j->EdtCodigo->setText(QString::fromLatin1(c.codigo));  // an unknown code would have been emptied
        j->EdtQtd->clear();
        QTest::keyClicks(j->EdtQtd, QString::fromLatin1(c.digitado));
        EXPECT_EQ(j->EdtQtd->text(), QString::fromLatin1(c.fica));
    }

    // the save writes the quantity with the configured decimals
    gCasasQtd = 3;
    clienteDeEntrega(j);
    codigoEQuantidade(j, QStringLiteral("10"));
    j->EdtQtd->clear();
    QTest::keyClicks(j->EdtQtd, QStringLiteral("1,5"));
    RespostasMensagem respostas;
    QTest::keyClick(j->EdtQtd, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(pedidos(), 0);
    entraEm(j->EdtPreco);
    j->EdtPreco->setText(QStringLiteral("7,50"));
    QTest::keyClick(j->EdtPreco, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(linhas("SELECT cdProduto, nrQtd, vlPreco FROM IteOrcamento"), QStringList{"10|1.5|7.5"});
}

}  // namespace

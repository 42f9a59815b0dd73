// The code field's keys: scale labels, barcodes, the product search of "*"
// and the side items of "-".
#include "ItemPedidoBanco.h"
#include "core/ConfiguracaoSnapshot.h"
#include "shell/BuscaObjetos.h"
#include "shell/RegistroBuscas.h"

#include <QInputDialog>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the product code field with key events and checks what reaches the database, the grid,
// the focus and the message boxes. A test opens the window with janela(), then gives a whole code
// through digitaCodigo or a single key, and reads back the result. The texts shown to the user are
// collected by RespostasMensagem. The search registered under ConsultaProdutos and the globals
// gCampo_6 and gCasasQtd outlive a test, so TearDown resets them before the base fixture's own
// cleanup.
class BdFrmPedidosItemTeclas : public ItemPedidoBanco {
protected:
    void SetUp() override
    {
        ItemPedidoBanco::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so this one has to
        // stop by itself before sending SQL.
        if (IsSkipped() || HasFatalFailure()) return;
        // each test answers the search itself, or has none
        RegistroBuscas::remove(QStringLiteral("ConsultaProdutos"));
        // The last argument repeats the first seven digits of the label typed below,
        // 2000005012509.
        produto(5, "QUEIJO", "S", "01", 1, "00", 9, "2000005");  // sold by weight, 5,00
        // The last test sets 'C' on a product to have the window ask for a note; with 'N' the
        // label tests need no answer to that question.
        sql("UPDATE Produto SET impressoraComanda = 'N' WHERE cdProduto = 5");
    }
    void TearDown() override
    {
        // A test may register a lambda that captures its locals by reference; left in place it
        // would outlive them.
        RegistroBuscas::remove(QStringLiteral("ConsultaProdutos"));
        gCampo_6 = 0;
        gCasasQtd = 0;
        ItemPedidoBanco::TearDown();
    }
    // The code typed and Enter given, as the attendant or a reader does.
    static void digitaCodigo(TFrmPedidos* j, const QString& codigo)
    {
        entraEm(j->EdtCodigo);
        // Two codes may be typed in the same window: without the clear, 123 after a barcode
        // resolved to 11 could become 11123.
        j->EdtCodigo->clear();
        QTest::keyClicks(j->EdtCodigo, codigo);
        QTest::keyClick(j->EdtCodigo, Qt::Key_Return);
        // Runs what the Enter may have queued before the caller looks at the window.
        QCoreApplication::processEvents();
    }
};

// The label 2000005012509 reads as 2000005 for the product, 01250 for the measure and one closing
// digit. With gCampo_6 at 0 the measure is a weight, 1.250; at 1 it is an amount, 12,50, and 12,50
// divided by the price of 5,00 gives 2.5.
TEST_F(BdFrmPedidosItemTeclas, EtiquetaDaBalancaGravaALinha)
{
    const struct {
        int campo6;
        const char* qtd;
    } casos[] = {{0, "1.25"}, {1, "2.5"}};
    gCasasQtd = 3;  // the code's exit writes the weight with the configured decimals
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo6);
        gCampo_6 = c.campo6;
        // Both passes type the same label, so the first one's line must go for the SELECT to
        // return a single row.
        sql("DELETE FROM IteOrcamento");
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        clienteDeEntrega(j);
        RespostasMensagem respostas;
        // The label and Enter are enough to save the line: no quantity is typed and
        // InsereItemPedido is not called here.
        digitaCodigo(j, QStringLiteral("2000005012509"));
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        EXPECT_EQ(linhas("SELECT cdProduto, nrQtd FROM IteOrcamento"), QStringList{QStringLiteral("5|") + c.qtd});
        EXPECT_EQ(QApplication::focusWidget(), j->EdtReferencia);
        moldura(j)->close();
        liberaFechadas();
    }
}

// A label's line is priced as the code field prices it for the customer:
// QUEIJO sells at 5,00 (4,00 at wholesale), on promotion at 3,00 (2,00).
TEST_F(BdFrmPedidosItemTeclas, EtiquetaGravaOPrecoDoCliente)
{
    cliente({.cd = 50, .nome = "ATACADO LTDA", .telefone = "9912-0000"});
    sql("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = 50");
    // Customer 50 is on screen in all four passes, yet the wholesale prices 4 and 2 come only with
    // the counter option; under delivery the same customer pays 5 and 3.
    const struct {
        const char* nome;
        int opcao;
        const char* promocao;
        const char* preco;
    } casos[] = {
        {"varejo", TFrmPedidos::OpcaoDelivery, "N", "5"},
        {"promoção", TFrmPedidos::OpcaoDelivery, "S", "3"},
        {"atacado no balcão", TFrmPedidos::OpcaoBalcao, "N", "4"},
        {"promoção no atacado", TFrmPedidos::OpcaoBalcao, "S", "2"},
    };
    gCasasQtd = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM IteOrcamento");
        // The promotional prices stay at 3 and 2 in every pass and only dsPromocao changes, so an
        // 'N' case would fail if the row were applied without looking at the flag.
        sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = '%1', vlPreco = 3, vlAtacado = 2 WHERE cdProduto = 5")
                .arg(QString::fromLatin1(c.promocao)));
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        j->RgOpcao->botao(c.opcao)->click();
        QCoreApplication::processEvents();
        clienteDeEntrega(j);
        // The counter customer is filled in whatever the option is, which leaves the option and
        // the promotion as the only differences between passes.
        j->EdtNomeSolicitante->setText(QStringLiteral("ATACADO LTDA"));
        j->EdtCdClienteBalcao->setText(QStringLiteral("50"));
        RespostasMensagem respostas;
        digitaCodigo(j, QStringLiteral("2000005012509"));
        EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
        const QString preco = QString::fromLatin1(c.preco);
        // vlDesconto holds the unit price charged, not an amount taken off, so it equals vlPreco
        // here. The quantity is 1.25 since gCampo_6 stays at 0.
        EXPECT_EQ(linhas("SELECT nrQtd, vlPreco, vlDesconto FROM IteOrcamento"),
                  QStringList{QStringLiteral("1.25|") + preco + u'|' + preco});
        moldura(j)->close();
        liberaFechadas();
    }
}

// An unknown label is answered with a message, while an unknown short code is dropped silently by
// the field's exit; between the two, a known barcode is exchanged for its product.
TEST_F(BdFrmPedidosItemTeclas, CodigosDeBarrasEEtiquetaDesconhecida)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    RespostasMensagem respostas;
    digitaCodigo(j, QStringLiteral("2999999012509"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Produto nao encontrado!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));

    // Forgets the first message, so that the empty check at the end speaks for the two codes that
    // follow.
    respostas.exibidas.clear();
    digitaCodigo(j, QStringLiteral("7891000000011"));
    // The barcode gives way to the product's own code, 11, in the field.
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("11"));
    EXPECT_EQ(j->CbxDescricao->currentText(), QStringLiteral("REFRIGERANTE"));
    digitaCodigo(j, QStringLiteral("123"));
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());  // no product 123: the exit empties it
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(j->tipoItem, QStringLiteral("normal"));
}

// SetUp has removed the search, so the asterisk must leave no trace: it is not typed, the window
// is not left minimised and the open flag stays down.
TEST_F(BdFrmPedidosItemTeclas, AsteriscoSemConsultaRegistrada)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    entraEm(j->EdtCodigo);
    QTest::keyClick(j->EdtCodigo, Qt::Key_Asterisk);
    EXPECT_FALSE(j->consultaProdutoAberta);
    EXPECT_FALSE(moldura(j)->isMinimized());
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

// Product 10 keeps the base fixture's tipoComposicao here; the next test needs to set it to 2
// before the minus key is accepted.
TEST_F(BdFrmPedidosItemTeclas, MenosEmLinhaSemAcompanhamentos)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    {
        // Takes the messages of the preparation and ends with the block, so the one declared below
        // sees only what the minus key causes.
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
    }
    RespostasMensagem respostas;
    entraEm(j->EdtCodigo);
    QTest::keyClick(j->EdtCodigo, Qt::Key_Minus);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Este item não permite acompanhamentos!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_TRUE(j->EdtCodigo->text().isEmpty());
    EXPECT_FALSE(j->consultaProdutoAberta);
}

// The first of two lines, of a product sold with side items and printed in
// the kitchen, takes the side item the search hands back.
TEST_F(BdFrmPedidosItemTeclas, AcompanhamentoDaConsultaNaPrimeiraLinha)
{
    sql("UPDATE Produto SET tipoComposicao = 2, impressoraComanda = 'C' WHERE cdProduto = 10");
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    clienteDeEntrega(j);
    // At 48 characters the note is longer than the 30 the grid keeps: the table must hold it
    // whole, the cell only "BEM PASSADO, SEM SAL E COM POU".
    const QString nota = QStringLiteral("BEM PASSADO, SEM SAL E COM POUCO MOLHO POR FAVOR");
    int notas = 0;
    Dialogos::instalaRespondedor([&](QDialog* d) {
        if (auto* caixa = dynamic_cast<QInputDialog*>(d)) {
            ++notas;
            EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Observação"));
            EXPECT_EQ(caixa->labelText(), QStringLiteral("Digite a observação do produto"));
            caixa->setTextValue(nota);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    {
        RespostasMensagem semPerguntas;
        produtoNaLinha(j, 10, "1");
        j->InsereItemPedido();
        produtoNaLinha(j, 11, "1");
        j->InsereItemPedido();
    }
    bool minimizada = false;
    QString tipoPedido;
    RegistroBuscas::registra<std::optional<ProdutoConsultado>(QWidget*, int, const QString&)>(
        QStringLiteral("ConsultaProdutos"), [&](QWidget*, int, const QString& tipo) {
            // Read inside the search because the window is restored by the time keyClick returns.
            minimizada = moldura(j)->isMinimized();
            tipoPedido = tipo;
            EXPECT_TRUE(j->consultaProdutoAberta);
            return std::optional<ProdutoConsultado>(ProdutoConsultado{15, QStringLiteral("AGUA"),
                                                                      QStringLiteral("0,00"), QStringLiteral("PIZZARIA")});
        });
    j->SgDados->setCurrentCell(0, ColSgDados::Descricao);
    ASSERT_EQ(j->sequenciaItemPai, 1);
    RespostasMensagem respostas;
    entraEm(j->EdtCodigo);
    QTest::keyClick(j->EdtCodigo, Qt::Key_Minus);
    EXPECT_TRUE(minimizada);
    EXPECT_FALSE(moldura(j)->isMinimized());
    EXPECT_EQ(j->tipoItem, QStringLiteral("acompanhamento"));
    EXPECT_EQ(j->EdtCodigo->text(), QStringLiteral("15"));
    j->EdtQtd->setText(QStringLiteral("1"));
    // The call that saved the two products now writes to IteAcompanhamento, tipoItem being
    // "acompanhamento".
    j->InsereItemPedido();

    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(notas, 2);  // the pizza's and its side item's; the soft drink prints nowhere
    EXPECT_EQ(linhas("SELECT cdIteLcto, cdProduto, cdProdAcomp, observacao FROM IteAcompanhamento"),
              QStringList{QStringLiteral("1|10|15|") + nota});
    // The side item takes row 1, right below its parent and with the parent's sequence 1, which
    // pushes the drink down to row 2.
    EXPECT_EQ(celula(j, 1, ColSgDados::ProdutoAcomp), QStringLiteral("15"));
    EXPECT_EQ(celula(j, 1, ColSgDados::Sequencia), QStringLiteral("1"));
    EXPECT_EQ(celula(j, 1, ColSgDados::Observacao), nota.left(30).trimmed());
    EXPECT_EQ(celula(j, 2, ColSgDados::Codigo), QStringLiteral("11"));
}

}  // namespace

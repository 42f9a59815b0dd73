#include "RecibosBanco.h"
#include "core/Permissoes.h"
#include "orders/FrmReimpressao.h"
#include "orders/RegistroPedidos.h"
#include "shell/FrmPrincipal.h"
#include "shell/RegistroFilhas.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kTituloDaPrevia = QStringLiteral("Pré Visualização do Pedido");
const QString kMarcadorDaPrevia = QString(50, u'-') + QString(12, u' ') + kTituloDaPrevia + QString(12, u' ') + QString(50, u'-')
    + QStringLiteral("  ");
const QString kPrevisaoInicial = QString(51, u'-') + u'\n' + kTituloDaPrevia + u'\n' + QString(50, u'-') + u'\n';

// The reprint window over a shop with order 40 (a delivery) and the shop's
// printers; delivery receipts are set to five copies.
class BdFrmReimpressao : public RecibosBanco {
protected:
    void SetUp() override
    {
        RecibosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cliente(50, QStringLiteral("Maria"));
        pedidoCompleto(40, "D", 50, "S");
        linha(40, {.item = 1, .produto = kPizza, .preco = "37"});
        gQtdCopiaDelivery = 5;
        janela = std::make_unique<TFrmReimpressao>();
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override
    {
        janela.reset();
        RecibosBanco::TearDown();
    }

    // Types the number and leaves it for the print button, as the user tabs
    // out of it.
    void informaPedido(const QString& numero)
    {
        janela->EdtLancamento->setFocus();
        janela->EdtLancamento->clear();
        QTest::keyClicks(janela->EdtLancamento, numero);
        janela->BtnImprimir->setFocus(Qt::TabFocusReason);
    }
    void imprime() { QTest::mouseClick(janela->BtnImprimir, Qt::LeftButton); }
    // The prints that reached the printers, once the queue has run them.
    QList<ImpressorasTeste::Impressao> impressas()
    {
        return impressoras.impressoes();
    }
    QString previa() const { return janela->Editor->toPlainText(); }
    // The receipt as the preview shows it.
    QString reciboNaPrevia(const QString& nr) { return recibo(nr).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

    std::unique_ptr<TFrmReimpressao> janela;
};

TEST_F(BdFrmReimpressao, ControlesETextos)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Reimpressão de Pedido"));
    EXPECT_EQ(janela->LblTitulo->text(), QStringLiteral("Reimpressão de Pedido"));
    EXPECT_TRUE(janela->LblTitulo->styleSheet().contains(QStringLiteral("#A6CAF0")));
    EXPECT_EQ(janela->EdtLancamento->maxLength(), 8);
    EXPECT_EQ(janela->EdtLancamento->toolTip(),
              QStringLiteral("Nº do Pedido. Tecle (*) para consultar os pedidos feitos hoje"));
    EXPECT_TRUE(janela->Editor->isReadOnly());
    EXPECT_EQ(janela->Editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(janela->Editor->styleSheet().contains(QStringLiteral("#FFFFE1")));
    EXPECT_EQ(janela->BtnImprimir->text(), QStringLiteral("   &Imprimir   "));
    EXPECT_EQ(janela->BtnCancelar->text(), QStringLiteral("   &Cancelar "));
    EXPECT_EQ(janela->BtnCancelar->toolTip(), QStringLiteral("Cancela este lançamento"));
    EXPECT_EQ(janela->BtnSair->text(), QStringLiteral("   Sai&r       "));
    EXPECT_EQ(janela->BtnSair->toolTip(), QStringLiteral("Fecha esta janela"));
    for (const char* rotulo : {"Nº do Pedido", "Pré Visualização do Pedido"}) {
        bool achou = false;
        for (const QLabel* l : janela->findChildren<QLabel*>()) achou = achou || l->text() == QString::fromUtf8(rotulo);
        EXPECT_TRUE(achou) << rotulo;
    }
    // the start-up preview, and the number with the focus
    EXPECT_EQ(previa(), kPrevisaoInicial);
    EXPECT_EQ(janela->Editor->document()->blockCount(), 4);
    EXPECT_TRUE(janela->EdtLancamento->hasFocus());
    // digits only: the search key of other windows is refused too
    QTest::keyClicks(janela->EdtLancamento, QStringLiteral("12a*.3"));
    EXPECT_EQ(janela->EdtLancamento->text(), QStringLiteral("123"));
}

// Leaving the number fills the preview with the order's receipt, without
// comanda or payment; printing prints it once, whatever the copies set for
// delivery receipts; leaving the number empty keeps the preview.
TEST_F(BdFrmReimpressao, SaindoDoNumeroMostraEImprimeUmaVez)
{
    informaPedido(QStringLiteral("40"));
    EXPECT_EQ(previa(), reciboNaPrevia(QStringLiteral("40")));
    EXPECT_TRUE(previa().contains(QStringLiteral("PEDIDO...: 40")));

    informaPedido(QString());
    EXPECT_EQ(previa(), reciboNaPrevia(QStringLiteral("40")));

    impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
    imprime();
    const auto i = impressas();
    ASSERT_EQ(i.size(), 1);
    EXPECT_EQ(i[0].script, QStringLiteral("Print.bat"));
    EXPECT_EQ(i[0].bytes, CodePage1252::codifica(recibo(QStringLiteral("40")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// Typing the number and clicking the print button at once: the number is
// left first, so its receipt is what prints.
TEST_F(BdFrmReimpressao, NumeroDigitadoEImprimirDeUmaVez)
{
    janela->EdtLancamento->setFocus();
    QTest::keyClicks(janela->EdtLancamento, QStringLiteral("000040"));
    imprime();
    const auto i = impressas();
    ASSERT_EQ(i.size(), 1);
    EXPECT_EQ(i[0].bytes, CodePage1252::codifica(recibo(QStringLiteral("000040")) + QStringLiteral("\r\n")));
}

// With the start-up preview, the placeholder or an empty preview there is
// nothing to print: the placeholder shows instead, grey and centred.
TEST_F(BdFrmReimpressao, SemReciboNadaImprimeEMostraOMarcador)
{
    imprime();
    EXPECT_EQ(previa(), kMarcadorDaPrevia);
    const QTextBlock bloco = janela->Editor->document()->firstBlock();
    EXPECT_EQ(bloco.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(bloco.begin().fragment().charFormat().foreground().color(), QColor(Qt::gray));
    imprime();
    EXPECT_EQ(previa(), kMarcadorDaPrevia);

    // an order that does not exist gives an empty receipt
    informaPedido(QStringLiteral("999"));
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Lançamento não encontrado!"));
    EXPECT_EQ(previa(), QString());
    imprime();
    EXPECT_EQ(previa(), kMarcadorDaPrevia);
    EXPECT_TRUE(impressas().isEmpty());
    EXPECT_EQ(mensagens.exibidas.size(), 1);
}

// A receipt loaded, then cancelled: the placeholder, and nothing to print.
TEST_F(BdFrmReimpressao, CancelarMostraOMarcador)
{
    informaPedido(QStringLiteral("40"));
    QTest::mouseClick(janela->BtnCancelar, Qt::LeftButton);
    EXPECT_EQ(previa(), kMarcadorDaPrevia);
    imprime();
    EXPECT_TRUE(impressas().isEmpty());
    // the next receipt shows plain again
    informaPedido(QStringLiteral("40"));
    EXPECT_EQ(previa(), reciboNaPrevia(QStringLiteral("40")));
    EXPECT_EQ(janela->Editor->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

// Without the receipt printer's script the window tells it, and with a
// receipt loaded the printing route tells it once more; nothing prints.
TEST_F(BdFrmReimpressao, SemPrintBatAvisaDuasVezesComRecibo)
{
    impressoras.remove(QStringLiteral("Print.bat"));
    imprime();
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(previa(), kMarcadorDaPrevia);

    informaPedido(QStringLiteral("40"));
    mensagens.exibidas.clear();
    impressoras.escreve(QStringLiteral("Texto.txt"), "anterior");
    imprime();
    ASSERT_EQ(mensagens.exibidas.size(), 2);
    for (const auto& m : mensagens.exibidas) {
        EXPECT_EQ(m.titulo, QStringLiteral("Erro ao imprimir"));
        EXPECT_EQ(m.texto, QStringLiteral("Arquivo Print.bat não foi encontrado!"));
        EXPECT_EQ(m.icone, Mensagem::Icone::Erro);
    }
    EXPECT_EQ(impressoras.conteudo(QStringLiteral("Texto.txt")), QByteArray("anterior"));
    EXPECT_TRUE(impressas().isEmpty());
}

// A failure while reading the receipt is shown, and the window goes on.
TEST_F(BdFrmReimpressao, FalhaDoBancoEhMostrada)
{
    executa(db(), QStringLiteral("DROP TABLE MemoOrcamento"));
    informaPedido(QStringLiteral("40"));
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro"));
    imprime();
    EXPECT_EQ(previa(), kMarcadorDaPrevia);
}

// The menu item opens the window for a user with the view right of tag 413;
// closing it gives the item back.
class BdMenuReimpressao : public RecibosBanco {
protected:
    void SetUp() override
    {
        RecibosBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaPermissoes();
        RegistraPedidos();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [] {};
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        frame.reset();
        RegistroFilhas::remove(QStringLiteral("TFrmReimpressao"));
        LimpaPermissoes();
        RecibosBanco::TearDown();
    }

    std::unique_ptr<TFormPrincipal> frame;
};

TEST_F(BdMenuReimpressao, Tag413AbreAJanela)
{
    QAction* item = frame->acao(QStringLiteral("MiReimpressao"));
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_EQ(mensagens.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_TRUE(frame->areaFilhas()->subWindowList().isEmpty());

    gPermissoes[0][Permissoes::Tag] = QStringLiteral("413");
    gPermissoes[0][Permissoes::Visualizar] = QStringLiteral("X");
    item->trigger();
    ASSERT_EQ(frame->areaFilhas()->subWindowList().size(), 1);
    auto* janela = RegistroFilhas::aberta<TFrmReimpressao>(QStringLiteral("FrmReimpressao"));
    ASSERT_TRUE(janela);
    EXPECT_FALSE(item->isEnabled());

    QTest::mouseClick(janela->BtnSair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(RegistroFilhas::aberta(QStringLiteral("FrmReimpressao")), nullptr);
    EXPECT_TRUE(frame->areaFilhas()->subWindowList().isEmpty());
}

}  // namespace

// A delivery by phone on the example shop, as ATENDENTE in "Pedidos...": the
// customer found by her phone, a pizza of two flavours and a soft drink,
// confirmed with change for 100,00, and the tickets it printed.
#include "ExemploBanco.h"

#include "domain/FrmBuscaBase.h"
#include "orders/FrmPedidos.h"
#include "orders/ItemPedidoBanco.h"
#include "orders/PizzaComposicao.h"
#include "fixtures/Referencias.h"
#include "platform/CodePage1252.h"
#include "platform/Mensagens.h"
#include "shell/RegistroFilhas.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// The attendant's ways of typing into the order window, as the order tests
// type them.
struct Digitacao : ItemPedidoBanco {
    using ClientesPedidoBanco::entraEm;
    using ItemPedidoBanco::produtoNaLinha;
};

class BdExemploDelivery : public ExemploBanco {
protected:
    static constexpr int kPizzaGrande = 3;
    static constexpr int kCalabresa = 10;
    static constexpr int kMussarela = 11;
    static constexpr int kRefrigerante = 20;

    TFrmPedidos* abrePedidos()
    {
        frame->acao(QStringLiteral("MiPedidos"))->trigger();
        return RegistroFilhas::aberta<TFrmPedidos>(QStringLiteral("FrmPedidos"));
    }
    static void escolhe(QComboBox* c, int codigo)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).endsWith(QStringLiteral(" | %1").arg(codigo))) c->setCurrentIndex(i);
    }

    // The order typed as the attendant types it, up to the confirmation.
    void digitaPedido(TFrmPedidos* j)
    {
        // the phone pasted into the field and Enter: the person search
        // opens on it and its first row is taken
        Digitacao::entraEm(j->EdtTelefone);
        j->EdtTelefone->setText(QStringLiteral("32141000"));
        dialogos->quando<TFormBuscaBase>([this](TFormBuscaBase& d) {
            d.show();
            busca = d.windowTitle() + QStringLiteral(": ") + d.EdtConsulta->text();
            QTest::keyClick(d.EdtConsulta, Qt::Key_Return);
        });
        QTest::keyClick(j->EdtTelefone, Qt::Key_Return);
        voltaAoFrame();
        Digitacao::produtoNaLinha(j, kPizzaGrande, "1");
        dialogos->quando<TfrmPizzaComposicao>([this](TfrmPizzaComposicao& p) {
            p.show();
            tamanhos.clear();
            for (int i = 0; i < p.cbxTamanhoPizza->count(); ++i) tamanhos << p.cbxTamanhoPizza->itemText(i);
            escolhe(p.cbxTamanhoPizza, 3);
            for (int sabor : {kCalabresa, kMussarela}) {
                escolhe(p.cbxAcompanhamentos, sabor);
                p.edtQtdFatias->setText(QStringLiteral("4"));
                p.btnAdicionarClick();
            }
            maiorPreco = p.lblMaiorPreco->text();
            proporcional = p.lblPrecoProporcional->text();
            p.btnMaiorPrecoClick();
        });
        j->btnMultiSabor->click();
        voltaAoFrame();
        Digitacao::produtoNaLinha(j, kRefrigerante, "1");
        j->InsereItemPedido();
        Digitacao::entraEm(j->EdtTrocoPara);
        j->EdtTrocoPara->setText(QStringLiteral("100,00"));
        j->CbxFormaPgto->setCurrentIndex(j->CbxFormaPgto->findText(QStringLiteral("DINHEIRO")));
    }

    // The frame active again, as the window manager leaves it once a modal
    // window has closed.
    void voltaAoFrame()
    {
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // The order typed and confirmed as ATENDENTE; the window, or none when
    // the login or the window failed.
    TFrmPedidos* confirmaPedido()
    {
        RespostasMensagem& respostas = *mensagens;
        if (!entra(QStringLiteral("ATENDENTE"), kSenhaAtendente)) return nullptr;
        TFrmPedidos* j = abrePedidos();
        if (!j) return nullptr;
        digitaPedido(j);
        avisos = respostas.exibidas;
        respostas.exibidas.clear();
        // the window is emptied once the order is confirmed
        nome = j->EdtNome->text();
        bairro = j->CbxBairro->currentText();
        taxa = j->EdtVlEntrega->text();
        total = j->EdtTotal->text();
        QTest::mouseClick(j->BtnConfirmar, Qt::LeftButton);
        QCoreApplication::processEvents();
        return j;
    }

    // A print as text, its dates and times masked.
    static QString mascarado(const QByteArray& bytes)
    {
        static const QRegularExpression data(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
        static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d(:\\d\\d)?"));
        QString t = CodePage1252::decodifica(bytes);
        t.replace(data, QStringLiteral("dd/mm/aaaa"));
        t.replace(hora, QStringLiteral("hh:mm"));
        return t;
    }

    QList<Mensagem::Exibida> avisos;  // shown while the order was typed
    QString nome, bairro, taxa, total;  // as the window showed them at the confirmation
    Lista tamanhos;
    QString busca;
    QString maiorPreco, proporcional;
};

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

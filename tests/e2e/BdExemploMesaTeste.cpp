// Table 5 of the example served by two comandas and closed by CAIXA: paid
// in cash with change and the rest by PIX through the payment window.
#include "MesaExemplo.h"

#include "payment/CalendarioUtil.h"
#include "payment/FrmPagamentoCartao.h"
#include "platform/CodePage1252.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

// Settles one table's two comandas, 48,00 and 12,00, through the payment window with two mixes of
// means. Each test launches the comandas, opens the table's panel, lets scripted handlers fill the
// payment dialogs, and then compares the rows written. Both split 60,00 into 38,00 in cash and
// 22,00 by the other means, so the differences in Parcela, Recibo and Caixa come from that second
// means. Either way both comandas end finished and the table is free again.
class BdExemploMesa : public MesaExemplo {};

TEST_F(BdExemploMesa, DuasComandasFechadasEmDinheiroEPix)
{
    const QList<Lista> confirmacoes = lancaComandas();
    ASSERT_EQ(confirmacoes.size(), 2);
    // value(0) gives an empty string for a comanda that showed no message, so the check fails with
    // a trace instead of reading past the list.
    for (const Lista& c : confirmacoes)
        EXPECT_EQ(c.value(0), QStringLiteral("Pedido efetuado com sucesso!")) << c.join(u'/').toStdString();
    EXPECT_EQ(linhas("SELECT O.nrOrcamento, C.nrComanda, O.cdMesa, O.vlValor FROM Orcamento O "
                     "JOIN Comanda C ON C.nrOrcamento = O.nrOrcamento ORDER BY O.nrOrcamento"),
              (Lista{"1|11|5|48", "2|12|5|12"}));
    // the kitchen's ticket of comanda 11
    bool cozinha = false;
    // The order of the prints is not assumed: the loop looks for the kitchen's script, and the
    // flag makes the test fail if none came, since otherwise the checks inside would simply not
    // run.
    for (const auto& i : impressoras->impressoes(3)) {
        if (i.script != u"Print_COZINHA.bat") continue;
        cozinha = true;
        const QString t = CodePage1252::decodifica(i.bytes);
        EXPECT_TRUE(t.contains(QStringLiteral("MESA:    5\r\n"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("COMANDA: 11\r\n"))) << t.toStdString();
    }
    EXPECT_TRUE(cozinha);

    TFrmPedidos* j = painelDaMesa();
    ASSERT_TRUE(j);
    EXPECT_EQ(perguntaFechar, QStringLiteral("Fechar a mesa e se dirigir ao caixa para realizar o pagamento(SIM), ou "
                                             "realizar o pagamento agora(NÃO)?"));
    ASSERT_EQ(marcadas.size(), 1);
    EXPECT_TRUE(marcadas.first().contains(QStringLiteral("11")));
    EXPECT_EQ(j->EdtTot->text(), QStringLiteral("60,00"));

    pagaEmDinheiroEPix(j);
    EXPECT_EQ(troco, QStringLiteral("12,00"));
    // Cash covers 38,00 of 60,00, so Confirm stays disabled until PIX brings the other 22,00.
    EXPECT_FALSE(confirmaComDinheiro);
    EXPECT_TRUE(confirmaComPix);
    ASSERT_FALSE(mensagens->exibidas.isEmpty());
    EXPECT_EQ(mensagens->exibidas.first().texto, QStringLiteral("Baixa efetuada com sucesso!"));

    // Each comanda keeps its own sale document with its own value, while the instalment and the
    // receipt below are single rows for the joint 60,00.
    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus, vlValor FROM Lancto ORDER BY dsLancamento"),
              (Lista{"000001|F|48", "000002|F|12"}));
    EXPECT_EQ(linhas("SELECT vlValor, vlAmortizado FROM Parcela"), Lista{"60|60"});
    EXPECT_EQ(linhas("SELECT vlValor FROM Recibo"), Lista{"60"});
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor FROM Caixa ORDER BY vlValor DESC"),
              (Lista{"Dinheiro|38", "Depóst Bancário|22"}));
    EXPECT_EQ(linhas("SELECT nrComanda, finalizada FROM Comanda ORDER BY nrComanda"), (Lista{"11|1", "12|1"}));
    EXPECT_EQ(linhas("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), Lista{"0"});
}

// The same table paid with cash and a card typed in: VISA in two store
// instalments. The card's company goes on both sale documents; the cash is
// the first comanda's paid first instalment, the card's two instalments are
// receivables less VISA's 3,50 %, due 30 and 60 days on, each on a business
// day; no card document of its own.
TEST_F(BdExemploMesa, DinheiroECartaoParceladoPelaLoja)
{
    ASSERT_EQ(lancaComandas().size(), 2);
    impressoras->impressoes(3);
    TFrmPedidos* j = painelDaMesa();
    ASSERT_TRUE(j);
    ASSERT_EQ(j->EdtTot->text(), QStringLiteral("60,00"));

    QString valorNoCartao, cartaoMostrado, recebido;
    Lista linhaDoCartao;
    bool confirma = false;
    // The handler runs inside the click on BtnAprazo further down. Within it, each child dialog's
    // handler is registered before the button that opens that dialog, or the dialog would open
    // with nothing to answer it. Results are copied to the outer variables because the window's
    // widgets are read while it is still open.
    dialogos->quando<TfrmPagamento>([&](TfrmPagamento& w) {
        dialogos->quando<TfrmPagamentoDinheiro>(pagaDinheiro("38,00", "50,00"));
        w.btnDinheiro->click();
        dialogos->quando<TfrmPagamentoCartao>([&](TfrmPagamentoCartao& d) {
            // Read before anything is typed: the card dialog proposes what the cash left open,
            // 60,00 - 38,00 = 22,00.
            valorNoCartao = d.edtValor->text();
            d.cbxCartao->setCurrentIndex(d.cbxCartao->findText(QStringLiteral("VISA | 202")));
            const int loja = d.cbxTipoPagamento->findText(QStringLiteral("Parc. Loja"));
            d.cbxTipoPagamento->setCurrentIndex(loja);
            // Setting the index from code does not emit activated, which Qt sends only for a
            // user's choice, so it is emitted by hand before the number of instalments is picked.
            Q_EMIT d.cbxTipoPagamento->activated(loja);
            d.cbxNumParcelas->setCurrentIndex(d.cbxNumParcelas->findText(QStringLiteral("2")));
            d.btnPOS->click();
        });
        w.btnCartao->click();
        // A table cell that was never filled has no item, so it is recorded as an empty string.
        for (int c = 0; c < w.sgCartao->columnCount(); ++c)
            linhaDoCartao << (w.sgCartao->item(0, c) ? w.sgCartao->item(0, c)->text() : QString());
        cartaoMostrado = w.lblCartao->text();
        recebido = w.lblRecebido->text();
        confirma = w.btnConfirmar->isEnabled();
        w.btnConfirmar->click();
    });
    j->BtnAprazo->click();
    EXPECT_EQ(valorNoCartao, QStringLiteral("22,00"));
    EXPECT_EQ(linhaDoCartao.mid(0, 5),
              (Lista{"VISA", "Cartão de Crédito Parcelado pelo Estabelecimento", "2", "22,00", ""}))
        << linhaDoCartao.join(u'|').toStdString();
    EXPECT_EQ(cartaoMostrado, QStringLiteral("22,00"));
    // The received total counts the cash handed over, not the cash due: 50,00 + 22,00 = 72,00,
    // which is 12,00 above the 60,00 and gives the change.
    EXPECT_EQ(recebido, QStringLiteral("72,00"));
    EXPECT_TRUE(confirma);
    EXPECT_EQ(j->EdtDinheiro->text(), QStringLiteral("38,00"));
    EXPECT_EQ(j->EdtCartao->text(), QStringLiteral("22,00"));
    EXPECT_EQ(j->EdtTroco->text(), QStringLiteral("12,00"));

    mensagens->exibidas.clear();
    j->btnConfirma->click();
    ASSERT_FALSE(mensagens->exibidas.isEmpty());
    EXPECT_EQ(mensagens->exibidas.first().texto, QStringLiteral("Baixa efetuada com sucesso!"));

    // Moves a date forward, one day at a time, to the first business day; a date that already is
    // one stays as it is.
    const auto diaUtil = [](QDate d) {
        while (!EhDiaUtil(d)) d = d.addDays(1);
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    };
    const QString recibo = valor("SELECT MAX(idRecibo) FROM Recibo").toString();
    EXPECT_EQ(linhas("SELECT dsLancamento, dsStatus, vlValor, cdConvenio, nrParcelas FROM Lancto "
                     "ORDER BY dsLancamento"),
              (Lista{"000001|F|48|202|2", "000002|F|12|202|2"}));
    // The card's 22,00 gives two rows of 11,00. The discount of 3,50 % on 22,00 is 0,77, split as
    // 0,38 and 0,39 so that the odd cent falls on the last row. Numbering runs on from the cash
    // row while the divisor stays at the card's two instalments, hence 2/2 and 3/2.
    EXPECT_EQ(linhas("SELECT dsLancamento, dsDocumento, vlValor, vlAmortizado, vlDesconto, dtVencimento FROM Parcela "
                     "ORDER BY dsDocumento"),
              (Lista{"000001|000001-1/2|38|38|0|" + hoje.toString(QStringLiteral("yyyy-MM-dd")),
                     "000001|000001-2/2|11|0|0.38|" + diaUtil(hoje.addDays(30)),
                     "000001|000001-3/2|11|0|0.39|" + diaUtil(hoje.addDays(60))}));
    // Only the cash gets a receipt, so the card's row in Caixa carries no receipt number.
    EXPECT_EQ(linhas("SELECT vlValor FROM Recibo"), Lista{"38"});
    EXPECT_EQ(linhas("SELECT dsExtenso, vlValor, nrRecibo FROM Caixa ORDER BY vlValor DESC"),
              (Lista{"Dinheiro|38|" + recibo, "Cartão|22|NULL"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'B'"), 0);
    EXPECT_EQ(linhas("SELECT nrComanda, finalizada FROM Comanda ORDER BY nrComanda"), (Lista{"11|1", "12|1"}));
    EXPECT_EQ(linhas("SELECT EmUso FROM Mesa WHERE cdMesa = 5"), Lista{"0"});
}

}  // namespace

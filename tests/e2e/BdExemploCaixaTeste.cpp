// The day's cash of the example after the delivery and the table were
// settled: the cash window's totals as CAIXA sees them, and CAIXA's daily
// closing with its summary and the balance carried to the safe.
#include "MesaExemplo.h"

#include "cash/FrmCaixa.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using Lista = QStringList;

class BdExemploCaixa : public MesaExemplo {
protected:
    // The delivery (65,00 in cash) and table 5 (38,00 in cash, 22,00 by
    // PIX) settled by CAIXA; true when every step got that far.
    bool diaDeVendas()
    {
        if (!confirmaPedido() || mensagens->ultimoTexto() != u"Pedido efetuado com sucesso!") return false;
        impressoras->impressoes(3);
        if (!despachaEBaixa() || mensagens->ultimoTexto() != u"Baixa de Pedido efetuada com sucesso!") return false;
        if (lancaComandas().size() != 2) return false;
        impressoras->impressoes(6);
        TFrmPedidos* j = painelDaMesa();
        if (!j) return false;
        pagaEmDinheiroEPix(j);
        return !mensagens->exibidas.isEmpty() && mensagens->exibidas.first().texto == u"Baixa efetuada com sucesso!";
    }
    TFrmCaixa* abreCaixa()
    {
        frame->acao(QStringLiteral("MiCaixa"))->trigger();
        return RegistroFilhas::aberta<TFrmCaixa>(QStringLiteral("FrmCaixa"));
    }
    static void recebeDinheiro(TFrmCaixa* j, const char* valor)
    {
        j->Edit16->setText(QString::fromLatin1(valor));
        j->Edit16Exit();
    }
};

TEST_F(BdExemploCaixa, TotaisDoDiaEFechamentoDoCaixa)
{
    ASSERT_TRUE(diaDeVendas());
    TFrmCaixa* j = abreCaixa();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->LblListados->text(), QStringLiteral("Listados --> 3"));
    EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("edtCredDinheiro"))->text(), QStringLiteral("103,00"));
    EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("EdtDeposito"))->text(), QStringLiteral("22,00"));
    EXPECT_EQ(j->lblTotalCredito->text(), QStringLiteral("125,00"));
    EXPECT_EQ(j->findChild<QLineEdit*>(QStringLiteral("EdtSaldo"))->text(), QStringLiteral("103,00"));

    // the daily closing of CAIXA (the person ROBERTO CAIXA): the sales are on
    // the fiscal side
    j->PgCtrolMdCadastro->setCurrentWidget(j->TBSheetFechamento);
    j->ComboBox1->setCurrentIndex(j->ComboBox1->findText(QStringLiteral("ROBERTO CAIXA")));
    j->Button1->click();
    EXPECT_EQ(j->Edit8->text(), QStringLiteral("103,00"));
    EXPECT_EQ(j->LblLED->text(), QStringLiteral("103,00"));
    for (QLineEdit* campo : {j->Edit1, j->Edit4, j->Edit5, j->Edit6, j->Edit7, j->Edit9, j->Edit10, j->Edit11,
                             j->Edit12, j->Edit13, j->Edit14})
        EXPECT_EQ(campo->text(), QStringLiteral("0,00")) << campo->objectName().toStdString();
    for (QLabel* saldo : {j->LblLEC, j->LblLRD, j->LblLRC})
        EXPECT_EQ(saldo->text(), QStringLiteral("0,00")) << saldo->objectName().toStdString();
    recebeDinheiro(j, "100,00");
    EXPECT_EQ(j->LblDinheiro->text(), QStringLiteral("FALTA DE"));
    EXPECT_EQ(j->Label63->text(), QStringLiteral("3,00"));
    recebeDinheiro(j, "103,00");
    EXPECT_EQ(j->LblDinheiro->text(), QStringLiteral("Confere"));
    ASSERT_TRUE(j->BtnResumo->isEnabled());
    j->BtnResumo->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Lançamento confirmado com sucesso!"));
    EXPECT_EQ(linhas("SELECT VlDinCaixa, VlChequeCaixa, VlRecbDin, VlRecbCheque FROM ResumoCaixa"),
              Lista{"103|0|103|0"});

    j->ComboBox1->setCurrentIndex(j->ComboBox1->findText(QStringLiteral("<Todos>")));
    j->Button1->click();
    ASSERT_TRUE(j->Button2->isEnabled());
    j->Button2->click();
    EXPECT_EQ(linhas("SELECT dsHistorico, dsFlag, dsTipo, vlValor FROM MovCaixa"),
              Lista{"Saldo Transp.. de Caixa|Dinheiro|C|103"});
}

}  // namespace

// Leaving the order number clears the order window, loading nothing; an
// order whose line was just saved and never confirmed is discarded first
// when the attendant agrees, and kept on screen when not.
#include "FechaMesaBanco.h"

#include <QApplication>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class BdFrmPedidosSaiLancamento : public FechaMesaBanco {
protected:
    int naoConfirmados() { return escalar(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE dsFlag = 'X'")).toInt(); }
    RespostasMensagem respostas;
};

// A loaded table whose lines were not touched: cleared without a question,
// its order left as it was.
TEST_F(BdFrmPedidosSaiLancamento, MesaCarregadaLimpaSemPerguntar)
{
    TFrmPedidos* j = janelaNaMesa5();
    ASSERT_TRUE(j);
    ASSERT_FALSE(celula(j, 0, ColSgDados::Codigo).isEmpty());
    j->EdtLancamentoExit();
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    for (QLineEdit* e : {j->EdtCdMesa, j->EdtNrComanda, j->EdtLancamento}) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(celula(j, 0, ColSgDados::Codigo).isEmpty());
    EXPECT_EQ(naoConfirmados(), 1);
}

// The field left by the attendant in the alteration of a delivery order:
// the window is cleared and the number typed loaded (the table's order 123).
TEST_F(BdFrmPedidosSaiLancamento, SairDoNumeroDigitadoLimpaECarregaONumero)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->RbAlterar->click();
    ASSERT_TRUE(j->EdtLancamento->isEnabled());
    entraEm(j->EdtLancamento);
    j->EdtLancamento->setText(QStringLiteral("000123"));
    j->EdtTelefone->setText(QStringLiteral("11988887777"));
    respostas.exibidas.clear();
    entraEm(j->EdtCodigo);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("000123"));
    EXPECT_TRUE(j->EdtTelefone->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);
}

TEST_F(BdFrmPedidosSaiLancamento, LinhaGravadaPerguntaAntesDeDescartar)
{
    TFrmPedidos* j = janelaNaMesa();
    ASSERT_TRUE(j);
    digitaMesa(j, "7");
    produtoNaLinha(j, 11, "1");
    enterNaQuantidade(j);
    ASSERT_EQ(naoConfirmados(), 2);
    respostas.exibidas.clear();

    respostas.respostas.enqueue(QMessageBox::No);
    j->EdtLancamentoExit();
    EXPECT_EQ(textos(respostas), QStringList{QStringLiteral("Esse pedido será descartado. Deseja continuar?")});
    EXPECT_EQ(j->EdtCdMesa->text(), QStringLiteral("7"));
    EXPECT_EQ(celula(j, 0, ColSgDados::Codigo), QStringLiteral("11"));
    EXPECT_EQ(naoConfirmados(), 2);
    EXPECT_EQ(QApplication::focusWidget(), j->EdtCodigo);

    // the question stands until the order is discarded or confirmed
    j->EdtLancamentoExit();
    EXPECT_EQ(respostas.exibidas.size(), 2);
    EXPECT_TRUE(j->EdtCdMesa->text().isEmpty());
    EXPECT_TRUE(celula(j, 0, ColSgDados::Codigo).isEmpty());
    EXPECT_EQ(naoConfirmados(), 1);  // table 5's order 123 is not this window's
}

}  // namespace

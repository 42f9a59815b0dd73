/*
 * Checks the window that lists a card's installments and, for one value of gFlagEmpresa, lets
 * their due dates be changed. The window takes the payment and a card index, fills the grid from
 * the installments and writes dates back on confirmation. Tests set gFlagEmpresa before building
 * the window, because the cells' editable flags are checked as soon as it is built.
 */
#include "core/ConfiguracaoSnapshot.h"
#include "fixtures/Respostas.h"
#include "payment/FrmAlteraVencCartao.h"
#include "payment/PagamentoComposto.h"

#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A sale with one "Parc. Loja" card of 90,00 in 3, due every 30 days from
// 30/01/2025.
class FrmAlteraVencCartao : public ::testing::Test {
protected:
    // Clears the configuration first, then builds the card. The fields must be filled before
    // gerarParcelas, which computes the installments from them.
    void SetUp() override
    {
        LimpaConfiguracaoSnapshot();
        TCartao c;
        c.nomeCartaoSistema = QStringLiteral("VISA");
        c.TipoPagamentoSistema = QStringLiteral("Parc. Loja");
        c.valor = Moeda::inteiro(90);
        c.prazoCadastro = 30;
        c.numeroParcelas = 3;
        c.gerarParcelas(3, QDate(2025, 1, 30));
        pagamento.cartao.adicionarCartao(c);
    }
    void TearDown() override { LimpaConfiguracaoSnapshot(); }

    QList<QDate> vencimentos() const
    {
        QList<QDate> l;
        for (const TParcelaPgto& p : pagamento.cartao.cartoes()[0].parcelas) l << p.dataVencimento;
        return l;
    }

    TPagamentoComposto pagamento{QSqlDatabase()};
    RespostasMensagem mensagens;
    // 30 days from the base is Saturday 1 March, moved past Carnival to the 5th; 60 and 90 days
    // fall on working days and stay.
    const QList<QDate> geradas{QDate(2025, 3, 5), QDate(2025, 3, 31), QDate(2025, 4, 30)};
};

}  // namespace

TEST_F(FrmAlteraVencCartao, ListaAsParcelasSemAlterarParaOutrasLojas)
{
    gFlagEmpresa = QStringLiteral("PIZZARIA");
    TFrmAlteraVencCartao janela(nullptr, pagamento, 0);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Consulta parcela(s) do cartão crédito."));
    EXPECT_EQ(janela.lbl1->text(), QStringLiteral("Bandeira: "));
    ASSERT_EQ(janela.sgCartao->rowCount(), 3);
    const QStringList datas{"05/03/2025", "31/03/2025", "30/04/2025"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(janela.sgCartao->item(i, 0)->text(), QString::number(i + 1));
        EXPECT_EQ(janela.sgCartao->item(i, 1)->text(), datas[i]);
        EXPECT_FALSE(janela.sgCartao->item(i, 1)->flags() & Qt::ItemIsEditable);
    }
    // The missing editable flag stops the user, not setText, so this puts a changed date in the
    // grid and shows that confirming ignores it.
    janela.sgCartao->item(0, 1)->setText(QStringLiteral("10/03/2025"));
    janela.btnConfirmarClick();
    EXPECT_EQ(janela.result(), int(QDialog::Accepted));
    EXPECT_EQ(vencimentos(), geradas);
}

// The flag is recognised in lower case too. The date column becomes editable, while the
// installment number stays fixed.
TEST_F(FrmAlteraVencCartao, LumbretoAlteraAteADataInvalida)
{
    gFlagEmpresa = QStringLiteral("lumbreto");
    TFrmAlteraVencCartao janela(nullptr, pagamento, 0);
    EXPECT_TRUE(janela.sgCartao->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(janela.sgCartao->item(1, 0)->flags() & Qt::ItemIsEditable);
    janela.sgCartao->item(0, 1)->setText(QStringLiteral("10/03/2025"));
    // 31 February has the right form but is no date, so it must fail on validity and not on
    // layout.
    janela.sgCartao->item(1, 1)->setText(QStringLiteral("31/02/2025"));
    janela.btnConfirmarClick();
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Você digitou uma data inválida para o vencimento do cartão"));
    // Rows are written one by one until the first bad date: row 0 keeps its new date though the
    // confirmation failed, and rows 1 and 2 keep the old ones.
    EXPECT_EQ(vencimentos(), (QList<QDate>{QDate(2025, 3, 10), geradas[1], geradas[2]}));

    // The window can be corrected and confirmed again; row 2, left untouched, writes back the date
    // it had.
    janela.sgCartao->item(1, 1)->setText(QStringLiteral("01/04/2025"));
    janela.btnConfirmarClick();
    EXPECT_EQ(janela.result(), int(QDialog::Accepted));
    EXPECT_EQ(vencimentos(), (QList<QDate>{QDate(2025, 3, 10), QDate(2025, 4, 1), geradas[2]}));
}

// The item fields of the order window between two saved lines, and the row
// a side item opens in the line grid.
#include "ClientesPedidoBanco.h"
#include "orders/CodigosPedido.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A grid row: code (empty on a side item), description, number, situation.
struct LinhaGradeItens {
    const char* codigo;
    const char* descricao;
    // Kept as text because the grid stores text, which also allows a row with no number at all.
    const char* sequencia;
    const char* situacao;
};

// Fills the grid directly, with no order saved, so each test controls exactly which numbers and
// situations the window finds there.
class BdFrmPedidosItemCampos : public ClientesPedidoBanco {
protected:
    // The grid holds these rows and its empty entry row.
    static void preencheGrade(TFrmPedidos* j, const std::vector<LinhaGradeItens>& linhas)
    {
        QTableWidget* g = j->SgDados;
        // One row more than the list: the last gets no items and serves as the entry row.
        g->setRowCount(int(linhas.size()) + 1);
        for (int l = 0; l < int(linhas.size()); ++l) {
            // Latin-1 reading suits the plain ASCII texts used here; accented letters in this
            // source would come out wrong.
            g->setItem(l, ColSgDados::Codigo, new QTableWidgetItem(QString::fromLatin1(linhas[l].codigo)));
            g->setItem(l, ColSgDados::Descricao, new QTableWidgetItem(QString::fromLatin1(linhas[l].descricao)));
            g->setItem(l, ColSgDados::Sequencia, new QTableWidgetItem(QString::fromLatin1(linhas[l].sequencia)));
            g->setItem(l, ColSgDados::Situacao, new QTableWidgetItem(QString::fromLatin1(linhas[l].situacao)));
        }
    }
    static QString descricao(TFrmPedidos* j, int linha)
    {
        // A cell never filled has no item. It is read as empty text, so the entry row can be
        // compared like the others.
        const QTableWidgetItem* i = j->SgDados->item(linha, ColSgDados::Descricao);
        return i ? i->text() : QString();
    }
};

struct CasoLinhaAcompanhamento {
    const char* nome;
    std::vector<LinhaGradeItens> linhas;
    // The item's number as shown in the sequence column, not its row in the grid.
    int indice;
    int esperada;  // the blank row
};

TEST_F(BdFrmPedidosItemCampos, AcompanhamentoAbreLinhaAbaixoDoBlocoDoItem)
{
    // The blank row goes below the item and its side items. Item 1 with BORDA under it fills rows
    // 0 and 1, so the blank is row 2. A cancelled line may share its number with a live one: for
    // item 2, SUCO in row 1 is passed over, PASTEL in row 2 is the match, and the blank is row 3.
    const CasoLinhaAcompanhamento casos[] = {
        {"primeiro de dois itens", {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "2", ""}}, 1, 1},
        {"depois dos acompanhamentos do item",
         {{"10", "PIZZA", "1", ""}, {"", "BORDA", "1", ""}, {"11", "SUCO", "2", ""}}, 1, 2},
        {"último item: a linha de entrada", {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "2", ""}}, 2, 2},
        {"item renumerado após um cancelado",
         {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "2", "C"}, {"12", "PASTEL", "2", ""}}, 2, 3},
        {"acompanhamento de item cancelado",
         {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "2", "C"}, {"", "GELO", "2", ""}, {"12", "PASTEL", "2", ""}}, 2, 4},
        {"linha carregada sem número",
         {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "", ""}, {"12", "PASTEL", "2", ""}}, 2, 1},
    };
    for (const CasoLinhaAcompanhamento& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmPedidos* j = janela();
        ASSERT_TRUE(j);
        preencheGrade(j, c.linhas);
        const int antes = j->SgDados->rowCount();
        // Remembers what stands at the insertion point, to prove that it is pushed down and not
        // overwritten. In the first case SUCO goes from row 1 to row 2 and the grid from three
        // rows to four.
        const QString seguinte = descricao(j, c.esperada);
        j->Inserir_Linha_Grid(c.indice);
        EXPECT_EQ(j->linhaAcompanhamento, c.esperada);
        EXPECT_EQ(j->SgDados->rowCount(), antes + 1);
        EXPECT_TRUE(descricao(j, c.esperada).isEmpty());
        EXPECT_EQ(descricao(j, c.esperada + 1), seguinte);
    }
}

TEST_F(BdFrmPedidosItemCampos, GradeVaziaNaoAbreLinha)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // A value the call would not produce on a one-row grid, so an unwanted write to the field is
    // noticed.
    j->linhaAcompanhamento = 7;
    j->Inserir_Linha_Grid(1);
    EXPECT_EQ(j->linhaAcompanhamento, 7);
    EXPECT_EQ(j->SgDados->rowCount(), 1);
}

// Neither a cancelled row nor one without a number moves the point where
// side items attach.
TEST_F(BdFrmPedidosItemCampos, SelecaoDaLinhaEscolheOItemDosAcompanhamentos)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    preencheGrade(j, {{"10", "PIZZA", "1", ""}, {"11", "SUCO", "3", ""}, {"12", "PASTEL", "2", "C"},
                      {"13", "AGUA", "", ""}});
    // Row 1 carries number 3, so the expected value can only come from the sequence column and not
    // from the row's position.
    j->SgDados->setCurrentCell(1, ColSgDados::Descricao);
    EXPECT_EQ(j->sequenciaItemPai, 3);
    j->SgDados->setCurrentCell(2, ColSgDados::Descricao);
    EXPECT_EQ(j->sequenciaItemPai, 3);
    j->SgDados->setCurrentCell(3, ColSgDados::Descricao);
    EXPECT_EQ(j->sequenciaItemPai, 3);
    // Going back to a live row shows that the selection is still followed after the two rows that
    // were ignored.
    j->SgDados->setCurrentCell(0, ColSgDados::Descricao);
    EXPECT_EQ(j->sequenciaItemPai, 1);
}

TEST_F(BdFrmPedidosItemCampos, EmbalagemDaOCodigoEOsAcompanhamentos)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // findText gives -1 for an unknown name, which would select nothing and fail the check on the
    // code below.
    j->CbxTpEmbalagem->setCurrentIndex(j->CbxTpEmbalagem->findText(QStringLiteral("GRANDE")));
    EXPECT_FALSE(j->EdtCdTpEmbalagem->text().isEmpty());
    EXPECT_EQ(j->EdtQtdAcompanhamentos->text(), QStringLiteral("3"));
    // The remaining count starts at the packaging's full number, here 3, and must go back to zero
    // when the packaging is removed.
    EXPECT_EQ(j->qtdAcompanhamentosRestantes, 3);
    // the empty item: no packaging
    j->CbxTpEmbalagem->setCurrentIndex(j->CbxTpEmbalagem->count() - 1);
    EXPECT_TRUE(j->EdtCdTpEmbalagem->text().isEmpty());
    EXPECT_TRUE(j->EdtQtdAcompanhamentos->text().isEmpty());
    EXPECT_EQ(j->qtdAcompanhamentosRestantes, 0);
}

TEST_F(BdFrmPedidosItemCampos, SaidaDaQuantidadeEDoPreco)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    // The quantity is tested under the rules for a side item, so the type is set before the field
    // is left.
    j->tipoItem = QStringLiteral("acompanhamento");
    j->EdtQtd->setText(QStringLiteral("-2"));
    j->EdtQtdExit();
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("0,00"));
    // Rounded to a whole number, 1,6 becomes 2 and is shown without decimals, unlike the 0,00 put
    // in place of a negative quantity.
    j->EdtQtd->setText(QStringLiteral("1,6"));
    j->EdtQtdExit();
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("2"));

    // Empty and unreadable prices both become zero, and the rest is rounded to two decimals: 3,456
    // gives 3,46.
    const std::pair<const char*, const char*> precos[] = {{"", "0,00"}, {"5", "5,00"}, {"3,456", "3,46"}, {"x", "0,00"}};
    for (const auto& [digitado, mostrado] : precos) {
        j->EdtPreco->setText(QString::fromLatin1(digitado));
        j->EdtPrecoExit();
        EXPECT_EQ(j->EdtPreco->text(), QString::fromLatin1(mostrado)) << digitado;
    }
}

TEST_F(BdFrmPedidosItemCampos, LimpaCamposItemDeixaQuantidadeUm)
{
    TFrmPedidos* j = janela();
    ASSERT_TRUE(j);
    j->EdtCodigo->setText(QStringLiteral("10"));
    j->CbxDescricao->setCurrentIndex(0);
    j->EdtQtd->setText(QStringLiteral("3"));
    j->EdtPreco->setText(QStringLiteral("5,00"));
    j->LblTipoItem->setText(QStringLiteral("PIZZARIA"));
    // Choosing a packaging also fills its code field, so the clearing has something to remove
    // there too.
    j->CbxTpEmbalagem->setCurrentIndex(0);
    j->LimpaCamposItem();
    for (QLineEdit* e : {j->EdtCodigo, j->EdtPreco, j->LblTipoItem, j->EdtCdTpEmbalagem})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // One and not empty, so the next item can be entered without typing a quantity.
    EXPECT_EQ(j->EdtQtd->text(), QStringLiteral("1"));
    EXPECT_TRUE(j->CbxDescricao->currentText().isEmpty());
    EXPECT_TRUE(j->CbxTpEmbalagem->currentText().isEmpty());
}

}  // namespace

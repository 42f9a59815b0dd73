#include "products/GradeLinhasLivres.h"

#include "core/RotinasTela.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The codes of every row, free rows as "".
QStringList colunaZero(const QTableWidget& g)
{
    QStringList l;
    for (int r = 0; r < g.rowCount(); ++r) l << GradeLinhasLivres::celula(&g, r, 0);
    return l;
}

class GradeLinhasLivresTeste : public ::testing::Test {
protected:
    void SetUp() override { GradeLinhasLivres::limpa(&g); }
    QTableWidget g{1, 2};
};

TEST_F(GradeLinhasLivresTeste, CadaLinhaNovaDeixaUmaLivreDepois)
{
    EXPECT_EQ(colunaZero(g), QStringList{QString()});
    EXPECT_TRUE(GradeLinhasLivres::temCodigo(&g, {}));  // an empty code meets the free row
    EXPECT_EQ(GradeLinhasLivres::insere(&g, {"11", "MUSSARELA"}), 0);
    EXPECT_EQ(GradeLinhasLivres::insere(&g, {"12", "MOLHO"}), 1);
    EXPECT_EQ(colunaZero(g), (QStringList{"11", "12", ""}));
    EXPECT_EQ(GradeLinhasLivres::celula(&g, 1, 1), "MOLHO");
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_TRUE(GradeLinhasLivres::temCodigo(&g, "12"));
    EXPECT_FALSE(GradeLinhasLivres::temCodigo(&g, "13"));
}

// Removing the middle of three moves the third up and keeps the row count;
// the next line goes into the first free row, right after the others.
TEST_F(GradeLinhasLivresTeste, RemoverSobeAsSeguintesENovaVaiParaAPrimeiraLivre)
{
    for (const char* c : {"11", "12", "13"}) GradeLinhasLivres::insere(&g, {c, c});
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_TRUE(GradeLinhasLivres::remove(&g, 1));
    EXPECT_EQ(colunaZero(g), (QStringList{"11", "13", "", ""}));
    EXPECT_EQ(GradeLinhasLivres::celula(&g, 1, 1), "13");
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(GradeLinhasLivres::insere(&g, {"14", "14"}), 2);
    EXPECT_EQ(colunaZero(g), (QStringList{"11", "13", "14", "", ""}));
    EXPECT_EQ(GradeLinhasLivres::codigos(&g), (QStringList{"11", "13", "14"}));
    // the last row with a code is emptied in place
    EXPECT_TRUE(GradeLinhasLivres::remove(&g, 2));
    EXPECT_EQ(colunaZero(g), (QStringList{"11", "13", "", "", ""}));
}

TEST_F(GradeLinhasLivresTeste, LinhaLivreOuForaDaGradeNaoSeRemove)
{
    GradeLinhasLivres::insere(&g, {"11", "A"});
    for (int linha : {1, -1, 5}) {
        EXPECT_FALSE(GradeLinhasLivres::remove(&g, linha)) << linha;
        EXPECT_EQ(colunaZero(g), (QStringList{"11", ""}));
    }
}

TEST_F(GradeLinhasLivresTeste, PreencheDeixaUmaLivreMesmoSemLinhas)
{
    GradeLinhasLivres::preenche(&g, {{"5", "CARNES"}, {"7", "QUEIJOS"}});
    EXPECT_EQ(colunaZero(g), (QStringList{"5", "7", ""}));
    GradeLinhasLivres::preenche(&g, {});
    EXPECT_EQ(colunaZero(g), QStringList{QString()});
}

}  // namespace

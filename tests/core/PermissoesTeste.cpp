/*
 * Fills the global permission table by hand and compares the answers of the two permission
 * functions with it. VerificaPermissao takes a tag, a mode letter and a flag for showing the
 * refusal, and answers S or N; ConsultaPermissao must give the same verdict through its bool
 * argument. The table is shared by the process, so the fixture empties it before and after each
 * test.
 */
#include "core/Permissoes.h"
#include "fixtures/Respostas.h"

#include <gtest/gtest.h>

namespace {

class PermissoesTeste : public ::testing::Test {
protected:
    void SetUp() override { LimpaPermissoes(); }
    void TearDown() override { LimpaPermissoes(); }

    static void linha(int i, const QString& tag, const QString& direitos)
    {
        // direitos: six letters for include, alter, delete, view, print,
        // settle; "X" grants, anything else does not
        gPermissoes[i][Permissoes::Tag] = tag;
        // Letter c goes to column c + 1, so the X in "---X--" lands in column 4. A string shorter
        // than six letters leaves the remaining columns empty, since mid() past the end gives an
        // empty string.
        for (int c = 0; c < 6; ++c) gPermissoes[i][c + 1] = direitos.mid(c, 1) == u"X" ? QStringLiteral("X") : QString();
    }
};

}  // namespace

TEST_F(PermissoesTeste, TabelaDeVerificacao)
{
    linha(0, QStringLiteral("11"), QStringLiteral("XXXXXX"));
    linha(1, QStringLiteral("802"), QStringLiteral("---X--"));  // only view

    struct Caso {
        const char* tag;
        const char* modo;
        bool mostra;
        const char* resposta;
        bool negadoMostrado;
    };
    // Mode 0 is granted for 802, which holds just the view right, and refused for 803, which has
    // no row. An unknown or lower case mode is refused like a missing right.
    const Caso casos[] = {
        {"802", "V", true, "S", false},
        {"802", "A", true, "N", true},
        {"802", "0", false, "S", false},
        {"802", "N", true, "N", true},
        {"802", "E", false, "N", false},
        {"802", "I", true, "N", true},
        {"802", "B", true, "N", true},
        {"802", "X", true, "N", true},   // no such mode
        {"802", "v", false, "N", false},  // the letters are upper case
        {"803", "0", true, "N", true},
        // these three never show the message
        {"121", "V", true, "N", false},
        {"626", "A", true, "N", false},
        {"851", "0", true, "N", false},
        {"11", "B", true, "S", false},
    };
    for (const Caso& c : casos) {
        // Created anew in each round, so the number of messages counted below belongs to this case
        // alone.
        RespostasMensagem respostas;
        const QString r = VerificaPermissao(QString::fromLatin1(c.tag), QString::fromLatin1(c.modo), c.mostra);
        SCOPED_TRACE(std::string(c.tag) + " " + c.modo);
        EXPECT_EQ(r, QString::fromLatin1(c.resposta));
        if (c.negadoMostrado) {
            ASSERT_EQ(respostas.exibidas.size(), 1);
            EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Acesso Negado!"));
            EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
        } else {
            EXPECT_TRUE(respostas.exibidas.isEmpty());
        }

        bool tem = r != u"S";  // the opposite, so the call must set it
        ConsultaPermissao(QString::fromLatin1(c.tag), QString::fromLatin1(c.modo), tem);
        EXPECT_EQ(tem, r == u"S");
    }
}

TEST_F(PermissoesTeste, UmaLinhaPosteriorDaMesmaTagConta)
{
    linha(0, QStringLiteral("32"), QStringLiteral("------"));
    // The first row for tag 32 grants nothing, so a search that stopped there would answer N; the
    // alter right is found in row 899.
    linha(899, QStringLiteral("32"), QStringLiteral("-X----"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("32"), QStringLiteral("A"), false), QStringLiteral("S"));
}

TEST_F(PermissoesTeste, MatrizVaziaNegaTudoInclusiveTagVazia)
{
    RespostasMensagem respostas;
    EXPECT_EQ(VerificaPermissao(QStringLiteral("11"), QStringLiteral("0"), false), QStringLiteral("N"));
    // the empty rows hold no tag at all
    EXPECT_EQ(VerificaPermissao(QString(), QStringLiteral("0"), false), QStringLiteral("N"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

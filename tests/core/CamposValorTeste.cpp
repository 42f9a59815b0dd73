#include "core/CamposValor.h"

#include "fixtures/Respostas.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(SaidaValor, CadaRegraEscreveOValorComoSuasJanelasSempreEscreveram)
{
    const struct {
        RegraSaidaValor regra;
        const char* digitado;
        const char* mostrado;  // nullptr: not a number, refused
    } casos[] = {
        {RegraSaidaValor::Cadastro, "", "0,00"},
        {RegraSaidaValor::Cadastro, "5", "5,00"},
        {RegraSaidaValor::Cadastro, "1234,567", "1234,57"},
        {RegraSaidaValor::Cadastro, "-0,005", "-0,01"},
        {RegraSaidaValor::Cadastro, "1,2,3", nullptr},
        {RegraSaidaValor::Cadastro, "abc", nullptr},
        {RegraSaidaValor::Pessoal, "0", "0,00"},
        {RegraSaidaValor::Pessoal, "", "0,00"},
        {RegraSaidaValor::Pessoal, "12,345", "12,35"},
        // eight significant digits: the second decimal goes first
        {RegraSaidaValor::Pessoal, "1234567,891", "1234567,90"},
        {RegraSaidaValor::Pessoal, "12345678,4", "12345678,00"},
        {RegraSaidaValor::Pessoal, "123456789", "1,2345679E+008"},
        {RegraSaidaValor::Pessoal, "x", nullptr},
        {RegraSaidaValor::Grupo, "", "0,00"},
        {RegraSaidaValor::Grupo, "2,5", "2,50"},
        {RegraSaidaValor::Grupo, "2,5*", nullptr},
        {RegraSaidaValor::SubGrupo, "abc", "0,00"},
        {RegraSaidaValor::SubGrupo, "7", "7,00"},
        {RegraSaidaValor::Pagamento, "1,2,3", "0,00"},
        {RegraSaidaValor::Pagamento, "", "0,00"},
        {RegraSaidaValor::Pagamento, "39,999", "40,00"},
        {RegraSaidaValor::Suprimento, "", "0,00"},
        {RegraSaidaValor::Suprimento, "-3", "0,00"},
        {RegraSaidaValor::Suprimento, "-0,004", "0,00"},
        {RegraSaidaValor::Suprimento, "75,5", "75,50"},
        {RegraSaidaValor::Suprimento, "7a", nullptr},
        {RegraSaidaValor::Cofre, "", nullptr},
        {RegraSaidaValor::Cofre, "  ", nullptr},
        {RegraSaidaValor::Cofre, "12,345", "12,35"},
        {RegraSaidaValor::Cofre, "-5", "-5,00"},
        {RegraSaidaValor::Cofre, "x", nullptr},
    };
    for (const auto& c : casos) {
        const auto texto = TextoSaidaValor(c.regra, QString::fromUtf8(c.digitado));
        if (!c.mostrado) {
            EXPECT_FALSE(texto) << int(c.regra) << " \"" << c.digitado << "\" -> "
                                << texto.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(texto) << int(c.regra) << " \"" << c.digitado << "\"";
        EXPECT_EQ(*texto, QString::fromUtf8(c.mostrado)) << int(c.regra) << " \"" << c.digitado << "\"";
    }
}

TEST(SaidaValor, TextoQueNaoENumeroAvisaEFicaNoCampo)
{
    RespostasMensagem respostas;
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    auto* outro = new QLineEdit(&janela);
    InstalaSaidaValor(campo, RegraSaidaValor::Cadastro);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    campo->setFocus();
    campo->setText(QStringLiteral("1,2,3"));
    outro->setFocus();
    // the focus comes back once the exit to the other field has settled
    EXPECT_TRUE(QTest::qWaitFor([&] { return campo->hasFocus(); }, 30000));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Valor inválido!"));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(campo->text(), QStringLiteral("1,2,3"));
    EXPECT_TRUE(campo->hasFocus());

    // a number is rewritten as it is left; a read-only field is left alone
    campo->setText(QStringLiteral("5"));
    outro->setFocus();
    EXPECT_EQ(campo->text(), QStringLiteral("5,00"));
    campo->setReadOnly(true);
    campo->setText(QStringLiteral("abc"));
    campo->setFocus();
    outro->setFocus();
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
    EXPECT_EQ(respostas.exibidas.size(), 1);
}

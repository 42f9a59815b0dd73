/*
 * Drives the supervisor release dialog through subirTelaSenhaParaLibercao, with a script
 * registered in dialogos that acts on the dialog once it opens. The outcome is read from
 * gFlagLiberacao, which holds the kind asked for while nothing is released and 0 after a release.
 * Refusals and errors are read from the captured messages. The cases cover both password formats,
 * refusals, the keyboard, the titles, a failing database and a password changed while the dialog
 * is open.
 */
#include "JanelaPagamento.h"
#include "core/Cifra.h"
#include "core/Senhas.h"
#include "payment/FrmCancelamentoVenda.h"
#include "platform/FiltroMensagens.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cashier CAIXA asks for a release; GERENTE holds 852 with an Argon2id
// password of 12 characters, ANTIGO with the older scramble, BRANCO holds
// 852 with a blank view right.
class BdFrmCancelamentoVenda : public JanelaPagamento {
protected:
    void SetUp() override
    {
        JanelaPagamento::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The hash is made once per user and handed to both inserts, so Senha and Permissao hold
        // the identical string.
        usuario("GERENTE", 2, geraHashSenha(QStringLiteral("Chefe#2026ok")), "X");
        usuario("ANTIGO", 3, CodificaSenha(QStringLiteral("abc123"), QStringLiteral("C")), "X");
        usuario("BRANCO", 4, geraHashSenha(QStringLiteral("branco")), " ");
    }
    // Writes the password to both tables, since each has its own dsSenha column, and gives the
    // right 852 with the view mark passed in: "X" grants it, a blank does not.
    void usuario(const char* nome, int codigo, const QString& senha, const char* visualizar)
    {
        Consulta(db())
            .sql("INSERT INTO Senha (dsNome, cdPessoa, dsSenha) VALUES (:N, :C, :S)")
            .bind(":N", nome)
            .bind(":C", codigo)
            .bind(":S", senha)
            .exec();
        Consulta(db())
            .sql("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) VALUES (:N, :S, 852, :V)")
            .bind(":N", nome)
            .bind(":S", senha)
            .bind(":V", visualizar)
            .exec();
    }
    // The release asked for kind 7, the dialog answered by `acao`.
    void pedeLiberacao(std::function<void(TFrmCancelamentoVenda&)> acao, int tipo = 7)
    {
        // The script has to be registered before the release is asked for, because that call opens
        // the dialog and the tests read the flag as soon as it returns.
        dialogos.quando<TFrmCancelamentoVenda>(std::move(acao));
        subirTelaSenhaParaLibercao(tipo);
    }
    // Fills the fields and calls the handler directly, without key events; the tests about typing
    // send real keys instead.
    static void digita(TFrmCancelamentoVenda& d, const char* usuario, const char* senha)
    {
        d.EdtUsuario->setText(QString::fromUtf8(usuario));
        d.EdtSenha->setText(QString::fromUtf8(senha));
        d.EdtSenhaEnter();
    }
};

}  // namespace

TEST_F(BdFrmCancelamentoVenda, SupervisorLiberaComASenhaDeQualquerForma)
{
    struct Caso {
        const char* usuario;
        const char* senha;
    };
    // The second case shows that the user name matches in any letter case, and the third that the
    // older password format still opens the release.
    for (const Caso& c : {Caso{"GERENTE", "Chefe#2026ok"}, Caso{"gerente", "Chefe#2026ok"}, Caso{"ANTIGO", "abc123"}}) {
        SCOPED_TRACE(c.usuario);
        // Neither Accepted (1) nor Rejected (0), so a script that never ran cannot pass for an
        // answer.
        int resultado = -1;
        pedeLiberacao([&](TFrmCancelamentoVenda& d) {
            digita(d, c.usuario, c.senha);
            resultado = d.result();
        });
        EXPECT_EQ(gFlagLiberacao, 0);
        EXPECT_EQ(resultado, QDialog::Accepted);
    }
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// The 12 characters typed whole into the password field.
TEST_F(BdFrmCancelamentoVenda, SenhaLongaDigitadaInteiraNoCampo)
{
    pedeLiberacao([](TFrmCancelamentoVenda& d) {
        // Key events obey the maximum length, unlike a check made on a ready string: the 12
        // characters fit in the 15 allowed and must all arrive.
        EXPECT_EQ(d.EdtSenha->maxLength(), 15);
        EXPECT_EQ(d.EdtSenha->echoMode(), QLineEdit::Password);
        d.EdtUsuario->setText(QStringLiteral("GERENTE"));
        QTest::keyClicks(d.EdtSenha, "Chefe#2026ok");
        EXPECT_EQ(d.EdtSenha->text(), "Chefe#2026ok");
        QTest::keyClick(d.EdtSenha, Qt::Key_Return);
    });
    EXPECT_EQ(gFlagLiberacao, 0);
}

TEST_F(BdFrmCancelamentoVenda, RecusaPedeOutraSenhaEEscSaiSemLiberar)
{
    struct Caso {
        const char* usuario;
        const char* senha;
    };
    // Three reasons for one refusal: a password wrong only in the case of its last letter, a right
    // password with a blank view right, and a user to whom this fixture gives no right 852.
    for (const Caso& c : {Caso{"GERENTE", "Chefe#2026oK"}, Caso{"BRANCO", "branco"}, Caso{"CAIXA", "qualquer"}}) {
        SCOPED_TRACE(c.usuario);
        // The list lasts for the whole test, so it is emptied for the count of one message per
        // case to hold.
        mensagens.exibidas.clear();
        pedeLiberacao([&](TFrmCancelamentoVenda& d) {
            digita(d, c.usuario, c.senha);
            EXPECT_NE(d.result(), QDialog::Accepted) << "the dialog waits for another try";
            // Focus stays on the password with its text selected, so the next attempt replaces the
            // old text as it is typed.
            EXPECT_EQ(d.focusWidget(), d.EdtSenha);
            EXPECT_EQ(d.EdtSenha->selectedText(), QString::fromUtf8(c.senha));
            d.reject();  // Esc
        });
        ASSERT_EQ(mensagens.exibidas.size(), 1);
        EXPECT_EQ(mensagens.ultimoTexto(), "Acesso Negado!");
        // Leaving without a release keeps the kind asked for, 7, and not 0.
        EXPECT_EQ(gFlagLiberacao, 7);
    }
}

TEST_F(BdFrmCancelamentoVenda, TitulosCabecalhoEUsuarioProposto)
{
    // The position in the list is the kind. Kinds 2 and 4 exist with a blank title, and numbers
    // outside 0 to 10 also give an empty one.
    const char* titulos[] = {
        "Liberação de desconto DENTRO do limite permitido",
        "Liberação para Cancelamento da NFC-e",
        "",
        "Liberação para Cancelamento de item",
        "",
        "Liberação de desconto ACIMA do limite permitido",
        "Liberação para Cancelamento de venda",
        "Liberação para pagamento via transferência bancária",
        "Desconto no item DENTRO do limite permitido",
        "Desconto no item ACIMA do limite permitido",
        "Desconto no item MAIOR que o preço de custo",
    };
    for (int tipo = 0; tipo < 11; ++tipo) EXPECT_EQ(TFrmCancelamentoVenda::tituloDoTipo(tipo), QString::fromUtf8(titulos[tipo]));
    EXPECT_EQ(TFrmCancelamentoVenda::tituloDoTipo(11), "");
    EXPECT_EQ(TFrmCancelamentoVenda::tituloDoTipo(-1), "");

    // Set before the dialog opens, which proposes this user in the name field.
    gUsuarioLogado = QStringLiteral("CAIXA");
    // Two kinds without a title and one with: the heading label, the hint and the disabled help
    // item do not depend on the kind. The script only looks, so the flag keeps each kind.
    for (int tipo : {2, 4, 7}) {
        pedeLiberacao(
            [&](TFrmCancelamentoVenda& d) {
                EXPECT_EQ(d.windowTitle(), TFrmCancelamentoVenda::tituloDoTipo(tipo));
                EXPECT_EQ(d.LblCabecalho->text(), "<<<<   Desconto acima do permitido    >>>>");
                EXPECT_EQ(d.EdtUsuario->text(), "CAIXA");
                EXPECT_EQ(d.Label3->text(), "Pressione \"ESC\" para sair");
                EXPECT_EQ(d.EdtSenha->toolTip(), "Digite a senha e press. ENTER, ou press. ESC para retornar");
                EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                EXPECT_FALSE(d.findChild<QAction*>("F1Ajuda1")->isEnabled());
            },
            tipo);
        EXPECT_EQ(gFlagLiberacao, tipo);
    }
}

// Digits never reach the user field; Enter there moves on to the password
// and checks nothing; Enter in the password checks and stays there.
TEST_F(BdFrmCancelamentoVenda, TeclasDosCampos)
{
    // The filter is installed so that Enter is handled here as the application handles it; the
    // last check of the test confirms that its rule is not left suspended.
    FiltroMensagens::instala();
    pedeLiberacao([this](TFrmCancelamentoVenda& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        // The checks below read the application's focus widget, which is set only while a window
        // is active. A failed assertion leaves the script alone, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.EdtUsuario->setFocus();
        d.EdtUsuario->clear();
        // The digits 1, 2 and 3 are dropped on the way in, and the letters left spell GERENTE.
        QTest::keyClicks(d.EdtUsuario, "GE1REN2TE3");
        EXPECT_EQ(d.EdtUsuario->text(), "GERENTE");
        QTest::keyClick(d.EdtUsuario, Qt::Key_Return);
        // Lets queued events run first, so that a focus change still pending is seen by the next
        // check.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d.EdtSenha);
        EXPECT_TRUE(mensagens.exibidas.isEmpty());

        QTest::keyClicks(d.EdtSenha, "errada");
        QTest::keyClick(d.EdtSenha, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens.ultimoTexto(), "Acesso Negado!");
        EXPECT_EQ(QApplication::focusWidget(), d.EdtSenha);
        EXPECT_TRUE(d.isVisible());

        QTest::keyClick(d.EdtSenha, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(gFlagLiberacao, 7);
    // One message for the whole session: the wrong password was refused once, and neither Enter in
    // the user field nor Esc added another.
    EXPECT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_FALSE(SuspendeEnter::ativo()) << "the Enter rule is back once the dialog is gone";
}

TEST_F(BdFrmCancelamentoVenda, OutrosTiposNaoTemDireitoQueLibere)
{
    // The user and password that release kind 7 are refused for kind 5, so the right 852 does not
    // cover every kind.
    pedeLiberacao([](TFrmCancelamentoVenda& d) { digita(d, "GERENTE", "Chefe#2026ok"); }, 5);
    EXPECT_EQ(gFlagLiberacao, 5);
    EXPECT_EQ(mensagens.ultimoTexto(), "Acesso Negado!");
}

TEST_F(BdFrmCancelamentoVenda, PossuiPermissaoDaPessoa)
{
    // The dialog is built but not opened, since the right can be asked by tag and person code
    // alone. The answer is "S" or "N", and a missing row and an unknown person are both "N".
    TFrmCancelamentoVenda d(nullptr, 7);
    EXPECT_EQ(d.possui_Permissao("852", 2), "S");
    EXPECT_EQ(d.possui_Permissao("852", 4), "N") << "blank view right";
    EXPECT_EQ(d.possui_Permissao("853", 2), "N");
    EXPECT_EQ(d.possui_Permissao("852", 99), "N");
    // The query itself stays silent; the refusal message belongs to the password check.
    EXPECT_TRUE(mensagens.exibidas.isEmpty());
}

// A database that fails during the check is told, and the dialog stays for
// another try.
TEST_F(BdFrmCancelamentoVenda, FalhaDoBancoNaConferenciaEMostrada)
{
    pedeLiberacao([this](TFrmCancelamentoVenda& d) {
        // The database goes away inside the script, after the dialog is open, so the failure falls
        // on the password check and not on the opening.
        semBanco();
        digita(d, "GERENTE", "Chefe#2026ok");
        EXPECT_NE(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(gFlagLiberacao, 7);
    ASSERT_EQ(mensagens.exibidas.size(), 1);
    EXPECT_EQ(mensagens.ultimoTitulo(), "Erro");
}

// A supervisor who changes the password at another workstation while the
// dialog is open releases with the new one only: nothing is kept between tries.
TEST_F(BdFrmCancelamentoVenda, SenhaTrocadaEmOutraEstacaoValeNaHora)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    pedeLiberacao([&](TFrmCancelamentoVenda& d) {
        const QString nova = geraHashSenha(QStringLiteral("NovaSenha#99"));
        // Both tables change in one transaction on the other connection, and the commit comes
        // before the first attempt; until then the dialog's connection would still find the old
        // password.
        Transacao t(outra);
        Consulta(outra).sql("UPDATE Senha SET dsSenha = :S WHERE dsNome = 'GERENTE'").bind(":S", nova).exec();
        Consulta(outra).sql("UPDATE Permissao SET dsSenha = :S WHERE dsNome = 'GERENTE'").bind(":S", nova).exec();
        t.commit();

        digita(d, "GERENTE", "Chefe#2026ok");
        EXPECT_EQ(mensagens.ultimoTexto(), "Acesso Negado!");
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The same dialog, still open after the refusal, accepts the new password, so each attempt
        // reads the database again.
        digita(d, "GERENTE", "NovaSenha#99");
    });
    EXPECT_EQ(gFlagLiberacao, 0);
    EXPECT_EQ(mensagens.exibidas.size(), 1);
}

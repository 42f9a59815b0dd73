// The password change as the login window opens it through its "Alterar
// Senha" link: what the window shows over the login, what the login window
// gets back, the login that follows the change, and the failure count the
// two windows share.
#include "SenhasBanco.h"
#include "admin/FrmAlteraSenha.h"
#include "admin/RegistroAdministracao.h"
#include "shell/FrmPedeSenha.h"
#include "shell/FrmPrincipal.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// ADM (password "adm1", tag 51) logs in through the login window; the
// change window is answered by `naTroca` as it opens.
class BdAlteraSenhaPeloLogin : public BancoSenhas {
protected:
    void SetUp() override
    {
        BancoSenhas::SetUp();
        // A skipped or failed base set-up leaves frame and login empty, which TearDown accepts.
        if (IsSkipped() || HasFatalFailure()) return;
        LimpaEstadoLogin();
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA DO LOGIN'"));
        usuario(QStringLiteral("MARIA"), 5, geraHashSenha(QStringLiteral("m1")));
        // The row carries ADM's password value but MARIA's name. A change that looked for rows by
        // value alone would move it, which the second test checks.
        permissao(QStringLiteral("MARIA"), senhaADM, 77, "V");  // a row of hers under another value
        RegistraAdministracao();
        TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
        // Answers the change window in place of a person: it notes what the window shows, makes it
        // active so that key presses reach it, runs the test's naTroca and returns the window's
        // result to the caller. The notes go into members because the window may be gone when the
        // test looks.
        Dialogos::instalaRespondedor([this](QDialog* d) {
            auto* j = qobject_cast<TFormAlteraSenha*>(d);
            EXPECT_NE(j, nullptr);
            if (!j) return int(QDialog::Rejected);
            ++aberturas;
            paiDaTroca = j->parentWidget();
            for (int i = 0; i < j->CbxFun->count(); ++i) listados << j->CbxFun->itemText(i);
            empresa = j->LblNomeCliente->text();
            j->show();
            QApplication::setActiveWindow(j);
            EXPECT_TRUE(QTest::qWaitForWindowActive(j));
            if (naTroca) naTroca(*j);
            return j->result();
        });
        frame = std::make_unique<TFormPrincipal>();
        // Only records the request to end the program, so a test can check it and go on.
        frame->aoTerminar = [this] { terminou = true; };
        frame->show();
        // The frame starts disabled, so a test can tell a successful login by its being enabled.
        frame->setEnabled(false);
        login = new TFrmPedeSenha(frame.get());
        login->show();
        login->FormActivate();
    }
    void TearDown() override
    {
        // The login window may have been freed during the test; the QPointer is then null and
        // deleting it does nothing. The hooks below are static and would reach the next test if
        // left set, and the responder holds this fixture's address.
        delete login.data();
        frame.reset();
        Dialogos::removeRespondedor();
        TFrmPedeSenha::iniciaSonda = nullptr;
        TFrmPedeSenha::abreAlteraSenha = nullptr;
        LimpaEstadoLogin();
        BancoSenhas::TearDown();
    }

    QComboBox* usuarioLogin() { return login->findChild<QComboBox*>(QStringLiteral("editUsuario")); }
    QLineEdit* senhaLogin() { return login->findChild<QLineEdit*>(QStringLiteral("EditSenha")); }
    void entra(const QString& nome, const QString& senha)
    {
        // Return in the password field submits the login, so each call with a wrong password adds
        // one failure to the count.
        usuarioLogin()->setEditText(nome);
        senhaLogin()->setText(senha);
        QTest::keyClick(senhaLogin(), Qt::Key_Return);
    }
    // The link acts on the press; the login window may be gone afterwards.
    void clicaAlterar()
    {
        auto* link = login->findChild<QLabel*>(QStringLiteral("LblAlterar"));
        ASSERT_NE(link, nullptr);
        QTest::mousePress(link, Qt::LeftButton);
    }
    static void preenche(TFormAlteraSenha& j, const QString& nome, const QString& atual, const QString& nova)
    {
        // The new password fills its confirmation too, so the two always match and a refusal has
        // to come from the name or the current password.
        j.CbxFun->setEditText(nome);
        j.EdtAtual->setText(atual);
        j.EdtNova->setText(nova);
        j.EdtConfirma->setText(nova);
        QTest::mouseClick(j.BtnMdImprimir, Qt::LeftButton);
    }

    std::unique_ptr<TFormPrincipal> frame;
    QPointer<TFrmPedeSenha> login;
    std::function<void(TFormAlteraSenha&)> naTroca;
    int aberturas = 0;
    QWidget* paiDaTroca = nullptr;
    QStringList listados;
    QString empresa;
    bool terminou = false;
};

TEST_F(BdAlteraSenhaPeloLogin, SairOuEscFechaSemMexerNoLogin)
{
    struct Caso {
        const char* nome;
        std::function<void(TFormAlteraSenha&)> sai;
    };
    const Caso casos[] = {
        {"Sair", [](TFormAlteraSenha& j) { j.Sair1->trigger(); }},
        {"Esc", [](TFormAlteraSenha& j) { QTest::keyClick(&j, Qt::Key_Escape); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both ways out run against the same login window. The responder adds to these two, so
        // without clearing them the second round would find two openings and each name twice.
        aberturas = 0;
        listados.clear();
        RespostasMensagem r;
        // The login holds MARIA and xyz while the change window receives ADM and adm1, so a value
        // carried from one to the other would show in the checks below.
        usuarioLogin()->setEditText(QStringLiteral("MARIA"));
        senhaLogin()->setText(QStringLiteral("xyz"));
        bool fechou = false;
        naTroca = [&](TFormAlteraSenha& j) {
            j.CbxFun->setEditText(QStringLiteral("ADM"));
            j.EdtAtual->setText(QStringLiteral("adm1"));
            c.sai(j);
            // Read inside the callback, while the change window certainly still exists.
            fechou = !j.isVisible();
        };
        clicaAlterar();
        EXPECT_EQ(aberturas, 1);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(paiDaTroca, login.data());
        EXPECT_EQ(listados, (QStringList{QStringLiteral("ADM"), QStringLiteral("MARIA")}));
        EXPECT_EQ(empresa, QStringLiteral("PIZZARIA DO LOGIN"));
        EXPECT_TRUE(r.exibidas.isEmpty()) << r.ultimoTexto().toStdString();
        ASSERT_FALSE(login.isNull());
        EXPECT_TRUE(login->isVisible());
        EXPECT_EQ(usuarioLogin()->currentText(), QStringLiteral("MARIA"));
        EXPECT_EQ(senhaLogin()->text(), QStringLiteral("xyz"));
        EXPECT_EQ(senhaDe(QStringLiteral("ADM")), senhaADM);
    }
}

TEST_F(BdAlteraSenhaPeloLogin, TrocaDevolveOLoginEONovoEntraComOsMesmosItens)
{
    RespostasMensagem r;
    usuarioLogin()->setEditText(QStringLiteral("MARIA"));
    naTroca = [](TFormAlteraSenha& j) {
        // The name is typed in small letters, yet the login is expected to receive ADM, so the
        // change must match it without regard to case and hand back the stored form.
        preenche(j, QStringLiteral("adm"), QStringLiteral("adm1"), QStringLiteral("2468"));
    };
    clicaAlterar();
    EXPECT_TRUE(r.exibidas.isEmpty()) << r.ultimoTexto().toStdString();
    ASSERT_FALSE(login.isNull());
    EXPECT_EQ(usuarioLogin()->currentText(), QStringLiteral("ADM"));
    EXPECT_EQ(login->focusWidget(), senhaLogin());
    // Changing the password does not log anybody in: the frame stays disabled until the new
    // password is entered.
    EXPECT_FALSE(frame->isEnabled());

    // the old password no longer enters, the new one does with ADM's items
    entra(QStringLiteral("ADM"), QStringLiteral("adm1"));
    ASSERT_EQ(r.exibidas.size(), 1);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Acesso Negado!"));
    EXPECT_FALSE(frame->isEnabled());
    entra(QStringLiteral("ADM"), QStringLiteral("2468"));
    // Still the single message of the refused old password: the second login adds none.
    EXPECT_EQ(r.exibidas.size(), 1) << r.ultimoTexto().toStdString();
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gUsuarioLogado.texto(), QStringLiteral("ADM"));
    // Five operations answer S and the one below N, so ADM's rights on tag 51 came through the
    // change without gaining any.
    for (const char* op : {"N", "A", "E", "V", "I"})
        EXPECT_EQ(VerificaPermissao(QStringLiteral("51"), QString::fromLatin1(op), false), QStringLiteral("S")) << op;
    EXPECT_EQ(VerificaPermissao(QStringLiteral("51"), QStringLiteral("B"), false), QStringLiteral("N"));
    // MARIA's row under ADM's old value stays where it was
    EXPECT_EQ(linhas(QStringLiteral("MARIA"), senhaADM), (QMap<int, Direitos>{{77, letras("V")}}));
}

TEST_F(BdAlteraSenhaPeloLogin, SenhaAtualErradaAposDuasFalhasEncerraComoOLogin)
{
    RespostasMensagem r;
    // Two wrong passwords in the login window give two messages and no ending. The third, typed in
    // the change window, reaches the limit only if both windows add to the same count; a separate
    // one would stand at 1.
    entra(QStringLiteral("ADM"), QStringLiteral("x1"));
    entra(QStringLiteral("ADM"), QStringLiteral("x2"));
    ASSERT_EQ(r.exibidas.size(), 2);
    EXPECT_FALSE(terminou);
    naTroca = [](TFormAlteraSenha& j) {
        preenche(j, QStringLiteral("ADM"), QStringLiteral("x3"), QStringLiteral("2468"));
    };
    clicaAlterar();
    ASSERT_EQ(r.exibidas.size(), 3);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Você expirou a quantidade de tentativas!"));
    EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_TRUE(terminou);
    // The window may be hidden or already freed at this point, so null is tested before it is
    // used.
    EXPECT_TRUE(login.isNull() || !login->isVisible());
    // The attempt that ended the program must not have stored the new password.
    EXPECT_EQ(senhaDe(QStringLiteral("ADM")), senhaADM);
}

}  // namespace

// The self-service password change of the login window: its refusals, the
// change on both stored forms, the keys, a failing write and the guessing
// limit it shares with the login.
#include "SenhasBanco.h"
#include "admin/FrmAlteraSenha.h"
#include "fixtures/Bipes.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture around the process-wide login state: gTentativasLogin and
// gCodigoUsuario are reset before and after it, because they outlive the fixture object and
// failures counted in one test would bring the next one closer to the limit of three.
class BdFrmAlteraSenha : public BancoSenhas {
protected:
    void SetUp() override
    {
        BancoSenhas::SetUp();
        // GTEST_SKIP and fatal assertions return only from the function they stand in, so a
        // skipped or failed base SetUp still comes back here. Without this check the UPDATE below
        // would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        gTentativasLogin = 0;
        gCodigoUsuario = QString();
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'PIZZARIA DO TESTE'"));
    }
    void TearDown() override
    {
        gTentativasLogin = 0;
        gCodigoUsuario = QString();
        BancoSenhas::TearDown();
    }
    // IVO (code 6) with two items under `armazenada` and one more left
    // under an old stored value.
    void ivo(const QString& armazenada, const QString& login = QStringLiteral("IVO"))
    {
        // The rows under `armazenada` and the one under `antiga` belong to the same login, so a
        // change that selected by name alone would wrongly carry item 40 along. Tests count 3 rows
        // in total to catch both lost and duplicated ones.
        usuario(login, 6, armazenada);
        permissao(login, armazenada, 11, "VNA");
        permissao(login, armazenada, 32, "VAI");
        permissao(login, antiga, 40, "V");
    }
    std::unique_ptr<TFormAlteraSenha> abreTroca()
    {
        auto j = std::make_unique<TFormAlteraSenha>();
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would free it
        // a second time, and result() and loginAlterado() could not be read after an accepted
        // change.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        // QApplication::focusWidget() is null while the application has no active window, so the
        // focus checks depend on this activation. EXPECT is used because ASSERT cannot return from
        // a function that has a return value.
        QApplication::setActiveWindow(j.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }
    static void preenche(TFormAlteraSenha& j, const QString& login, const QString& atual, const QString& nova,
                         const QString& confirma)
    {
        // setEditText and setText put the text in directly and send no key events, so the key
        // handling of the fields is bypassed. Tests about that handling type with QTest::keyClicks
        // instead.
        j.CbxFun->setEditText(login);
        j.EdtAtual->setText(atual);
        j.EdtNova->setText(nova);
        j.EdtConfirma->setText(confirma);
    }
    int eventos() { return conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")); }

    // Kept as a member so that the row ivo() writes and the lookup a test makes later use the very
    // same string. The lookup goes by stored value, and hashing "1" again need not give equal
    // text.
    const QString antiga = geraHashSenha(QStringLiteral("1"));
};

TEST_F(BdFrmAlteraSenha, ListaOsLoginsEONomeDaLoja)
{
    ivo(geraHashSenha(QStringLiteral("45")));
    // Stored in lower case on purpose: the list is expected to show it as ZECA. ADM is expected as
    // well although this test does not insert it.
    usuario(QStringLiteral("zeca"), 5, geraHashSenha(QStringLiteral("7")));
    auto j = abreTroca();
    QStringList logins;
    for (int i = 0; i < j->CbxFun->count(); ++i) logins << j->CbxFun->itemText(i);
    EXPECT_EQ(logins, (QStringList{QStringLiteral("ADM"), QStringLiteral("IVO"), QStringLiteral("ZECA")}));
    EXPECT_EQ(j->LblNomeCliente->text(), QStringLiteral("PIZZARIA DO TESTE"));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Alterar Senha"));
    EXPECT_TRUE(j->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(j->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("Label6"))->text(), QStringLiteral("Troca de Senha"));
    EXPECT_EQ(j->findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("Pressione ESC para Sair."));
}

TEST_F(BdFrmAlteraSenha, ForcaDaNovaSenhaAcendeUmIndicador)
{
    struct Caso {
        QString digitada, legenda;
        int aceso;  // 0 none, else 2, 3 or 4 (Image2..Image4)
    };
    // Four and five digits sit on either side of the step from "Fraca" to "Média". The empty text
    // must leave the legend blank and the three images unlit.
    const Caso casos[] = {
        {QString(), QString(), 0},
        {QStringLiteral("1234"), QStringLiteral("Fraca"), 2},
        {QStringLiteral("12345"), QStringLiteral("Média"), 3},
    };
    auto j = abreTroca();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        j->EdtNova->clear();
        // Typing, rather than setText, takes the path a user takes. For the empty case keyClicks
        // sends nothing, so what is checked there is the state left by clear().
        QTest::keyClicks(j->EdtNova, c.digitada);
        EXPECT_EQ(j->LblForca->text(), c.legenda);
        // The legend is computed but its label stays hidden; what the user sees is the image. An
        // image counts as lit when its style sheet lacks "transparent". For "12345" aceso is 3, so
        // i = 1 (Image3) must be lit and the other two not; 0 matches no index.
        EXPECT_TRUE(j->LblForca->isHidden());
        const QLabel* imagens[] = {j->Image2, j->Image3, j->Image4};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!imagens[i]->styleSheet().contains(QStringLiteral("transparent")), c.aceso == i + 2) << i + 2;
    }
}

TEST_F(BdFrmAlteraSenha, RecusasNaoGravamNadaEDeixamAJanelaAberta)
{
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    // The password of this user is right but he has no permission rows, and he must get the same
    // "Acesso Negado!" as a wrong password.
    usuario(QStringLiteral("SEMITEM"), 5, geraHashSenha(QStringLiteral("45")));
    struct Caso {
        const char* nome;
        QString login, atual, nova, confirma;
        QString texto, titulo;
        const char* foco;
        QString codigo;
    };
    // The first three cases fail at the lookup and leave gCodigoUsuario empty; the last three pass
    // it, so the code "6" is already set when the new password is refused. The two empty-field
    // cases also differ from their counterpart, which pins the order: an empty field is reported
    // before a mismatch.
    const Caso casos[] = {
        {"login desconhecido", QStringLiteral("NINGUEM"), QStringLiteral("45"), QStringLiteral("9"),
         QStringLiteral("9"), QStringLiteral("Acesso Negado!"), QStringLiteral("Informação"), nullptr, QString()},
        {"senha atual errada", QStringLiteral("IVO"), QStringLiteral("46"), QStringLiteral("9"), QStringLiteral("9"),
         QStringLiteral("Acesso Negado!"), QStringLiteral("Informação"), nullptr, QString()},
        {"sem permissões", QStringLiteral("SEMITEM"), QStringLiteral("45"), QStringLiteral("9"), QStringLiteral("9"),
         QStringLiteral("Acesso Negado!"), QStringLiteral("Informação"), nullptr, QString()},
        {"nova vazia", QStringLiteral("IVO"), QStringLiteral("45"), QString(), QStringLiteral("9"),
         QStringLiteral("Digite a nova senha!"), QStringLiteral("Atenção"), "EdtNova", QStringLiteral("6")},
        {"confirmação vazia", QStringLiteral("IVO"), QStringLiteral("45"), QStringLiteral("9"), QString(),
         QStringLiteral("Digite novamente a nova senha!"), QStringLiteral("Atenção"), "EdtConfirma",
         QStringLiteral("6")},
        {"diferentes", QStringLiteral("IVO"), QStringLiteral("45"), QStringLiteral("9"), QStringLiteral("8"),
         QStringLiteral("A nova senha difere da confirmação da senha ou não é uma senha válida!"),
         QStringLiteral("Atenção"), "EdtNova", QStringLiteral("6")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A wrong current password raises the counter, and at 3 the window closes. Starting from
        // zero in each case keeps the visibility check below independent of the cases that ran
        // before.
        gTentativasLogin = 0;
        gCodigoUsuario = QString();
        RespostasMensagem r;
        auto j = abreTroca();
        preenche(*j, c.login, c.atual, c.nova, c.confirma);
        BancoSenhas::clica(j->BtnMdImprimir);
        ASSERT_EQ(r.exibidas.size(), 1);
        EXPECT_EQ(r.ultimoTexto(), c.texto);
        EXPECT_EQ(r.ultimoTitulo(), c.titulo);
        EXPECT_TRUE(j->isVisible());
        EXPECT_TRUE(j->loginAlterado().isEmpty());
        // A null foco means that the case makes no demand on the focus. Otherwise the cursor must
        // land in the field the user has to correct.
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(gCodigoUsuario.texto(), c.codigo);
        EXPECT_EQ(senhaDe(QStringLiteral("IVO")), s);
        // Two rows under the current password and one under the old value: a refusal must neither
        // move nor delete them.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 3);
        EXPECT_EQ(eventos(), 0);
        EXPECT_EQ(j->EdtAtual->text(), c.atual);
    }
}

TEST_F(BdFrmAlteraSenha, TrocaMoveAsLinhasDaSenhaAntigaEGravaOEvento)
{
    struct Caso {
        const char* nome;
        QString armazenada;
    };
    // The same password "45" in both stored forms. Whichever one the user starts from, the new
    // value must be an Argon2id hash, so a change also converts an old scrambled entry.
    const Caso casos[] = {
        {"Argon2id", geraHashSenha(QStringLiteral("45"))},
        {"embaralhada antiga", CodificaSenha(QStringLiteral("45"), QStringLiteral("C"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases share one database. Leftover rows would upset the count of 3, and an event
        // from the first case would break the check that there is exactly one.
        sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = 'IVO'"));
        sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = 'IVO'"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        ivo(c.armazenada);
        RespostasMensagem r;
        auto j = abreTroca();
        preenche(*j, QStringLiteral("IVO"), QStringLiteral("45"), QStringLiteral("2468"), QStringLiteral("2468"));
        BancoSenhas::clica(j->BtnMdImprimir);
        // A successful change shows no message; it is reported through the Accepted result and
        // loginAlterado().
        EXPECT_TRUE(r.exibidas.isEmpty()) << r.ultimoTexto().toStdString();
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_EQ(j->loginAlterado(), QStringLiteral("IVO"));

        const QString nova = senhaDe(QStringLiteral("IVO"));
        EXPECT_TRUE(nova.startsWith(QStringLiteral("$argon2id$"))) << nova.toStdString();
        EXPECT_TRUE(verificaSenha(QStringLiteral("2468"), nova));
        EXPECT_FALSE(verificaSenha(QStringLiteral("45"), nova));
        // Items 11 and 32 must now be found under the new hash with their rights unchanged, while
        // item 40 stays under the old value. Together with the total of 3 this proves that the
        // rows were moved and not copied: 2 + 1, with nothing left under the previous password.
        EXPECT_EQ(linhas(QStringLiteral("IVO"), nova),
                  (QMap<int, Direitos>{{11, letras("VNA")}, {32, letras("VAI")}}));
        EXPECT_EQ(linhas(QStringLiteral("IVO"), antiga), (QMap<int, Direitos>{{40, letras("V")}}));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 3);

        Consulta q(db());
        q.sql(QStringLiteral("SELECT dsEvento, dsLancamento, cdUsuario, cdOpcao, vlValor FROM LogEventos")).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.texto(QStringLiteral("dsEvento")), QStringLiteral("Ateração de Senha no Login"));
        // The text columns are trimmed before comparing so that blank padding from the database
        // does not matter.
        EXPECT_EQ(q.texto(QStringLiteral("dsLancamento")).trimmed(), QStringLiteral("6"));
        EXPECT_EQ(q.inteiro(QStringLiteral("cdUsuario")), 6);
        EXPECT_EQ(q.texto(QStringLiteral("cdOpcao")).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(q.real(QStringLiteral("vlValor")), 0.0);
        EXPECT_FALSE(q.next());
    }
}

TEST_F(BdFrmAlteraSenha, TeclasDosCamposEOLoginEmMinusculas)
{
    // This password is exactly 15 characters long. The test later types 18, and the match with the
    // stored hash depends on the last three being cut off.
    const QString s = geraHashSenha(QStringLiteral("Adm12345Senha15"));
    ivo(s, QStringLiteral("ivo"));
    ContaBipes b;
    RespostasMensagem r;
    auto j = abreTroca();
    // The new password fields drop the letter of "1a2" and beep once for it, so two fields give
    // two beeps. The current password field does take letters, since older passwords may contain
    // them. Both fields keep "12", which is what gets saved below.
    for (QLineEdit* e : {j->EdtNova, j->EdtConfirma}) {
        QTest::keyClicks(e, QStringLiteral("1a2"));
        EXPECT_EQ(e->text(), QStringLiteral("12"));
    }
    EXPECT_EQ(b.bipes, 2);
    QTest::keyClicks(j->EdtAtual, QStringLiteral("Adm12345Senha15xyz"));
    EXPECT_EQ(j->EdtAtual->text(), QStringLiteral("Adm12345Senha15"));
    // The typed login turns to upper case while the stored one is "ivo", so the change must find
    // the user regardless of case. The new hash is read back by the stored name, whereas
    // loginAlterado() gives the upper-case form.
    j->CbxFun->lineEdit()->clear();
    QTest::keyClicks(j->CbxFun->lineEdit(), QStringLiteral("ivo"));
    EXPECT_EQ(j->CbxFun->currentText(), QStringLiteral("IVO"));
    BancoSenhas::clica(j->BtnMdImprimir);
    EXPECT_TRUE(r.exibidas.isEmpty()) << r.ultimoTexto().toStdString();
    EXPECT_TRUE(verificaSenha(QStringLiteral("12"), senhaDe(QStringLiteral("ivo"))));
    EXPECT_EQ(j->loginAlterado(), QStringLiteral("IVO"));
}

TEST_F(BdFrmAlteraSenha, FalhaAoMoverAsPermissoesDesfazTudoEMantemODigitado)
{
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    // The refusal hits updates of Permissao alone. Whatever the change had written to Senha by
    // then must be rolled back too, hence the checks for the old hash, the two rows still under it
    // and no event.
    recusaEscrita(QStringLiteral("recusa_troca"), QStringLiteral("BEFORE"), QStringLiteral("UPDATE"),
                  QStringLiteral("Permissao"), QString(), QStringLiteral("disco cheio"));
    RespostasMensagem r;
    auto j = abreTroca();
    preenche(*j, QStringLiteral("IVO"), QStringLiteral("45"), QStringLiteral("77"), QStringLiteral("77"));
    BancoSenhas::clica(j->BtnMdImprimir);
    EXPECT_TRUE(r.ultimoTexto().contains(QStringLiteral("disco cheio"))) << r.ultimoTexto().toStdString();
    EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Erro"));
    EXPECT_EQ(senhaDe(QStringLiteral("IVO")), s);
    EXPECT_EQ(linhas(QStringLiteral("IVO"), s), (QMap<int, Direitos>{{11, letras("VNA")}, {32, letras("VAI")}}));
    EXPECT_EQ(eventos(), 0);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->loginAlterado().isEmpty());
    // The typed values stay in place so that the user can try again once the cause of the failure
    // is gone.
    EXPECT_EQ(j->EdtNova->text(), QStringLiteral("77"));
    EXPECT_EQ(j->EdtConfirma->text(), QStringLiteral("77"));
}

TEST_F(BdFrmAlteraSenha, OutraEstacaoQueTrocouASenhaAntesFazATrocaFalhar)
{
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    RespostasMensagem r;
    auto j = abreTroca();
    preenche(*j, QStringLiteral("IVO"), QStringLiteral("45"), QStringLiteral("77"), QStringLiteral("77"));
    // the other workstation changes it between the lookup and the write
    QSqlDatabase outra = outraConexao(QStringLiteral("estacao2"));
    const QString deOutra = geraHashSenha(QStringLiteral("99"));
    // The flag makes the other station act once. It is set before the nested Consulta runs, so
    // queries executed from then on leave the observer at its first test.
    bool trocou = false;
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        if (trocou || !e.sql.startsWith(QStringLiteral("SELECT S.dsNome"))) return;
        trocou = true;
        Consulta(outra).sql(QStringLiteral("UPDATE Senha SET dsSenha = :S WHERE dsNome = 'IVO'"))
            .bind(QStringLiteral(":S"), deOutra)
            .exec();
    });
    BancoSenhas::clica(j->BtnMdImprimir);
    // The observer holds references to local variables, so it must be removed before the test can
    // return. That is why this comes ahead of the ASSERT lines, which leave the function on
    // failure.
    Consulta::defineObservador({});
    // If the lookup no longer began with the text the observer waits for, the password would never
    // change in between and the test would be checking an ordinary change.
    ASSERT_TRUE(trocou);
    ASSERT_EQ(r.exibidas.size(), 1);
    // This text differs from the "Acesso Negado!" of a failed lookup: the lookup had passed, and
    // it was the write that found another stored value. The other station's password must survive,
    // and the permission rows stay under `s` because that station altered Senha alone.
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("A senha atual está incorreta!"));
    EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget(), j->EdtAtual);
    EXPECT_EQ(senhaDe(QStringLiteral("IVO")), deOutra);
    EXPECT_EQ(linhas(QStringLiteral("IVO"), s), (QMap<int, Direitos>{{11, letras("VNA")}, {32, letras("VAI")}}));
    EXPECT_EQ(eventos(), 0);
    EXPECT_TRUE(j->isVisible());
}

TEST_F(BdFrmAlteraSenha, SenhaAtualErradaContaComoFalhaDoLogin)
{
    ivo(geraHashSenha(QStringLiteral("45")));
    // Two failures are already counted, as if made in the login window. One wrong password here
    // makes the third, which closes the window as Rejected; starting from zero, the same mistake
    // leaves it open.
    gTentativasLogin = 2;
    RespostasMensagem r;
    auto j = abreTroca();
    preenche(*j, QStringLiteral("IVO"), QStringLiteral("44"), QStringLiteral("77"), QStringLiteral("77"));
    BancoSenhas::clica(j->BtnMdImprimir);
    EXPECT_EQ(gTentativasLogin, 3);
    EXPECT_EQ(j->result(), QDialog::Rejected);
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(j->loginAlterado().isEmpty());
}

}  // namespace

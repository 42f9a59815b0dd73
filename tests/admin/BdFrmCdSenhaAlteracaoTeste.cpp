// An existing user altered or deleted in the users window: the password
// change and its refusals, the rows moved to the new password, the guards of
// "ADM" and of one's own login.
#include "SenhasBanco.h"

#include <gtest/gtest.h>

namespace {

// The tests act through the window's own buttons and then read the tables. Permission rows are
// tied to a user by login and stored password together, so a new password has to take them along
// or the user loses his rights.
class BdFrmCdSenhaAlteracao : public BancoSenhas {
protected:
    // IVO with two items and a skin, his password stored as `armazenada`.
    void ivo(const QString& armazenada)
    {
        usuario(QStringLiteral("IVO"), 6, armazenada, QStringLiteral("Azul"));
        permissao(QStringLiteral("IVO"), armazenada, 11, "VNA");
        permissao(QStringLiteral("IVO"), armazenada, 32, "VAI");
    }
    // Alters IVO with the three change fields typed, then Save.
    void altera(TFrmCdSenha& j, const QString& atual, const QString& nova, const QString& confirma)
    {
        // The user must be on display before Alterar is clicked, and Alterar must come before the
        // box: while browsing, the boxes are disabled and a click on them does nothing.
        mostra(j, QStringLiteral("IVO"));
        clica(j.BtnMdAlterar);
        j.EdtAtual->setText(atual);
        j.EdtNova->setText(nova);
        j.EdtConfirma->setText(confirma);
        // ivo() does not grant item 12, so this tick is the grid change that tells a saved grid
        // from an untouched one, even when the password part is refused.
        clica(j.caixa(12, Direito::Visualizar));
        clica(j.BtnMdSalvar);
    }
    QMap<int, Direitos> esperadas() const
    {
        // The two items of ivo() plus the one ticked in altera(): 11 and 32 keep their rights and
        // 12 gains V.
        return {{11, letras("VNA")}, {12, letras("V")}, {32, letras("VAI")}};
    }
};

TEST_F(BdFrmCdSenhaAlteracao, SenhaRecusadaNaoMudaMasAGradeEGravada)
{
    struct Caso {
        const char* nome;
        QString atual, nova, confirma, aviso;
    };
    // Each case breaks one condition and satisfies the other, so the warning shown can be traced
    // to a single cause.
    const Caso casos[] = {
        {"senha atual errada", QStringLiteral("99"), QStringLiteral("123"), QStringLiteral("123"),
         QStringLiteral("A senha atual difere da senha digitada!")},
        {"confirmação diferente", QStringLiteral("45"), QStringLiteral("123"), QStringLiteral("124"),
         QStringLiteral("A nova senha difere da confirmação da senha, ou não é uma senha válida!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = 'IVO'"));
        sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = 'IVO'"));
        const QString s = geraHashSenha(QStringLiteral("45"));
        ivo(s);
        RespostasMensagem r;
        auto j = abre();
        altera(*j, c.atual, c.nova, c.confirma);
        // Two messages are expected in order, the password warning and then the confirmation of
        // the save. The size is asserted first because the next line indexes the last but one,
        // which would be out of range with fewer.
        ASSERT_GE(r.exibidas.size(), 2);
        EXPECT_EQ(r.exibidas[r.exibidas.size() - 2].texto, c.aviso);
        EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Alteração Ok!"));
        EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Confirmação"));
        // The stored hash must be the very same string, not a new hash of "45", because the rows
        // are looked up under it. The saved grid, with item 12 included, therefore sits under the
        // old password.
        EXPECT_EQ(senhaDe(QStringLiteral("IVO")), s);
        EXPECT_EQ(linhas(QStringLiteral("IVO"), s), esperadas());
        EXPECT_TRUE(j->Status.contem(Tstatus::Padrao));
    }
}

TEST_F(BdFrmCdSenhaAlteracao, NovaSenhaMoveAsLinhasEMantemOSkin)
{
    struct Caso {
        const char* nome;
        QString armazenada;
        QString operador;
        QString atual;
    };
    // The cases cover both stored forms and a current password made of letters, the last one with
    // an operator other than ADM.
    const Caso casos[] = {
        {"Argon2id", geraHashSenha(QStringLiteral("45")), QStringLiteral("ADM"), QStringLiteral("45")},
        {"embaralhada antiga", CodificaSenha(QStringLiteral("45"), QStringLiteral("C")), QStringLiteral("ADM"),
         QStringLiteral("45")},
        {"letras na senha atual", geraHashSenha(QStringLiteral("Abc")), QStringLiteral("ZECA"), QStringLiteral("Abc")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = 'IVO'"));
        sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = 'IVO'"));
        // The event is read further down with a query that takes whatever row comes first, so
        // events of earlier cases have to go.
        sql(QStringLiteral("DELETE FROM LogEventos"));
        ivo(c.armazenada);
        gUsuarioLogado = c.operador;
        RespostasMensagem r;
        auto j = abre();
        altera(*j, c.atual, QStringLiteral("9,87"), QStringLiteral("9,87"));
        // A single message means that no password warning came before the confirmation. The comma
        // in "9,87" is part of the password and must verify as typed.
        ASSERT_EQ(r.exibidas.size(), 1) << r.ultimoTexto().toStdString();
        EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Alteração Ok!"));
        const QString nova = senhaDe(QStringLiteral("IVO"));
        EXPECT_TRUE(ehHashSenha(nova));
        EXPECT_TRUE(verificaSenha(QStringLiteral("9,87"), nova));
        EXPECT_FALSE(verificaSenha(c.atual, nova));
        EXPECT_EQ(linhas(QStringLiteral("IVO"), nova), esperadas());
        // Two moved rows and the newly ticked item 12 make 3; a higher count would mean rows left
        // behind under the previous password.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 3);
        // The skin and the person code are not part of the change, so writing the new password
        // must leave both columns as they were.
        EXPECT_EQ(escalar(QStringLiteral("SELECT dsskin FROM Senha WHERE dsNome = 'IVO'")).toString(),
                  QStringLiteral("Azul"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT cdPessoa FROM Senha WHERE dsNome = 'IVO'")).toInt(), 6);
        EXPECT_EQ(escalar(QStringLiteral("SELECT dsEvento FROM LogEventos")).toString(),
                  QStringLiteral("Alteração permissao de senha de: IVO"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT dsLancamento FROM LogEventos")).toString(), QStringLiteral("6"));
        EXPECT_TRUE(j->EdtAtual->text().isEmpty());
    }
}

TEST_F(BdFrmCdSenhaAlteracao, SoADMAlteraADM)
{
    gUsuarioLogado = QStringLiteral("ZECA");
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("ADM"));
    clica(j->BtnMdAlterar);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("A senha de ADM não pode ser alterada!"));
    EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Atenção"));
    // The refusal comes before the window enters the edit state: it is still in Padrao and the
    // mass button is disabled.
    EXPECT_TRUE(j->Status.contem(Tstatus::Padrao));
    EXPECT_FALSE(j->BtnTotal->isEnabled());
    // the change fields stay shut for the next user he alters
    mostra(*j, QStringLiteral("IVO"));
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->Status.contem(Tstatus::Alterar));
    for (QLineEdit* e : {j->EdtAtual, j->EdtNova, j->EdtConfirma}) EXPECT_FALSE(e->isEnabled());
    // The edit has to be left before another user is shown and altered in the same window.
    clica(j->BtnMdCancelar);

    // The operator changes while the window is open, and the result changes with it, so the guard
    // does not rely on a value taken when the window was created.
    gUsuarioLogado = QStringLiteral("ADM");
    mostra(*j, QStringLiteral("ADM"));
    clica(j->BtnMdAlterar);
    EXPECT_TRUE(j->Status.contem(Tstatus::Alterar));
    for (QLineEdit* e : {j->EdtAtual, j->EdtNova, j->EdtConfirma}) EXPECT_TRUE(e->isEnabled());
    // Even ADM cannot rename the user or pick another person during an alteration; both are fixed
    // once the user exists.
    EXPECT_TRUE(j->EditUsuario->isReadOnly());
    EXPECT_FALSE(j->CbxFun->isEnabled());
}

TEST_F(BdFrmCdSenhaAlteracao, ExclusaoDeUsuario)
{
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    gUsuarioLogado = QStringLiteral("IVO");
    RespostasMensagem r;
    auto j = abre();
    // With IVO logged in, the two names stand for two separate guards: ADM is protected by name,
    // IVO because he is the current operator. IVO can be deleted further down, after ADM takes
    // over.
    for (const char* protegido : {"ADM", "IVO"}) {
        mostra(*j, QString::fromLatin1(protegido));
        clica(j->BtnMdExcluir);
        EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Este usuário não pode ser excluido!")) << protegido;
    }
    gUsuarioLogado = QStringLiteral("ADM");

    mostra(*j, QStringLiteral("IVO"));
    // The queued reply answers the confirmation with Cancel, and both rows and the empty log must
    // be untouched. The second click queues nothing and goes through, so it relies on the default
    // reply being an acceptance.
    r.respostas.enqueue(QMessageBox::Cancel);
    clica(j->BtnMdExcluir);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Confirma a exclusão?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);

    clica(j->BtnMdExcluir);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Senha excluída com sucesso!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'IVO'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT dsEvento FROM LogEventos")).toString(),
              QStringLiteral("Exclusão de senha do usuário: IVO"));
    // The deleted user cannot stay on display, so the window moves on to ADM.
    EXPECT_EQ(j->EditUsuario->text(), QStringLiteral("ADM"));
}

TEST_F(BdFrmCdSenhaAlteracao, ExclusaoDeUmUsuarioJaExcluidoEmOutraEstacao)
{
    const QString s = geraHashSenha(QStringLiteral("45"));
    ivo(s);
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("IVO"));
    QSqlDatabase outra = outraConexao(QStringLiteral("estacao2"));
    // The other station removes just the Senha row, after this window has loaded the user. The two
    // Permissao rows remain, which lets the test see that the refused deletion did not touch them
    // and logged nothing.
    Consulta(outra).sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = 'IVO'")).exec();
    clica(j->BtnMdExcluir);
    EXPECT_EQ(r.ultimoTexto(), QStringLiteral("Você não pode excluir esta senha!"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'IVO'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
}

}  // namespace

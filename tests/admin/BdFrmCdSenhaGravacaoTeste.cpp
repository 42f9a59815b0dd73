// A new user saved from the users window: what it writes, the refusals that
// write nothing, a failure that rolls everything back and keeps the typing,
// and the login that then lets the new user in.
#include "SenhasBanco.h"

#include "core/FuncoesTexto.h"
#include "fixtures/Bipes.h"
#include "shell/FrmPedeSenha.h"
#include "shell/FrmPrincipal.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

class BdFrmCdSenhaGravacao : public BancoSenhas {
protected:
    // The login window over a frame, as at start-up: the name typed as the
    // login takes it, the password, Enter.
    void entra(const QString& nome, const QString& senha)
    {
        TFrmPedeSenha::iniciaSonda = [](TFormPrincipal*) {};
        auto frame = std::make_unique<TFormPrincipal>();
        frame->setEnabled(false);
        QPointer<TFrmPedeSenha> login = new TFrmPedeSenha(frame.get());
        login->show();
        login->FormActivate();
        login->findChild<QComboBox*>(QStringLiteral("editUsuario"))->setEditText(nome);
        auto* campo = login->findChild<QLineEdit*>(QStringLiteral("EditSenha"));
        campo->setText(senha);
        QTest::keyClick(campo, Qt::Key_Return);
        delete login.data();
        frame.reset();
        TFrmPedeSenha::iniciaSonda = nullptr;
    }
    int eventos(const QString& texto)
    {
        return Consulta(db())
            .sql(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :T"))
            .bind(QStringLiteral(":T"), texto)
            .execEscalar()
            .toInt();
    }
};

TEST_F(BdFrmCdSenhaGravacao, NovoComAsMesmasPermissoesDeOutroUsuario)
{
    const QString s = geraHashSenha(QStringLiteral("55"));
    usuario(QStringLiteral("ANA"), 5, s);
    permissao(QStringLiteral("ANA"), s, 11, "VNA");
    permissao(QStringLiteral("ANA"), s, 32, "VAI");
    permissao(QStringLiteral("ANA"), s, 802, "VA");
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("ANA"));
    ASSERT_EQ(j->CbxFun->currentText(), QStringLiteral("ANA CAIXA"));

    r.respostas.enqueue(QMessageBox::Yes);  // the same permissions
    clica(j->BtnMdNovo);
    EXPECT_EQ(r.exibidas.last().texto, QStringLiteral("Deseja manter as mesmas permissões?"));
    EXPECT_EQ(r.exibidas.last().titulo, QStringLiteral("Informação"));
    EXPECT_TRUE(j->EditUsuario->text().isEmpty());
    EXPECT_EQ(j->CbxCodigo->currentIndex(), -1);
    EXPECT_TRUE(j->caixa(32, Direito::Imprimir)->isChecked());
    EXPECT_TRUE(j->EditSenha->isVisible());
    QTest::keyClicks(j->EditUsuario, QStringLiteral("d'Ana"));
    QTest::keyClicks(j->EditSenha, QStringLiteral("12,5"));
    escolhe(j->CbxFun, QStringLiteral("BRUNO GARCOM"));
    EXPECT_EQ(j->CbxCodigo->currentText(), QStringLiteral("6"));

    r.respostas.enqueue(QMessageBox::Yes);  // another one like it
    clica(j->BtnMdSalvar);
    ASSERT_EQ(r.ultimoTexto(), QStringLiteral("Inclusão ok!\rDeseja cadastrar outro usuário semelhante a este?"));
    const QString armazenada = senhaDe(QStringLiteral("d'Ana"));
    EXPECT_TRUE(ehHashSenha(armazenada));
    EXPECT_TRUE(verificaSenha(QStringLiteral("12,5"), armazenada));
    EXPECT_EQ(escalar(QStringLiteral("SELECT cdPessoa FROM Senha WHERE dsNome = 'd''Ana'")).toInt(), 6);
    EXPECT_EQ(linhas(QStringLiteral("d'Ana"), armazenada), linhas(QStringLiteral("ANA"), s));

    Consulta ev(db());
    ev.sql(QStringLiteral("SELECT * FROM LogEventos")).exec();
    ASSERT_TRUE(ev.next());
    EXPECT_EQ(ev.texto(QStringLiteral("dsEvento")), QStringLiteral("inclusão de senha do usuário: d'Ana"));
    EXPECT_EQ(ev.texto(QStringLiteral("cdOpcao")), QStringLiteral("13"));
    EXPECT_EQ(ev.texto(QStringLiteral("dsLancamento")), QStringLiteral("6"));
    EXPECT_EQ(ev.inteiro(QStringLiteral("cdUsuario")), 7);
    EXPECT_FALSE(ev.next());

    // still typing users: the boxes kept, the user's own fields empty
    EXPECT_TRUE(j->Status.contem(Tstatus::Novo));
    EXPECT_TRUE(j->caixa(32, Direito::Imprimir)->isChecked());
    EXPECT_TRUE(j->EditUsuario->text().isEmpty());
    EXPECT_TRUE(j->EditSenha->text().isEmpty());
    EXPECT_TRUE(j->CbxFun->currentText().isEmpty());
    j.reset();

    LimpaPermissoes();
    entra(QStringLiteral("D'ANA"), QStringLiteral("12,5"));
    EXPECT_EQ(gCodigoUsuario.texto(), QStringLiteral("6"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("32"), QStringLiteral("I"), false), QStringLiteral("S"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("802"), QStringLiteral("A"), false), QStringLiteral("S"));
    EXPECT_EQ(VerificaPermissao(QStringLiteral("11"), QStringLiteral("E"), false), QStringLiteral("N"));
}

TEST_F(BdFrmCdSenhaGravacao, RecusasNaoGravamNada)
{
    usuario(QStringLiteral("MARIA"), 5, geraHashSenha(QStringLiteral("1")));
    struct Caso {
        const char* nome;
        QString login, senha, funcionario;
        QString mensagem;
        const char* foco;
    };
    const QString obrigatorio = QStringLiteral("Você não preencheu os campos obrigatórios!");
    const Caso casos[] = {
        {"login de outro em outra caixa", QStringLiteral("maria"), QStringLiteral("12"), QStringLiteral("ANA CAIXA"),
         QStringLiteral("Esse login já existe!"), nullptr},
        {"sem login", QString(), QStringLiteral("12"), QStringLiteral("ANA CAIXA"), obrigatorio, "EditUsuario"},
        {"sem senha", QStringLiteral("NOVO"), QString(), QStringLiteral("ANA CAIXA"), obrigatorio, "EditSenha"},
        {"sem funcionário", QStringLiteral("NOVO"), QStringLiteral("12"), QString(), obrigatorio, "CbxFun"},
        {"funcionário digitado", QStringLiteral("NOVO"), QStringLiteral("12"), QStringLiteral("ANA X"), obrigatorio,
         "CbxFun"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RespostasMensagem r;
        auto j = abre();
        clicaNovo(*j);
        QTest::keyClicks(j->EditUsuario, c.login);
        QTest::keyClicks(j->EditSenha, c.senha);
        QTest::keyClicks(j->CbxFun->lineEdit(), c.funcionario);
        clica(j->BtnMdSalvar);
        ASSERT_EQ(r.ultimoTexto(), c.mensagem);
        EXPECT_EQ(r.ultimoTitulo(), QStringLiteral("Atenção"));
        EXPECT_TRUE(j->Status.contem(Tstatus::Novo));
        EXPECT_EQ(j->EditUsuario->text(), c.login);
        EXPECT_EQ(j->CbxFun->currentText(), c.funcionario);
        if (c.foco) {
            EXPECT_EQ(QApplication::focusWidget(), j->findChild<QWidget*>(QString::fromLatin1(c.foco)));
        }
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Senha")), 2);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
    }
}

TEST_F(BdFrmCdSenhaGravacao, FiltrosDoLoginEDaSenha)
{
    RespostasMensagem r;
    auto j = abre();
    EXPECT_FALSE(j->BtnMdNovo->isEnabled());
    clicaNovo(*j);
    ContaBipes bipes;
    QTest::keyClicks(j->EditUsuario, QStringLiteral("Jo4o d'S"));
    EXPECT_EQ(j->EditUsuario->text(), QStringLiteral("Joo d'S"));
    EXPECT_EQ(bipes.bipes, 0);
    QTest::keyClicks(j->EditSenha, QStringLiteral("1a2.3"));
    EXPECT_EQ(j->EditSenha->text(), QStringLiteral("12,3"));
    EXPECT_EQ(bipes.bipes, 1);
    EXPECT_EQ(j->lblSenha->text(), QStringLiteral("Fraca"));
    QTest::keyClicks(j->EditSenha, QStringLiteral("4"));
    EXPECT_EQ(j->lblSenha->text(), QStringLiteral("Forte"));
    EXPECT_EQ(j->EditUsuario->maxLength(), 10);
    for (QLineEdit* e : {j->EditSenha, j->EdtAtual, j->EdtNova, j->EdtConfirma}) EXPECT_EQ(e->maxLength(), 15);
    QTest::keyClicks(j->EdtAtual, QStringLiteral("Adm"));
    EXPECT_EQ(j->EdtAtual->text(), QStringLiteral("Adm"));
}

TEST_F(BdFrmCdSenhaGravacao, FalhaNaUltimaPermissaoDesfazTudoEMantemODigitado)
{
    recusaEscrita(QStringLiteral("recusa_permissao"), QStringLiteral("BEFORE"), QStringLiteral("INSERT"),
                  QStringLiteral("Permissao"), QStringLiteral("NEW.nrTag = 848"), QStringLiteral("sem espaco"));
    RespostasMensagem r;
    auto j = abre();
    novo(*j, QStringLiteral("GIL"), QStringLiteral("77"), QStringLiteral("ANA CAIXA"));
    clica(j->BtnTotal);
    clica(j->BtnMdSalvar);
    ASSERT_TRUE(r.ultimoTexto().startsWith(QStringLiteral("Inclusão cancelada! "))) << r.ultimoTexto().toStdString();
    EXPECT_TRUE(r.ultimoTexto().contains(QStringLiteral("sem espaco")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'GIL'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'GIL'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
    EXPECT_TRUE(j->Status.contem(Tstatus::Novo));
    EXPECT_EQ(j->EditUsuario->text(), QStringLiteral("GIL"));
    EXPECT_EQ(j->EditSenha->text(), QStringLiteral("77"));
    EXPECT_EQ(j->CbxCodigo->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(j->caixa(848, Direito::Visualizar)->isChecked());
}

TEST_F(BdFrmCdSenhaGravacao, OutraEstacaoQueExcluiOUsuarioFazAAlteracaoFalhar)
{
    const QString s = geraHashSenha(QStringLiteral("88"));
    usuario(QStringLiteral("HUGO"), 5, s);
    permissao(QStringLiteral("HUGO"), s, 11, "V");
    RespostasMensagem r;
    auto j = abre();
    mostra(*j, QStringLiteral("HUGO"));
    clica(j->BtnMdAlterar);
    clica(j->BtnTotal);

    QSqlDatabase outra = outraConexao(QStringLiteral("estacao2"));
    Consulta(outra).sql(QStringLiteral("DELETE FROM Senha WHERE dsNome = 'HUGO'")).exec();
    Consulta(outra).sql(QStringLiteral("DELETE FROM Permissao WHERE dsNome = 'HUGO'")).exec();

    clica(j->BtnMdSalvar);
    EXPECT_TRUE(r.ultimoTexto().startsWith(QStringLiteral("Alteração cancelada! "))) << r.ultimoTexto().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE dsNome = 'HUGO'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 0);
    EXPECT_TRUE(j->Status.contem(Tstatus::Alterar));
}

}  // namespace

// The window "Criar banco de dados da loja", offscreen, through its named controls.
#include "core/NovaLoja.h"
#include "shell/FrmNovaLoja.h"
#include "shell/Inicio.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/Respostas.h"
#include "platform/Consulta.h"
#include "platform/Esquema.h"
#include "platform/FiltroMensagens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct RespondedorDialogo {
    explicit RespondedorDialogo(Dialogos::Respondedor r) { Dialogos::instalaRespondedor(std::move(r)); }
    ~RespondedorDialogo() { Dialogos::removeRespondedor(); }
};

class BdFrmNovaLoja : public BancoTeste {
protected:
    // Types both passwords and clicks Criar; true when the window accepted.
    bool cria(TFrmNovaLoja& f, const QString& senha, const QString& confirma)
    {
        auto* s = f.findChild<QLineEdit*>(QStringLiteral("EdtSenha"));
        auto* c = f.findChild<QLineEdit*>(QStringLiteral("EdtConfirma"));
        auto* b = f.findChild<QPushButton*>(QStringLiteral("BtnCriar"));
        if (!s || !c || !b) return false;
        s->clear();
        c->clear();
        QTest::keyClicks(s, senha);
        QTest::keyClicks(c, confirma);
        QTest::mouseClick(b, Qt::LeftButton);
        return f.result() == QDialog::Accepted;
    }
};

TEST_F(BdFrmNovaLoja, SenhasDiferentesNaoCriamNada)
{
    RespostasMensagem respostas;
    TFrmNovaLoja f(db());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Criar banco de dados da loja"));
    EXPECT_FALSE(cria(f, QStringLiteral("abc123"), QStringLiteral("abc124")));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("As duas senhas digitadas são diferentes. Digite a mesma senha nos dois campos."));
    EXPECT_TRUE(bancoVazio(db()));
    // what was typed stays, so the person fixes only the confirmation
    EXPECT_EQ(f.EdtSenha->text(), QStringLiteral("abc123"));
    EXPECT_EQ(f.EdtConfirma->text(), QStringLiteral("abc124"));

    EXPECT_FALSE(cria(f, QString(), QString()));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Digite a senha do usuário ADM!"));
    EXPECT_TRUE(bancoVazio(db()));
}

// Typed as a new user does, with the program's Enter-to-Tab rule in force:
// Enter in the password goes on to the confirmation, and only Enter there
// creates the shop.
TEST_F(BdFrmNovaLoja, EnterNaSenhaVaiParaAConfirmacaoEDaliCria)
{
    FiltroMensagens::instala();
    RespostasMensagem respostas;
    TFrmNovaLoja f(db());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EdtSenha->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f.EdtSenha);

    auto enter = [](QWidget* campo) {
        QTest::keyClick(campo, Qt::Key_Return);
        QCoreApplication::processEvents();  // a Tab the Enter rule queued would arrive here
    };
    QTest::keyClicks(f.EdtSenha, QStringLiteral("abc123"));
    enter(f.EdtSenha);
    EXPECT_EQ(QApplication::focusWidget(), f.EdtConfirma);
    EXPECT_TRUE(respostas.exibidas.isEmpty()) << respostas.ultimoTexto().toStdString();
    EXPECT_NE(f.result(), QDialog::Accepted);

    // a different confirmation is refused and the focus stays on it to fix
    QTest::keyClicks(f.EdtConfirma, QStringLiteral("abc124"));
    enter(f.EdtConfirma);
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(),
              QStringLiteral("As duas senhas digitadas são diferentes. Digite a mesma senha nos dois campos."));
    EXPECT_EQ(QApplication::focusWidget(), f.EdtConfirma);
    EXPECT_TRUE(bancoVazio(db()));

    QTest::keyClicks(f.EdtConfirma, QStringLiteral("abc123"));  // over the selected text
    enter(f.EdtConfirma);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(bancoVazio(db()));
}

TEST_F(BdFrmNovaLoja, SenhasIguaisCriamALoja)
{
    RespostasMensagem respostas;
    TFrmNovaLoja f(db());
    EXPECT_TRUE(cria(f, QStringLiteral("abc123"), QStringLiteral("abc123")));
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_FALSE(bancoVazio(db()));
    EXPECT_TRUE(Esquema::tabelaExiste(db(), QStringLiteral("Permissao")));
}

// At start-up: an empty database asks (here the person gives up, and nothing
// is created); a database that holds tables asks nothing.
TEST_F(BdFrmNovaLoja, PreparaBancoPerguntaSoNoBancoVazio)
{
    RespostasMensagem respostas;
    int perguntas = 0;
    {
        RespondedorDialogo desiste([&](QDialog* d) {
            ++perguntas;
            EXPECT_NE(d->findChild<QLineEdit*>(QStringLiteral("EdtSenha")), nullptr);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(TFrmNovaLoja::preparaBanco(db()));
    }
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(bancoVazio(db()));

    RespondedorDialogo cria([&](QDialog* d) {
        ++perguntas;
        auto* f = static_cast<TFrmNovaLoja*>(d);
        f->EdtSenha->setText(QStringLiteral("xyz789"));
        f->EdtConfirma->setText(QStringLiteral("xyz789"));
        f->BtnCriarClick();
        return f->result();
    });
    EXPECT_TRUE(TFrmNovaLoja::preparaBanco(db()));
    EXPECT_EQ(perguntas, 2);
    EXPECT_FALSE(bancoVazio(db()));
    EXPECT_TRUE(CriarLojaNova(nullptr, *m_modulo));
    EXPECT_EQ(perguntas, 2);
}

// The program's own start-up steps ask for the ADM password on an empty
// database, so the first login has a user to log in with.
TEST_F(BdFrmNovaLoja, InicioDoProgramaCriaALojaNoBancoVazio)
{
    RespostasMensagem respostas;
    const PassosCriacao passos = passosCriacaoPadrao();
    ASSERT_TRUE(bool(passos.CriarLojaNova));
    RespondedorDialogo cria([](QDialog* d) {
        auto* f = static_cast<TFrmNovaLoja*>(d);
        f->EdtSenha->setText(QStringLiteral("inicio1"));
        f->EdtConfirma->setText(QStringLiteral("inicio1"));
        f->BtnCriarClick();
        return f->result();
    });
    EXPECT_TRUE(passos.CriarLojaNova(nullptr, *m_modulo));
    EXPECT_FALSE(bancoVazio(db()));
    EXPECT_EQ(Consulta(db()).sql(QStringLiteral("SELECT COUNT(*) FROM Senha WHERE dsNome = 'ADM'")).execEscalar().toInt(), 1);
}

}  // namespace

// The supervisor's authorisation asked by the order window: the dialog's
// texts and keys by kind, the right each kind needs, and the order window
// disabled while it is open.
#include "TotaisPedidoBanco.h"

#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class BdFrmLimiteDesconto : public TotaisPedidoBanco {};

TEST_F(BdFrmLimiteDesconto, TextosPorTipoEAJanelaDesabilitadaEnquantoAberto)
{
    struct Caso {
        const char* tipo;
        const char* titulo;
        const char* faixa;
    };
    const Caso casos[] = {
        {"desconto", "Liberação de Desconto Acima do Limite", "<<<<   Desconto acima do permitido    >>>>"},
        {"liberacao", "Liberação de Venda", "     <<<<   Liberação de Venda    >>>>"},
        {"cancelamento", "Cancelamento de produto", "     <<<<   Cancelamento de produto    >>>>"},
        {"outro", "Liberação de Desconto Acima do Limite", "<<<<   Desconto acima do permitido    >>>>"},
    };
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    for (const Caso& c : casos) {
        for (bool enter : {true, false}) {
            SCOPED_TRACE(std::string(c.tipo) + (enter ? " Enter" : " Esc"));
            pedidos.clear();
            RespostasMensagem mensagens;
            QString usuario;
            respondeCom(
                [&](TFrmLimiteDesconto* d) {
                    usuario = d->EdtUsuario->text();
                    if (enter) supervisor(d);
                    if (d->isVisible()) esc(d);  // Esc, or the kind no right grants
                },
                j);
            const bool liberou = j->PedeLiberacao(QString::fromLatin1(c.tipo));
            ASSERT_EQ(pedidos.size(), 1);
            EXPECT_EQ(pedidos[0].titulo, QString::fromUtf8(c.titulo));
            EXPECT_EQ(pedidos[0].faixa, QString::fromUtf8(c.faixa));
            EXPECT_TRUE(pedidos[0].janelaDesabilitada);
            EXPECT_TRUE(j->isEnabled());
            EXPECT_EQ(usuario, QStringLiteral("ATENDENTE"));
            const bool conhecido = QByteArray(c.tipo) != "outro";
            EXPECT_EQ(liberou, enter && conhecido);
            EXPECT_EQ(mensagens.ultimoTexto(), enter && !conhecido ? QStringLiteral("Acesso Negado!") : QString());
        }
    }
}

TEST_F(BdFrmLimiteDesconto, ComponentesECampos)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    TFrmLimiteDesconto d(j, QStringLiteral("desconto"));
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.objectName(), QStringLiteral("FrmLimiteDesconto"));
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(d.geometry().center().x(), j->mapToGlobal(j->rect().center()).x(), 1);
    EXPECT_NEAR(d.geometry().center().y(), j->mapToGlobal(j->rect().center()).y(), 1);
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Entre com a senha"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Usuário"));
    EXPECT_EQ(d.Label3->text(), QStringLiteral("Pressione ESC para sair"));
    const QString dica = QStringLiteral("Digite a senha e press. ENTER, ou press. ESC para retornar");
    EXPECT_EQ(d.EdtSenha->toolTip(), dica);
    EXPECT_EQ(d.EdtUsuario->toolTip(), dica);
    EXPECT_EQ(d.EdtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.EdtSenha->maxLength(), 15);
    EXPECT_EQ(d.EdtUsuario->maxLength(), 10);
    EXPECT_FALSE(d.liberou);

    // the password first, then the login; the login takes no digits
    EXPECT_TRUE(d.EdtSenha->hasFocus());
    EXPECT_EQ(d.EdtSenha->nextInFocusChain(), d.EdtUsuario);
    d.EdtUsuario->clear();
    QTest::keyClicks(d.EdtUsuario, QStringLiteral("su1p2er"));
    EXPECT_EQ(d.EdtUsuario->text(), QStringLiteral("super"));

    // Enter in the password verifies, in the login it moves on
    d.EdtSenha->setFocus();
    EXPECT_TRUE(SuspendeEnter::ativo());
    d.EdtUsuario->setFocus();
    EXPECT_FALSE(SuspendeEnter::ativo());
    QTest::keyClick(d.EdtUsuario, Qt::Key_Escape);  // the login leaves nothing on Esc
    EXPECT_TRUE(d.isVisible());
}

// Each kind needs its own right: a cashier holding the sale release alone is
// refused the discount and the cancellation and may try again in the same
// dialog; an older password is compared on its six characters, a hashed one
// whole.
TEST_F(BdFrmLimiteDesconto, CadaTipoPedeSuaTag)
{
    struct Caso {
        const char* tipo;
        const char* usuario;
        const char* senha;
        bool liberou;
    };
    const Caso casos[] = {
        {"desconto", "SUPER", "Supervisor12", true},
        {"liberacao", "SUPER", "Supervisor12", true},
        {"cancelamento", "SUPER", "Supervisor12", true},
        {"desconto", "super", "Supervisor12", true},
        {"desconto", "SUPER", "Supervisor1", false},
        {"liberacao", "CAIXA", "abc123", true},
        {"liberacao", "CAIXA", "abc123xyz", true},
        {"liberacao", "CAIXA", "abc12", false},
        {"desconto", "CAIXA", "abc123", false},
        {"cancelamento", "CAIXA", "abc123", false},
        {"outro", "SUPER", "Supervisor12", false},
    };
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.usuario + " " + c.senha);
        RespostasMensagem mensagens;
        bool ficouAberto = false;
        QString selecionado;
        respondeCom(
            [&](TFrmLimiteDesconto* d) {
                supervisor(d, c.usuario, c.senha);
                ficouAberto = d->isVisible();
                selecionado = d->EdtSenha->selectedText();
                if (ficouAberto) esc(d);
            },
            j);
        EXPECT_EQ(j->PedeLiberacao(QString::fromLatin1(c.tipo)), c.liberou);
        EXPECT_EQ(ficouAberto, !c.liberou);
        if (c.liberou) {
            EXPECT_TRUE(mensagens.exibidas.isEmpty());
        } else {
            ASSERT_EQ(mensagens.exibidas.size(), 1);
            EXPECT_EQ(mensagens.exibidas[0].titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(mensagens.exibidas[0].texto, QStringLiteral("Acesso Negado!"));
            EXPECT_EQ(selecionado, QString::fromLatin1(c.senha));
        }
    }

    // refused, then granted to the supervisor in the same dialog
    RespostasMensagem mensagens;
    int tentativas = 0;
    respondeCom(
        [&](TFrmLimiteDesconto* d) {
            supervisor(d, "CAIXA", "abc123");
            ++tentativas;
            if (!d->isVisible()) return;
            supervisor(d);
            ++tentativas;
        },
        j);
    EXPECT_TRUE(j->PedeLiberacao(QStringLiteral("cancelamento")));
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(mensagens.exibidas.size(), 1);
}

// Leaving a discount's authorisation puts no percentage back in the order
// window; granting it writes the percentage with its four places. The other
// kinds leave the percentage alone.
TEST_F(BdFrmLimiteDesconto, PercentualDaJanelaPorTipoEResposta)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    struct Caso {
        const char* tipo;
        bool supervisorEntra;
        const char* percentual;
    };
    const Caso casos[] = {
        {"desconto", false, "0,0000"},
        {"desconto", true, "12,5000"},
        {"liberacao", false, "12,5"},
        {"cancelamento", true, "12,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.supervisorEntra ? " Enter" : " Esc"));
        j->EdtDesconto->setText(QStringLiteral("12,5"));
        respondeCom(
            [&](TFrmLimiteDesconto* d) {
                if (c.supervisorEntra) supervisor(d);
                else esc(d);
            },
            j);
        EXPECT_EQ(j->PedeLiberacao(QString::fromLatin1(c.tipo)), c.supervisorEntra);
        EXPECT_EQ(j->EdtDesconto->text(), QString::fromLatin1(c.percentual));
    }
}

// With no field in focus any key closes the dialog unauthorised; Esc also
// takes the discount back.
TEST_F(BdFrmLimiteDesconto, SemCampoComFocoQualquerTeclaFecha)
{
    TFrmPedidos* j = abre();
    ASSERT_TRUE(j);
    for (Qt::Key tecla : {Qt::Key_A, Qt::Key_Escape}) {
        j->EdtDesconto->setText(QStringLiteral("12,0000"));
        TFrmLimiteDesconto d(j, QStringLiteral("desconto"));
        d.show();
        QApplication::setActiveWindow(&d);
        d.EdtSenha->setText(QStringLiteral("Supervisor12"));
        d.EdtSenha->clearFocus();
        ASSERT_EQ(d.focusWidget(), nullptr);
        QTest::keyClick(&d, Qt::Key_Shift);  // types nothing
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, tecla);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.liberou);
        EXPECT_EQ(j->EdtDesconto->text(), tecla == Qt::Key_Escape ? QStringLiteral("0,0000") : QStringLiteral("12,0000"));
        EXPECT_FALSE(SuspendeEnter::ativo());
    }
}

}  // namespace

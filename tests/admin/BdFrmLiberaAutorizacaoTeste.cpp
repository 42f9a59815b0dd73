// The authorisation dialog as TBuscaObjeto::LiberaAutorizacao opens it: who
// is preselected, which rows and marks grant, and its limit of tries.
#include "SenhasBanco.h"
#include "admin/FrmLiberaAutorizacao.h"
#include "admin/RegistroAdministracao.h"
#include "shell/BuscaObjetos.h"
#include "shell/RegistroBuscas.h"

#include <gtest/gtest.h>

namespace {

// Creates user IVO with code 6 and a few permission rows, then plays the person at the dialog:
// responde() sets what will be typed, pede() makes the request, and the fields keep what the
// dialog showed for the tests to check.
class BdFrmLiberaAutorizacao : public BancoSenhas {
protected:
    void SetUp() override
    {
        BancoSenhas::SetUp();
        // A return from the base SetUp() does not stop this one, so a skipped or failed setup has
        // to be detected before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistraAdministracao();
        // Kept because the permission rows are stored under the same hash as the user; a row under
        // another hash does not count, as the case for tag 13 shows.
        senhaIvo = geraHashSenha(QStringLiteral("45"));
        usuario(QStringLiteral("ivo"), 6, senhaIvo);
        permissao(QStringLiteral("ivo"), senhaIvo, 11, "VNA");
        // Marked with S, which does not grant: asking for A here is refused, yet a letter without
        // a column, such as Z, is granted because the row exists.
        permissao(QStringLiteral("ivo"), senhaIvo, 12, "VA", QStringLiteral("S"));
        // a row left under a password IVO no longer has
        permissao(QStringLiteral("ivo"), geraHashSenha(QStringLiteral("45")) + QStringLiteral("x"), 13, "VNAEIB");
    }
    void TearDown() override
    {
        // The responder captures this fixture, so it is removed before the fixture goes away.
        Dialogos::removeRespondedor();
        BancoSenhas::TearDown();
    }
    // Each opening types the next password of the list and Enter; an empty
    // one releases Esc instead. The dialog's state is kept as it closes.
    void responde(QStringList senhas)
    {
        // The list is captured by copy because the responder runs after responde() has returned,
        // and the lambda is mutable so that takeFirst() can consume it.
        Dialogos::instalaRespondedor([this, senhas](QDialog* d) mutable {
            auto* j = qobject_cast<TFormLiberaAutorizacao*>(d);
            // An ASSERT would not compile in a lambda that returns a value, so the null case is
            // handled by the return that follows.
            EXPECT_NE(j, nullptr);
            if (!j) return int(QDialog::Rejected);
            ++aberturas;
            usuarioMostrado = j->cbbUsuario->currentText();
            bool fechou = false;
            QObject::connect(j, &QDialog::finished, j, [&fechou] { fechou = true; });
            // Stops as soon as the dialog closes; passwords left in the list are then never typed.
            while (!senhas.isEmpty() && !fechou) {
                const QString s = senhas.takeFirst();
                if (s.isEmpty()) {
                    // Only the release is sent, since a press of Esc would make QDialog reject by
                    // itself and hide whether the dialog handles the release.
                    QTest::keyRelease(j, Qt::Key_Escape);
                    break;
                }
                j->EdtSenha->setText(s);
                QTest::keyClick(j->EdtSenha, Qt::Key_Return);
            }
            abertoNoFim = !fechou;
            return j->result();
        });
    }

    bool pede(const QString& tag, const QString& letra, int& cd)
    {
        bool tem = true;
        using A = bool(const QString&, const QString&, bool&, int&, const QString&);
        // The type A has to match the signature the opener was registered with. A missing opener
        // fails the test and counts as a refusal instead of being called.
        auto f = RegistroBuscas::abridor<A>(QStringLiteral("LiberaAutorizacao"));
        EXPECT_TRUE(bool(f));
        if (!f) return false;
        return f(tag, letra, tem, cd, QStringLiteral("ivo"));
    }

    QString senhaIvo;
    int aberturas = 0;
    QString usuarioMostrado;
    bool abertoNoFim = false;
};

TEST_F(BdFrmLiberaAutorizacao, TabelaDeCasos)
{
    struct Caso {
        const char* nome;
        QString tag, letra;
        QStringList senhas;
        bool concede;
        int avisos;
    };
    // An empty last password closes a dialog that a refusal left open. In the second case 44
    // brings one warning, 45 then grants, so avisos is 1; a correct password without the
    // permission also brings one, while Esc alone brings none.
    const Caso casos[] = {
        {"X na coluna pedida", QStringLiteral("11"), QStringLiteral("A"), {QStringLiteral("45")}, true, 0},
        {"senha errada e depois certa", QStringLiteral("11"), QStringLiteral("N"),
         {QStringLiteral("44"), QStringLiteral("45")}, true, 1},
        {"S na coluna pedida", QStringLiteral("12"), QStringLiteral("A"), {QStringLiteral("45"), QString()}, false,
         1},
        {"coluna vazia", QStringLiteral("11"), QStringLiteral("E"), {QStringLiteral("45"), QString()}, false, 1},
        {"letra de fora com linha", QStringLiteral("12"), QStringLiteral("Z"), {QStringLiteral("45")}, true, 0},
        {"sem linha da tag", QStringLiteral("14"), QStringLiteral("Z"), {QStringLiteral("45"), QString()}, false, 1},
        {"linha só sob senha antiga", QStringLiteral("13"), QStringLiteral("V"), {QStringLiteral("45"), QString()},
         false, 1},
        {"Esc", QStringLiteral("11"), QStringLiteral("V"), {QString()}, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RespostasMensagem r;
        responde(c.senhas);
        // A value that is not IVO's code, so a refusal can be seen to leave it untouched while a
        // grant sets it to 6.
        int cd = -1;
        EXPECT_EQ(pede(c.tag, c.letra, cd), c.concede);
        EXPECT_EQ(usuarioMostrado, QStringLiteral("IVO"));
        EXPECT_EQ(cd, c.concede ? 6 : -1);
        ASSERT_EQ(r.exibidas.size(), c.avisos);
        for (const auto& m : r.exibidas) {
            EXPECT_EQ(m.texto, QStringLiteral("Acesso Negado"));
            EXPECT_EQ(m.titulo, QStringLiteral("Restrição de Acesso"));
            EXPECT_EQ(m.icone, Mensagem::Icone::Aviso);
        }
    }
}

TEST_F(BdFrmLiberaAutorizacao, PelaFachadaDeBuscas)
{
    RespostasMensagem r;
    responde({QStringLiteral("45")});
    // Starts false so that the check below proves the call set it.
    bool tem = false;
    EXPECT_TRUE(TBuscaObjeto::LiberaAutorizacao(QStringLiteral("11"), QStringLiteral("V"), tem, 0,
                                                QStringLiteral("ivo")));
    EXPECT_TRUE(tem);
    EXPECT_EQ(aberturas, 1);
}

TEST_F(BdFrmLiberaAutorizacao, TresSenhasErradasFechamRecusandoEAProximaAberturaRecomeca)
{
    RespostasMensagem r;
    // The third wrong password must close the dialog, so the correct fourth one is never tried;
    // there is no empty entry, hence Esc plays no part in the closing.
    responde({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("45")});
    int cd = -1;
    EXPECT_FALSE(pede(QStringLiteral("11"), QStringLiteral("V"), cd));
    EXPECT_EQ(r.exibidas.size(), 3);
    EXPECT_FALSE(abertoNoFim);
    EXPECT_EQ(cd, -1);

    // Two more wrong tries make five over both openings. The grant on the third try shows that the
    // count starts again with each dialog and that a third try may still succeed.
    responde({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("45")});
    EXPECT_TRUE(pede(QStringLiteral("11"), QStringLiteral("V"), cd));
    EXPECT_EQ(cd, 6);
}

}  // namespace

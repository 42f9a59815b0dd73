/*
 * Runs the start-up sequence from splash to login with its steps replaced by lambdas, on a
 * database file in a temporary folder. TInicio shows the splash, calls the steps and then hands
 * the main window to a login callback; each test watches that callback, the message boxes and the
 * globals left behind. The cases are an update script that fails, a connection that fails, the
 * real login window, and a newer executable on the server that holds the login back until it has
 * been dealt with. Date and version are globals and are reset around each test.
 */
#include "core/ConfiguracaoSnapshot.h"
#include "core/DataModulo.h"
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "fixtures/ChavesTeste.h"
#include "platform/Esquema.h"
#include "platform/Transacao.h"
#include "schema/EsquemaBase.h"
#include "shell/AtualizaExecutavel.h"
#include "shell/FrmPedeSenha.h"
#include "shell/Inicio.h"
#include "shell/Programa.h"
#include "shell/Sobre.h"
#include "fixtures/Respostas.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The whole start-up sequence on an embedded database in a temporary folder.
class InicioTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A date left by an earlier test would hide a start-up that never sets it.
        gDataSistema.clear();
        RelogioServidor::esqueceDataSistema();
        // Takes the place of the connection step: it opens the file in the temporary folder and
        // returns true so that the sequence goes on.
        passos.CriarIniSQL = [this](QWidget*, TDModulo& m) {
            DescricaoConexao d;
            d.arquivo = dir.filePath(QStringLiteral("loja.db"));
            m.conecta(d);
            return true;
        };
        // Visibility is noted at this moment because the splash is already gone when executa()
        // returns.
        inicio.aoMostrarSplash = [this](TfrmSobre* s) {
            splash = s;
            splashVisivel = s->isVisible();
        };
    }

    // Declared first and so destroyed last: the folder goes only after inicio.
    QTemporaryDir dir;
    PassosCriacao passos;
    TInicio inicio;
    QPointer<TfrmSobre> splash;
    bool splashVisivel = false;

    void TearDown() override
    {
        RelogioServidor::esqueceDataSistema();
        gVersaoSistema = 0;
    }
};

}  // namespace

TEST_F(InicioTeste, ScriptQueFalhaAindaAbreOLoginComADataDoServidor)
{
    passos.AtualizaBanco = [](TDModulo& m) {
        // The database is new and has no such table, so the statement fails with an error that
        // names Orcamento. The failure costs one message box and does not stop the start-up.
        executa(m.Conexao, QStringLiteral("ALTER TABLE Orcamento ADD COLUMN nrVersaoBanco INTEGER"));
    };
    RespostasMensagem respostas;
    bool loginAberto = false;
    bool frameHabilitado = true;
    QString dataNoLogin;
    // The callback copies the state of the window and the date as they are when the login opens;
    // checked afterwards, they would not show what the user meets at that point.
    ASSERT_TRUE(inicio.executa(passos, [&](TFormPrincipal& f) {
        loginAberto = true;
        frameHabilitado = f.isEnabled();
        dataNoLogin = gDataSistema;
    }));
    EXPECT_TRUE(splashVisivel);
    EXPECT_TRUE(splash.isNull());  // closed and freed before the message loop
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("Orcamento"), Qt::CaseInsensitive))
        << respostas.ultimoTexto().toStdString();
    EXPECT_TRUE(loginAberto);
    EXPECT_FALSE(frameHabilitado);  // nobody works in it before a login
    // Day and month have two digits and the year has four.
    EXPECT_EQ(dataNoLogin, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_TRUE(inicio.frame());
    // The globals point to the same objects that inicio hands out, so code using either reaches
    // the same window and data module.
    EXPECT_EQ(FormPrincipal, inicio.frame());
    EXPECT_EQ(DModulo, inicio.modulo());
    EXPECT_TRUE(inicio.frame()->isVisible());
    // Only the beginning is compared, since more text follows the two spaces.
    EXPECT_TRUE(inicio.frame()->windowTitle().startsWith(QStringLiteral("Vesk Vizeruvo - Corvane Informática  ")));
    EXPECT_EQ(inicio.frame()->painelStatus(0)->text(), QStringLiteral("Vesk Vizeruvo"));
    EXPECT_EQ(inicio.frame()->painelStatus(3)->text(), QStringLiteral("Internet: Verificando..."));
    EXPECT_EQ(gVersaoSistema, Programa::versaoSistema(Programa::versao()));
    EXPECT_GT(gVersaoSistema, 0.0);
}

TEST(Programa, VersaoDoSistemaPelosDoisPrimeirosNumeros)
{
    const struct {
        const char* versao;
        double esperada;
    } casos[] = {{"1.0.0.0", 1.0}, {"2.7.3.1", 2.7}, {"3", 3.0}, {"", 0}, {"v1.2", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(Programa::versaoSistema(QString::fromLatin1(c.versao)), c.esperada) << c.versao;
}

TEST_F(InicioTeste, ConexaoQueFalhaTerminaSemLogin)
{
    // Returning false ends the sequence: executa() gives false, the login callback is not called,
    // and the splash is still closed and freed.
    passos.CriarIniSQL = [](QWidget*, TDModulo&) { return false; };
    bool loginAberto = false;
    EXPECT_FALSE(inicio.executa(passos, [&](TFormPrincipal&) { loginAberto = true; }));
    EXPECT_FALSE(loginAberto);
    EXPECT_TRUE(splashVisivel);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(InicioTeste, OProgramaAbreOLoginSobreAJanelaDesabilitada)
{
    const auto sonda = TFrmPedeSenha::iniciaSonda;
    int sondas = 0;
    // The probe is a static hook, so a counter replaces it here and the original goes back at the
    // end. The login has to start it exactly once.
    TFrmPedeSenha::iniciaSonda = [&](TFormPrincipal*) { ++sondas; };
    RespostasMensagem respostas;
    ASSERT_TRUE(inicio.executa(passos, loginPadrao()));
    QPointer<TFrmPedeSenha> login;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<TFrmPedeSenha*>(w); l && l->isVisible()) login = l;
    EXPECT_FALSE(login.isNull());
    EXPECT_EQ(sondas, 1);
    EXPECT_FALSE(inicio.frame()->isEnabled());
    EXPECT_TRUE(gUsuarioLogado.isEmpty());
    // Deleted while the main window it was opened over still exists.
    delete login.data();
    TFrmPedeSenha::iniciaSonda = sonda;
}

// The start-up with the server folder holding a newer copy: the login waits
// for the replacement, opens when the program goes on and never when the
// executable was replaced (the program ends then).
TEST_F(InicioTeste, LoginSoDepoisDaTrocaDoExecutavel)
{
    ChaveConfiadaTeste chave;
    QTemporaryDir instalacao;
    QTemporaryDir servidor;
    const QString exe = instalacao.filePath(QStringLiteral("vesk"));
    const QString naPasta = servidor.filePath(QStringLiteral("vesk"));
    ASSERT_TRUE(gravaArquivoTeste(exe, "em uso"));
    // Directs the update to a file in a temporary folder, so the running test program is not the
    // one replaced.
    Programa::defineArquivoExecutavel(exe);
    passos.CriarIniSQL = [this, &servidor](QWidget*, TDModulo& m) {
        DescricaoConexao d;
        d.arquivo = dir.filePath(QStringLiteral("loja.db"));
        m.conecta(d);
        // The loop below starts the program twice on the same database file, so tables and
        // configuration row are created only the first time.
        if (Esquema::tabelas(m.Conexao).isEmpty()) {
            Transacao t(m.Conexao);
            EsquemaBase::cria(m.Conexao);
            Consulta(m.Conexao)
                .sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, endServer) VALUES (1, :e)"))
                .bind(QStringLiteral(":e"), servidor.path())
                .exec();
            t.commit();
        }
        return true;
    };
    // This step is the program's own; the connection step stays the one defined above.
    passos.atualizaExecutavel = passosCriacaoPadrao().atualizaExecutavel;

    // The order matters: the unsigned copy has to leave "em uso" in place, which can be seen only
    // before the signed copy replaces it.
    for (const bool assinada : {false, true}) {
        SCOPED_TRACE(assinada ? "assinada" : "sem assinatura");
        const QByteArray nova = assinada ? chave.assina("novo") : QByteArray("novo");
        ASSERT_TRUE(gravaArquivoTeste(naPasta, nova));
        {
            QFile f(naPasta);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Both files are written within moments of each other. A modification time 60 seconds
            // ahead makes the server's copy clearly the newer one.
            f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        }
        RespostasMensagem respostas;
        TInicio outro;
        int logins = 0;
        int terminou = 0;
        ASSERT_TRUE(outro.executa(passos, [&](TFormPrincipal&) { ++logins; }));
        // The window exists only after executa() has run. The callback is still in time, because
        // the update finishes during the wait below.
        outro.frame()->aoTerminar = [&] { ++terminou; };
        EXPECT_EQ(logins, 0) << "not while the executable is replaced";
        ASSERT_TRUE(QTest::qWaitFor([] { return !AtualizaExecutavel::emAndamento(); }, 30000));
        // An unsigned copy gives one login, no end of the program and an unchanged file. A signed
        // one gives no login, one end and the new contents, signature included.
        EXPECT_EQ(logins, assinada ? 0 : 1);
        EXPECT_EQ(terminou, assinada ? 1 : 0);
        EXPECT_EQ(leArquivoTeste(exe), assinada ? nova : QByteArray("em uso"));
    }
    // The folder is removed with this test, so its path must not stay set.
    Programa::defineArquivoExecutavel(QString());
}

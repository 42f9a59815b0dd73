/*
 * Runs the frame window's FormCreate on the test database with its outside steps replaced by
 * lambdas, each adding a word to one shared list, so the joined words show which steps ran and in
 * what order. The fixture supplies steps that succeed; a test replaces the one that should fail,
 * calls FormCreate and then checks its result, the recorded messages, the server date, the caption
 * and the status panel. The system date and Qt's default locale belong to the whole process, so
 * they have to be reset around a test or they would leak into the next one.
 */
#include "core/EstadoLogin.h"
#include "core/RelogioServidor.h"
#include "shell/FrmPrincipal.h"
#include "shell/Programa.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/Respostas.h"
#include "platform/Ambiente.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/FiltroMensagens.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The table does not exist, so the database refuses the statement. One test runs it twice:
// directly, to learn the error text, and as a start-up step.
const QString kScriptRuim = QStringLiteral("ALTER TABLE TabelaQueNaoExiste ADD COLUMN nrVersaoBanco INTEGER");

// The frame window's creation on the test database, with the steps of the
// other parts played by the test and logged in the order they ran.
class BdFrmPrincipal : public BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Emptied so that a date found later can only come from the start-up under test; the
        // refused start-ups check that it stays empty.
        gDataSistema.clear();
        RelogioServidor::esqueceDataSistema();
        frame = std::make_unique<TFormPrincipal>();
        frame->aoTerminar = [] {};
        // Answers with the real state of the module's connection, so a closed one would stop the
        // start-up instead of passing unnoticed.
        frame->passos.CriarIniSQL = [this](QWidget*, TDModulo& m) {
            passos << QStringLiteral("conexao");
            return m.Conexao.isOpen();
        };
        // The table is really created, which leaves the database no longer empty: a second
        // FormCreate must then skip this step.
        frame->passos.CriarLojaNova = [this](QWidget*, TDModulo& m) {
            passos << QStringLiteral("loja");
            executa(m.Conexao, QStringLiteral("CREATE TABLE Loja (cdLoja INTEGER)"));
            return true;
        };
        frame->passos.atualizaExecutavel = [this] { passos << QStringLiteral("executavel"); };
        frame->passos.AtualizaBanco = [this](TDModulo&) { passos << QStringLiteral("scripts"); };
        frame->passos.AtualizaVersaoBanco = [this](TDModulo&) { passos << QStringLiteral("versao"); };
    }
    void TearDown() override
    {
        // The frame goes before the base fixture takes down the database it was created on.
        frame.reset();
        RelogioServidor::esqueceDataSistema();
        // Puts back the default locale, which the order test changes on purpose.
        Ambiente::configuraLocalidade();
        BancoTeste::TearDown();
    }

    // Today according to the database, in the dialect's own expression, so the expected date does
    // not rest on the workstation's clock.
    QString dataDoServidor()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT ") + Dialeto(db()).hoje() + QStringLiteral(" AS d")).exec();
        q.next();
        return q.data(QStringLiteral("d")).toString(QStringLiteral("dd/MM/yyyy"));
    }

    // Put together from the running values, since contact, version and the executable's
    // modification time differ from one build to the next.
    QString tituloEsperado() const
    {
        return QStringLiteral("Vesk Vizeruvo - Corvane Informática  ") + Programa::ajustes().contato
            + QStringLiteral("  Compilação ") + TFormPrincipal::GetVersaoArq()
            + QStringLiteral("  Data da última atualização: ")
            + QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }

    std::unique_ptr<TFormPrincipal> frame;
    // The step lambdas capture the fixture, so a second frame given a copy of the steps still
    // writes to this same list.
    QStringList passos;
};

}  // namespace

TEST_F(BdFrmPrincipal, PassosNaOrdemELojaNovaSoNoBancoVazio)
{
    RespostasMensagem respostas;
    // a workstation whose date format was another
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(frame->FormCreate());
    EXPECT_EQ(passos.join(u' '), QStringLiteral("conexao loja executavel scripts versao"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    // The United States default set above puts the month first, so this format proves that
    // FormCreate set the locale itself.
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(gDataSistema.texto(), dataDoServidor());
    EXPECT_EQ(PegaDatabanco().toString(QStringLiteral("dd/MM/yyyy")), dataDoServidor());
    EXPECT_EQ(frame->painelStatus(3)->text(), QStringLiteral("Internet: Verificando..."));
    EXPECT_EQ(frame->windowTitle(), tituloEsperado());
    ASSERT_TRUE(FiltroMensagens::instalado());
    EXPECT_EQ(FiltroMensagens::instalado()->duracaoDica(), 500000);

    // the database holds a table now: no new shop the second time
    passos.clear();
    TFormPrincipal outro;
    // Copied steps keep the log shared, which is why the list is cleared just before.
    outro.passos = frame->passos;
    ASSERT_TRUE(outro.FormCreate());
    EXPECT_EQ(passos.join(u' '), QStringLiteral("conexao executavel scripts versao"));
}

TEST_F(BdFrmPrincipal, ScriptQueFalhaMostraAMensagemDoBancoEOInicioSegue)
{
    // The expected text is taken from the database by running the same bad script first, so the
    // test does not depend on one driver's wording.
    QString mensagemDoBanco;
    try {
        executa(db(), kScriptRuim);
    } catch (const ErroBanco& e) {
        mensagemDoBanco = e.texto();
    }
    ASSERT_FALSE(mensagemDoBanco.isEmpty());

    frame->passos.AtualizaBanco = [this](TDModulo& m) {
        // Logged before the statement throws, so "scripts" appears in the order although the step
        // failed.
        passos << QStringLiteral("scripts");
        executa(m.Conexao, kScriptRuim);
    };
    RespostasMensagem respostas;
    ASSERT_TRUE(frame->FormCreate());
    // the version step is skipped after a failed script
    EXPECT_EQ(passos.join(u' '), QStringLiteral("conexao loja executavel scripts"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), mensagemDoBanco);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // yet the rules, the server date and the caption are set
    EXPECT_TRUE(FiltroMensagens::instalado());
    EXPECT_EQ(gDataSistema.texto(), dataDoServidor());
    EXPECT_EQ(frame->windowTitle(), tituloEsperado());
    EXPECT_EQ(frame->painelStatus(3)->text(), QStringLiteral("Internet: Verificando..."));
}

TEST_F(BdFrmPrincipal, FalhaDaAtualizacaoDoExecutavelPulaOsScripts)
{
    // Throws without logging, so "executavel" is missing from the order below; the scripts and
    // version steps are missing because they were skipped.
    frame->passos.atualizaExecutavel = [] { throw Erro(QStringLiteral("Pasta do servidor inacessível.")); };
    RespostasMensagem respostas;
    ASSERT_TRUE(frame->FormCreate());
    EXPECT_EQ(passos.join(u' '), QStringLiteral("conexao loja"));
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Pasta do servidor inacessível."));
    EXPECT_EQ(gDataSistema.texto(), dataDoServidor());
}

TEST_F(BdFrmPrincipal, SemConexaoOuSemLojaOProgramaTermina)
{
    frame->passos.CriarIniSQL = [](QWidget*, TDModulo&) { return false; };
    EXPECT_FALSE(frame->FormCreate());
    EXPECT_TRUE(gDataSistema.isEmpty());

    TFormPrincipal semLoja;
    semLoja.passos = frame->passos;
    // Replaces the refusing connection step that was just copied, so this frame gets as far as the
    // new shop.
    semLoja.passos.CriarIniSQL = [](QWidget*, TDModulo&) { return true; };
    semLoja.passos.CriarLojaNova = [this](QWidget*, TDModulo&) {
        passos << QStringLiteral("loja");
        return false;
    };
    EXPECT_FALSE(semLoja.FormCreate());
    // The first frame's refusing step logs nothing, so the single word comes from the second;
    // nothing runs after the shop is refused.
    EXPECT_EQ(passos.join(u' '), QStringLiteral("loja"));
    EXPECT_TRUE(gDataSistema.isEmpty());
}

/*
 * Runs the start-up update of the executable against temporary folders: the file dates decide
 * whether a server copy is newer, and its signature decides whether it replaces the installed
 * file. Each test puts a copy in the server folder, calls iniciaComoOPrograma and, when an
 * exchange starts, lets esperaATroca run the event loop until it ends. The outcome is read from
 * the bytes on disk, the messages collected and two counters, one for the program ending and one
 * for the login opening. A successful exchange ends the program without a login, while a refused
 * one shows an error and lets the login open.
 */
#include "shell/AtualizaExecutavel.h"

#include "fixtures/BancoLoja.h"
#include "fixtures/ChavesTeste.h"
#include "fixtures/Respostas.h"
#include "shell/FrmAtualizandoSistema.h"
#include "shell/FrmPrincipal.h"
#include "shell/Inicio.h"
#include "shell/Programa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The literal is split after \x7f because E is a hexadecimal digit: written together, the escape
// would swallow it and give other bytes.
const QByteArray kExecutavelEmUso = QByteArrayLiteral("\x7f" "ELF vesk em uso");
// The message texts are compared whole, so a change of wording or spacing in the program, even the
// space that ends the success text, has to be made here too.
const QString kAvisoServidor = QStringLiteral("Existe uma versão mais nova deste programa no servidor, portanto, o sistema "
                                      "será atualizado agora.");
const QString kErroServidor = QStringLiteral("Erro ao atualizar sistema!\nEntre em contato com a Corvane Informática pois "
                                     "seu sistema continua desatualizado.");
const QString kSucessoServidor = QStringLiteral("O sistema foi atualizado com sucesso! ");

// The start-up comparison with the server folder, the frame window offscreen
// and a stand-in executable in a temporary installation folder; the login is
// asked for as the start-up does, once the program goes on.
class BdAtualizaExecutavel : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(instalacao.isValid() && servidor.isValid());
        ASSERT_TRUE(gravaArquivoTeste(executavel(), kExecutavelEmUso));
        QFile::setPermissions(executavel(), QFile::permissions(executavel()) | QFileDevice::ExeOwner);
        // The installed file is dated one hour before agora, and the tests choose server dates
        // around that mark: -7200 is older, -3600 equal, -3540 a minute newer.
        defineData(executavel(), agora.addSecs(-3600));
        Programa::defineArquivoExecutavel(executavel());
        // defineEndServer is an UPDATE without a WHERE, so it needs this row to exist; on an empty
        // table it would change nothing and report no error.
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
        defineEndServer(servidor.path());

        frame = std::make_unique<TFormPrincipal>();
        FormPrincipal = frame.get();
        // Counts the request to end instead of acting on it, so a test can check that the program
        // would have closed and still carry on.
        frame->aoTerminar = [this] { ++terminou; };
    }
    void TearDown() override
    {
        // The frame was made after the base SetUp, so it is destroyed before the base TearDown.
        frame.reset();
        Programa::defineArquivoExecutavel(QString());
        BancoLoja::TearDown();
    }

    QString executavel() const { return instalacao.filePath(QStringLiteral("vesk")); }
    QString noServidor() const { return servidor.filePath(QStringLiteral("vesk")); }
    void defineEndServer(const QVariant& pasta)
    {
        Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET endServer = :e")).bind(QStringLiteral(":e"), pasta).exec();
    }
    static void defineData(const QString& arquivo, const QDateTime& quando)
    {
        QFile f(arquivo);
        // setFileTime needs an open file, and ReadWrite opens it without truncating, so the bytes
        // already written stay.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    void poeNoServidor(const QByteArray& bytes, const QDateTime& quando)
    {
        // The date is set after the bytes because writing stamps the file with the current time.
        ASSERT_TRUE(gravaArquivoTeste(noServidor(), bytes));
        defineData(noServidor(), quando);
    }
    // Every entry of the installation folder and of its "Old", hidden ones included.
    QStringList arquivos() const
    {
        const auto filtro = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // Entries come sorted by name, those of Old after them with a prefix, for example Old,
        // vesk, Old/Old_vesk. A missing Old adds nothing, so comparing the whole list also reveals
        // any leftover temporary file.
        QStringList r = QDir(instalacao.path()).entryList(filtro, QDir::Name);
        for (const QString& n : QDir(instalacao.filePath(QStringLiteral("Old"))).entryList(filtro, QDir::Name))
            r << QStringLiteral("Old/") + n;
        return r;
    }
    static TFrmAtualizandoSistema* janelaAguarde()
    {
        // The window is looked up among the application's top-level widgets, and only a visible
        // one counts, so a closed window still awaiting deletion gives null.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<TFrmAtualizandoSistema*>(w); j && j->isVisible()) return j;
        return nullptr;
    }

    // What the start-up does: the comparison, then the login once the program goes on.
    void iniciaComoOPrograma()
    {
        // Tests call this repeatedly on one frame, so it starts enabled each time and a disabled
        // frame can only come from the current run.
        frame->setEnabled(true);
        frame->passos.atualizaExecutavel = passosCriacaoPadrao().atualizaExecutavel;
        frame->atualizaExecutavel();
        // The callback runs at once when no exchange has started, and after a refused exchange
        // otherwise. The frame's state is taken inside it, since a check after the wait could not
        // tell whether the frame was enabled before the login.
        AtualizaExecutavel::aoSeguir([this] {
            ++logins;
            frameHabilitadoNoLogin = frame->isEnabled();
        });
    }
    void esperaATroca()
    {
        // Waits up to 30 seconds with the event loop running. A timeout fails the test but leaves
        // only this helper, so the caller's checks still run.
        ASSERT_TRUE(QTest::qWaitFor([] { return !AtualizaExecutavel::emAndamento(); }, 30000));
        QCoreApplication::processEvents();
    }

    // Taken once per test, so every file date is an offset from the same instant.
    const QDateTime agora = QDateTime::currentDateTime();
    QTemporaryDir instalacao;
    QTemporaryDir servidor;
    std::unique_ptr<TFormPrincipal> frame;
    RespostasMensagem respostas;
    int terminou = 0;
    int logins = 0;
    bool frameHabilitadoNoLogin = false;
};

}  // namespace

TEST_F(BdAtualizaExecutavel, SemCopiaMaisNovaNoServidorNadaAcontece)
{
    ChaveConfiadaTeste chave;
    const QByteArray assinado = chave.assina(QByteArrayLiteral("vesk do servidor"));
    const struct {
        const char* caso;
        std::function<void()> prepara;
    } casos[] = {
        {"cópia mais antiga", [&] { poeNoServidor(assinado, agora.addSecs(-7200)); }},
        {"cópia da mesma hora", [&] { poeNoServidor(assinado, agora.addSecs(-3600)); }},
        {"sem endServer", [&] {
             // The copy here is signed and newer than the installed file, so only the missing
             // folder setting can prevent the update; the blank setting below works the same way.
             poeNoServidor(assinado, agora.addSecs(60));
             // A null variant of string type is bound as SQL NULL, unlike the blank text of the
             // next case.
             defineEndServer(QVariant(QMetaType::fromType<QString>()));
         }},
        {"endServer em branco", [&] {
             poeNoServidor(assinado, agora.addSecs(60));
             defineEndServer(QStringLiteral("   "));
         }},
        {"pasta ausente", [&] { defineEndServer(servidor.filePath(QStringLiteral("nao-existe"))); }},
        {"arquivo ausente", [&] { QFile::remove(noServidor()); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Restores the folder that an earlier case may have cleared or changed. The server file
        // itself carries over between cases, which is why the last one removes it.
        defineEndServer(servidor.path());
        c.prepara();
        logins = 0;
        iniciaComoOPrograma();
        EXPECT_FALSE(AtualizaExecutavel::emAndamento());
        EXPECT_EQ(logins, 1) << "the login opens at once";
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_EQ(janelaAguarde(), nullptr);
        EXPECT_TRUE(respostas.exibidas.isEmpty());
        EXPECT_EQ(leArquivoTeste(executavel()), kExecutavelEmUso);
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")});
        EXPECT_EQ(terminou, 0);
    }
}

TEST_F(BdAtualizaExecutavel, CopiaMaisNovaAssinadaSubstituiEOProgramaTermina)
{
    ChaveConfiadaTeste chave;
    const QByteArray nova = chave.assina(QByteArrayLiteral("\x7f" "ELF vesk novo"));
    poeNoServidor(nova, agora.addSecs(-3600 + 60));  // a minute newer

    iniciaComoOPrograma();
    // The notice and the wait window are already there when the start-up call returns, while the
    // replacement is still under way.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), kAvisoServidor);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Atenção"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Aviso);
    EXPECT_FALSE(frame->isEnabled());
    // A QPointer turns null when its window is deleted, which the last check of this test relies
    // on.
    QPointer<TFrmAtualizandoSistema> aguarde = janelaAguarde();
    ASSERT_TRUE(aguarde);
    EXPECT_EQ(aguarde->windowTitle(), QStringLiteral("Aguarde..."));
    EXPECT_TRUE(aguarde->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(aguarde->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(aguarde->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Aguarde por favor...\n\nAtualizando Sistema!"));
    EXPECT_EQ(aguarde->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("Atenção... o sistema será fechado após atualização!"));
    EXPECT_EQ(logins, 0) << "no login while the executable is replaced";

    esperaATroca();
    EXPECT_EQ(leArquivoTeste(executavel()), nova);
    EXPECT_TRUE(QFile::permissions(executavel()) & QFileDevice::ExeOwner);
    // With no Old folder beforehand, the replaced executable ends up inside it under the Old_
    // prefix.
    EXPECT_EQ(leArquivoTeste(instalacao.filePath(QStringLiteral("Old/Old_vesk"))), kExecutavelEmUso);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("Old"), QStringLiteral("vesk"), QStringLiteral("Old/Old_vesk")}));
    ASSERT_EQ(respostas.exibidas.size(), 2);
    EXPECT_EQ(respostas.ultimoTexto(), kSucessoServidor);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Sucesso!"));
    EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Informacao);
    EXPECT_EQ(terminou, 1) << "ends without the exit question";
    EXPECT_EQ(logins, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(aguarde.isNull()) << "the wait window closed and freed";
}

TEST_F(BdAtualizaExecutavel, CopiaSemAssinaturaNaoSubstituiEOProgramaSegue)
{
    // The test key is in place here too, so the refusal comes from the copy's missing or foreign
    // signature and not from the lack of a key.
    ChaveConfiadaTeste chave;
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"sem assinatura", QByteArrayLiteral("vesk novo sem assinatura")},
        {"outra chave", ChaveConfiadaTeste::assinaComOutraChave(QByteArrayLiteral("vesk novo"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared for each case so that the size of 2 below means one notice and one error;
        // terminou is left alone, as it must stay 0 throughout.
        respostas.exibidas.clear();
        logins = 0;
        poeNoServidor(c.bytes, agora.addSecs(60));
        iniciaComoOPrograma();
        EXPECT_EQ(respostas.ultimoTexto(), kAvisoServidor);
        EXPECT_EQ(logins, 0);
        esperaATroca();
        EXPECT_EQ(leArquivoTeste(executavel()), kExecutavelEmUso);
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")}) << "no copy left behind";
        ASSERT_EQ(respostas.exibidas.size(), 2);
        EXPECT_EQ(respostas.ultimoTexto(), kErroServidor);
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
        EXPECT_EQ(terminou, 0) << "the program goes on with the running version";
        EXPECT_EQ(logins, 1);
        EXPECT_TRUE(frameHabilitadoNoLogin);
        EXPECT_EQ(janelaAguarde(), nullptr);
    }
}

// Files left by earlier updates: the previous version kept in "Old" and a
// stale file of the aside name. Two updates in a row both succeed.
TEST_F(BdAtualizaExecutavel, SobrasDeAtualizacoesAnterioresNaoImpedemAProxima)
{
    ChaveConfiadaTeste chave;
    QDir(instalacao.path()).mkdir(QStringLiteral("Old"));
    ASSERT_TRUE(gravaArquivoTeste(instalacao.filePath(QStringLiteral("Old/Old_vesk")), "muito antiga"));
    ASSERT_TRUE(gravaArquivoTeste(instalacao.filePath(QStringLiteral("Old_vesk")), "sobra"));

    QByteArray anterior = kExecutavelEmUso;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        respostas.exibidas.clear();
        terminou = 0;
        const QByteArray nova = chave.assina(QByteArrayLiteral("vesk versao ") + QByteArray::number(vez));
        // The first copy is dated 120 seconds after agora and the second 240, so the second is
        // also newer than the first.
        poeNoServidor(nova, agora.addSecs(120 * vez));
        iniciaComoOPrograma();
        esperaATroca();
        EXPECT_EQ(leArquivoTeste(executavel()), nova) << "the newest each time";
        // Old/Old_vesk already exists and keeps its bytes, so the replaced executable stays beside
        // the new one as Old_vesk, overwriting the stale file in round one and the round-one copy
        // in round two.
        EXPECT_EQ(leArquivoTeste(instalacao.filePath(QStringLiteral("Old_vesk"))), anterior);
        EXPECT_EQ(leArquivoTeste(instalacao.filePath(QStringLiteral("Old/Old_vesk"))), QByteArray("muito antiga"));
        ASSERT_EQ(respostas.exibidas.size(), 2);
        EXPECT_EQ(respostas.ultimoTexto(), kSucessoServidor);
        EXPECT_EQ(terminou, 1);
        EXPECT_EQ(arquivos(), QStringList({QStringLiteral("Old"), QStringLiteral("Old_vesk"), QStringLiteral("vesk"),
                                           QStringLiteral("Old/Old_vesk")}));
        // The version just installed is what the next round must find set aside.
        anterior = nova;
    }
}

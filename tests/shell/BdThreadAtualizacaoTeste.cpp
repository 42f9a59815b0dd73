/*
 * Runs the update check against a real database and a temporary installation folder, then looks at
 * the three things it can change: the stored row, the files on disk and the messages shown. A test
 * stores a program copy with a version and a flag, and verifica() starts one check on its thread,
 * waits for it and lets the main thread handle what it sent back. Depending on the version
 * comparison, the check stores the running executable, installs the stored copy or leaves both
 * alone. Settings, executable path, statement observer and the memory of earlier checks are shared
 * by the whole process, so the fixture sets or clears them around each test.
 */
#include "shell/ThreadAtualizacao.h"

#include "fixtures/BancoLoja.h"
#include "fixtures/ChavesTeste.h"
#include "fixtures/Respostas.h"
#include "shell/Programa.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The literal is split after \x7f because a hexadecimal escape takes as many hex digits as follow,
// and the E of ELF is one.
const QByteArray kEmExecucao = QByteArrayLiteral("\x7f" "ELF vesk 2.1.1.0 em execucao");

// A stand-in executable in a temporary installation folder, the running
// version 2.1.1.0, the pauses shortened; each check runs on its thread as
// the data module's tick starts it.
class BdThreadAtualizacao : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        // The base SetUp may have skipped or failed without stopping this one, and the steps below
        // are of no use then.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(instalacao.isValid());
        ASSERT_TRUE(gravaArquivoTeste(executavel(), kEmExecucao));
        // A file just written is not executable. The owner's execute bit is set here so that tests
        // can see whether an installation or an undone one keeps it.
        QFile::setPermissions(executavel(), QFile::permissions(executavel()) | QFileDevice::ExeOwner);
        Programa::defineArquivoExecutavel(executavel());
        // Starts from the default settings and changes two: the version taken as running and the
        // pause, cut to 5 ms to keep the tests short.
        TAtualizacao::Ajustes a;
        a.versao = QStringLiteral("2.1.1.0");
        a.pausaMs = 5;
        TAtualizacao::defineAjustes(a);
        // What checks in an earlier test remembered would change the outcome of the first check
        // here.
        TAtualizacao::esquece();
    }
    void TearDown() override
    {
        // Observers capture locals of the test body by reference, and those are gone by the time
        // TearDown runs. It also covers a test that left early through a failed ASSERT.
        Consulta::defineObservador({});
        TAtualizacao::defineAjustes({});
        TAtualizacao::esquece();
        Programa::defineArquivoExecutavel(QString());
        BancoLoja::TearDown();
    }

    QString executavel() const { return instalacao.filePath(QStringLiteral("vesk")); }
    QString antigo() const { return instalacao.filePath(QStringLiteral("OLD_Vesk_Delivery")); }
    // Every name in the installation folder, hidden ones included.
    QStringList arquivos() const
    {
        // Sorted by name, so a test can compare the whole list at once. That comparison is what
        // catches a temporary file or an old name left behind.
        return QDir(instalacao.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Writes the row of system 14 directly, as another workstation would have left it. The version
    // is a QVariant so that a test can store NULL.
    void guarda(const QVariant& versao, const QByteArray& binario, int flag)
    {
        Consulta(db())
            .sql(QStringLiteral("INSERT INTO ProgramasCorvane (cdSistema, nrVersao, dsBinary, Flag) "
                                "VALUES (14, :v, :b, :f)"))
            .bind(QStringLiteral(":v"), versao)
            .bind(QStringLiteral(":b"), QVariant(binario))
            .bind(QStringLiteral(":f"), flag)
            .exec();
    }
    void guardaNova(const QString& versao, const QByteArray& binario)
    {
        // The table's key allows one row for system 14, so the former one goes before the new one
        // is inserted.
        sql(QStringLiteral("DELETE FROM ProgramasCorvane"));
        guarda(versao, binario, 1);
    }
    struct Linha {
        QString versao;
        QByteArray binario;
        int flag = -1;
    };
    // Reads the row back through the main connection. nullopt means there is no row, which differs
    // from a row whose fields are empty.
    std::optional<Linha> linha()
    {
        Consulta q(db());
        q.sql(QStringLiteral("SELECT nrVersao, dsBinary, Flag FROM ProgramasCorvane WHERE cdSistema = 14")).exec();
        if (!q.next()) return std::nullopt;
        return Linha{q.texto(QStringLiteral("nrVersao")), q.valor(QStringLiteral("dsBinary")).toByteArray(),
                     q.inteiro(QStringLiteral("Flag"))};
    }
    int linhas() { return escalar(QStringLiteral("SELECT COUNT(*) FROM ProgramasCorvane")).toInt(); }

    // One tick: the check on its thread, then what it sent to the main thread.
    void verifica()
    {
        // Held by a QPointer because the thread object may be deleted once the main thread runs
        // its events again.
        QPointer<TAtualizacao> t = TAtualizacao::inicia(*m_modulo);
        ASSERT_TRUE(t);
        // Holds even if the thread has already finished: the timer starts again through the main
        // thread's events, and none have run since inicia().
        EXPECT_FALSE(m_modulo->tmrAtualizacao.isActive()) << "no tick while the check runs";
        // wait() blocks without running events, so what the check posted to this thread is still
        // pending afterwards. The qWaitFor below delivers it until the timer is active again, and
        // processEvents() takes whatever is left, so callers can look at messages and files at
        // once.
        ASSERT_TRUE(t->wait(30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_modulo->tmrAtualizacao.isActive(); }, 60000));
        QCoreApplication::processEvents();
    }

    QTemporaryDir instalacao;
    RespostasMensagem respostas;
};

const QString kSucessoTabela = QStringLiteral("Vesk_Delivery foi atualizado(a).\rAs alterações terão efeito após sua "
                                        "reinicialização.");
const QString kFalhaTabela = QStringLiteral("Ocorreu um problema durante a atualização. O sistema não foi atualizado");

}  // namespace

TEST(CompararVersao, NumerosNaoTexto)
{
    const struct {
        const char* banco;
        const char* local;
        int esperado;
    } casos[] = {
        {"2.1.2.0", "2.1.1.0", 1},   {"2.1.0.5", "2.1.1.0", 0},     {"2.1.1.0", "2.1.1.0", 2},
        {"2.10.0.0", "2.9.9.9", 1},  {"2.9.9.9", "2.10.0.0", 0},    {"3.0.0.0", "2.99.99.99", 1},
        {"2.1.1.10", "2.1.1.9", 1},  {" 2 . 1 . 1 . 0 ", "2.1.1.0", 2}, {"2.1", "2.1.1.0", -1},
        {"2.1.1.0", "2.1", -1},      {"0", "2.1.1.0", -1},          {"2.1.1.0.1", "2.1.1.0", -1},
        {"2.1.a.0", "2.1.1.0", -1},  {"", "2.1.1.0", -1},           {"2.1..0", "2.1.1.0", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TAtualizacao::CompararVersao(QString::fromUtf8(c.banco), QString::fromUtf8(c.local)), c.esperado)
            << c.banco << " x " << c.local;
    EXPECT_EQ(TAtualizacao::NomeDoSistema(TAtualizacao::CodigoDoSistema()), QStringLiteral("Vesk_Delivery"));
}

TEST_F(BdThreadAtualizacao, SemLinhaGuardaOExecutavelEmExecucao)
{
    verifica();
    const auto l = linha();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->versao, QStringLiteral("2.1.1.0"));
    EXPECT_EQ(l->binario, kEmExecucao);
    EXPECT_EQ(l->flag, 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")});
}

// Two workstations on their first tick: the other's row goes in after this
// check found none and before this one inserts; the key refuses this insert.
TEST_F(BdThreadAtualizacao, DuasEstacoesNoPrimeiroTiqueGuardamUmaLinha)
{
    QSqlDatabase outra = outraConexao(QStringLiteral("outra_estacao"));
    // Set on the check's thread and read on this one, hence atomic.
    std::atomic<bool> leu{false};
    Consulta::defineObservador([&leu](const Consulta::Executada& e) {
        if (e.sql.contains(QLatin1String("COALESCE(nrVersao"))) leu = true;
    });
    // The order makes the collision certain. The other row is inserted but not committed, so the
    // check's SELECT cannot see it and the check goes on to insert its own. Committed before that
    // SELECT, the row would be found and the refused insert never reached.
    Transacao t(outra);
    Consulta(outra)
        .sql(QStringLiteral("INSERT INTO ProgramasCorvane VALUES (14, '2.1.1.0', :b, 1)"))
        .bind(QStringLiteral(":b"), QVariant(QByteArrayLiteral("da outra estacao")))
        .exec();

    // The steps of verifica() are written out here because the commit has to fall between the
    // check's read and its end.
    QPointer<TAtualizacao> check = TAtualizacao::inicia(*m_modulo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leu.load(); }, 30000));
    t.commit();
    ASSERT_TRUE(check->wait(30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_modulo->tmrAtualizacao.isActive(); }, 60000));
    QCoreApplication::processEvents();

    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(linha()->binario, QByteArrayLiteral("da outra estacao"));
    // A refused insert is no error for the user: the other workstation has already stored a copy.
    EXPECT_TRUE(respostas.exibidas.isEmpty());

    // the next tick finds the row and, with the same version, does nothing
    verifica();
    EXPECT_EQ(linha()->binario, QByteArrayLiteral("da outra estacao"));
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdThreadAtualizacao, CopiaGuardadaMaisAntigaRecebeAEmExecucao)
{
    guarda(QStringLiteral("2.1.0.5"), QByteArrayLiteral("versao antiga"), 1);
    verifica();
    const auto l = linha();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->versao, QStringLiteral("2.1.1.0"));
    EXPECT_EQ(l->binario, kEmExecucao);
    EXPECT_EQ(l->flag, 1);
    EXPECT_TRUE(respostas.exibidas.isEmpty());
    EXPECT_EQ(leArquivoTeste(executavel()), kEmExecucao);
}

TEST_F(BdThreadAtualizacao, VersoesIguaisNaoLiberadasOuMalFormadasNaoMudamNada)
{
    ChaveConfiadaTeste chave;
    // Properly signed, so in each case only the version or the flag can be what holds the
    // installation back.
    const QByteArray assinado = chave.assina(QByteArrayLiteral("vesk novo"));
    const struct {
        const char* caso;
        QVariant versao;
        int flag;
        const char* emExecucao;
    } casos[] = {
        {"iguais", QStringLiteral("2.1.1.0"), 1, "2.1.1.0"},
        {"mais nova, não liberada", QStringLiteral("2.1.2.0"), 0, "2.1.1.0"},
        {"mais antiga, não liberada", QStringLiteral("2.1.0.5"), 0, "2.1.1.0"},
        {"guardada com dois números", QStringLiteral("2.1"), 1, "2.1.1.0"},
        {"guardada sem versão", QVariant(QMetaType::fromType<QString>()), 1, "2.1.1.0"},
        {"em execução com dois números", QStringLiteral("2.1.2.0"), 1, "2.1"},
    };
    // Each case starts from a single fresh row, and the checks on file, folder and messages hold
    // for all of them, since no case may leave anything for the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("DELETE FROM ProgramasCorvane"));
        guarda(c.versao, assinado, c.flag);
        // Takes the current settings and replaces only the version, which keeps the short pause
        // set in SetUp.
        TAtualizacao::Ajustes a = TAtualizacao::ajustes();
        a.versao = QString::fromUtf8(c.emExecucao);
        TAtualizacao::defineAjustes(a);
        // Read back before the check instead of using c.versao, so that the NULL version is
        // compared in the form the database returns it.
        const auto antes = linha();
        verifica();
        const auto depois = linha();
        ASSERT_TRUE(depois);
        EXPECT_EQ(depois->versao, antes->versao);
        EXPECT_EQ(depois->binario, assinado);
        EXPECT_EQ(depois->flag, c.flag);
        EXPECT_EQ(leArquivoTeste(executavel()), kEmExecucao);
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")});
        EXPECT_TRUE(respostas.exibidas.isEmpty());
    }
}

TEST_F(BdThreadAtualizacao, CopiaMaisNovaAssinadaSubstituiOExecutavel)
{
    ChaveConfiadaTeste chave;
    const QByteArray nova = chave.assina(QByteArrayLiteral("\x7f" "ELF vesk 2.1.2.0"));
    guarda(QStringLiteral("2.1.2.0"), nova, 1);
    // A file already bearing the old name must not block the exchange. Afterwards that name holds
    // the executable just replaced and not these bytes.
    ASSERT_TRUE(gravaArquivoTeste(antigo(), "sobra de outra atualizacao"));

    verifica();
    EXPECT_EQ(leArquivoTeste(executavel()), nova) << "installed whole, signature included";
    EXPECT_TRUE(QFile::permissions(executavel()) & QFileDevice::ExeOwner) << "still executable";
    EXPECT_EQ(leArquivoTeste(antigo()), kEmExecucao);
    EXPECT_EQ(arquivos(), QStringList({QStringLiteral("OLD_Vesk_Delivery"), QStringLiteral("vesk")}));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), kSucessoTabela);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Informação"));
    EXPECT_EQ(TAtualizacao::VersaoDoExecutavel(), QStringLiteral("2.1.2.0"));

    // the next tick compares with the file now on disk: nothing is downloaded
    QStringList comandos;
    // The observer adds to the list from the check's thread.
    QMutex mutex;
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        QMutexLocker l(&mutex);
        comandos << e.sql;
    });
    verifica();
    Consulta::defineObservador({});
    // The binary column appears in no statement of the second check, so the version alone was
    // enough to decide.
    EXPECT_FALSE(comandos.join(u'\n').contains(QLatin1String("dsBinary"))) << qPrintable(comandos.join(u'\n'));
    EXPECT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(leArquivoTeste(executavel()), nova);
    EXPECT_EQ(linha()->versao, QStringLiteral("2.1.2.0"));
}

TEST_F(BdThreadAtualizacao, DezVemDepoisDeNove)
{
    ChaveConfiadaTeste chave;
    TAtualizacao::Ajustes a = TAtualizacao::ajustes();
    a.versao = QStringLiteral("2.9.9.9");
    TAtualizacao::defineAjustes(a);
    const QByteArray nova = chave.assina(QByteArrayLiteral("vesk 2.10.0.0"));
    guarda(QStringLiteral("2.10.0.0"), nova, 1);
    verifica();
    EXPECT_EQ(leArquivoTeste(executavel()), nova);
    EXPECT_EQ(linha()->versao, QStringLiteral("2.10.0.0"));
    EXPECT_EQ(respostas.ultimoTexto(), kSucessoTabela);
}

TEST_F(BdThreadAtualizacao, CopiaSemAssinaturaValidaNaoTocaNoExecutavel)
{
    ChaveConfiadaTeste chave;
    // Three ways for a signature to fail: none at all, one made with another key, and contents
    // altered after signing. All must end alike, before any file is touched.
    const struct {
        const char* caso;
        QByteArray binario;
    } casos[] = {
        {"sem assinatura", QByteArrayLiteral("vesk 2.1.2.0 sem assinatura")},
        {"outra chave", ChaveConfiadaTeste::assinaComOutraChave(QByteArrayLiteral("vesk 2.1.2.0"))},
        {"um byte trocado", [&] {
             QByteArray b = chave.assina(QByteArrayLiteral("vesk 2.1.2.0"));
             b[2] = 'X';
             return b;
         }()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TAtualizacao::esquece();
        respostas.exibidas.clear();
        guardaNova(QStringLiteral("2.1.2.0"), c.binario);
        verifica();
        EXPECT_EQ(leArquivoTeste(executavel()), kEmExecucao);
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")}) << "no temporary file, no old name";
        ASSERT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(respostas.ultimoTexto(), kFalhaTabela);
        EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
        EXPECT_EQ(respostas.exibidas.last().icone, Mensagem::Icone::Erro);
        EXPECT_EQ(linha()->binario, c.binario) << "the stored copy stays as it was";

        // the same refused copy again: nothing shown, nothing touched
        verifica();
        EXPECT_EQ(respostas.exibidas.size(), 1);
        EXPECT_EQ(leArquivoTeste(executavel()), kEmExecucao);
        EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")});
    }

    // a new stored version, signed, is tried and installed
    const QByteArray nova = chave.assina(QByteArrayLiteral("vesk 2.1.3.0"));
    // esquece() is not called here on purpose of the check: a different stored version is enough
    // for a new attempt after a refusal.
    guardaNova(QStringLiteral("2.1.3.0"), nova);
    verifica();
    EXPECT_EQ(leArquivoTeste(executavel()), nova);
    EXPECT_EQ(leArquivoTeste(antigo()), kEmExecucao);
    EXPECT_EQ(respostas.ultimoTexto(), kSucessoTabela);
}

TEST_F(BdThreadAtualizacao, FalhaAoPorACopiaNoLugarDevolveOExecutavel)
{
    ChaveConfiadaTeste chave;
    TAtualizacao::Ajustes a = TAtualizacao::ajustes();
    const QString exe = executavel();
    // An installation makes two renames, the executable to its old name and then the copy to the
    // executable's name. Only the second fails here. Putting the old file back has the same target
    // but a source ending in OLD_Vesk_Delivery, so it goes through. exe is captured by value
    // because the function is called later, from the check.
    a.renomeia = [exe](const QString& de, const QString& para) {
        if (para == exe && !de.endsWith(QLatin1String("OLD_Vesk_Delivery"))) return false;  // the copy's rename
        return QFile::rename(de, para);
    };
    TAtualizacao::defineAjustes(a);
    guarda(QStringLiteral("2.1.2.0"), chave.assina(QByteArrayLiteral("vesk 2.1.2.0")), 1);

    verifica();
    EXPECT_EQ(leArquivoTeste(executavel()), kEmExecucao);
    EXPECT_TRUE(QFile::permissions(executavel()) & QFileDevice::ExeOwner);
    // One name left means that the old name was given back and the copy that could not be placed
    // was removed.
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("vesk")});
    EXPECT_EQ(respostas.ultimoTexto(), kFalhaTabela);
    // A failed exchange must not count as installed, or later checks would take the file on disk
    // for 2.1.2.0.
    EXPECT_EQ(TAtualizacao::VersaoDoExecutavel(), QStringLiteral("2.1.1.0"));
}

// The timer stands still while a check runs and ticks again after it; the
// check runs nothing on the main connection, where a transaction may be open.
TEST_F(BdThreadAtualizacao, TemporizadorParadoDuranteAVerificacaoQueNaoUsaAConexaoPrincipal)
{
    ChaveConfiadaTeste chave;
    TAtualizacao::Ajustes a = TAtualizacao::ajustes();
    // Long enough for the main thread to run its events many times during the check and look at
    // the timer in between.
    a.pausaMs = 150;
    TAtualizacao::defineAjustes(a);
    guarda(QStringLiteral("2.1.2.0"), chave.assina(QByteArrayLiteral("vesk 2.1.2.0")), 1);

    // a save in progress on the main connection (on SQLite it holds the write
    // lock; the check only reads and replaces files)
    Transacao t(db());
    Consulta(db()).sql(QStringLiteral("INSERT INTO ProgramasCorvane VALUES (99, '1.0.0.0', NULL, 0)")).exec();
    QStringList conexoes;
    QMutex mutex;
    // Set after the insert above, which runs on the main connection and would otherwise be in the
    // list.
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        QMutexLocker l(&mutex);
        conexoes << e.conexao;
    });

    int tiques = 0;
    QPointer<TAtualizacao> check;
    bool ativoDuranteAVerificacao = false;
    // Only the first tick starts a check; later ones are just counted, so a second tick proves
    // that the timer came back without starting another check.
    m_modulo->aoTemporizador = [&] {
        ++tiques;
        if (tiques == 1) check = TAtualizacao::inicia(*m_modulo);
    };
    // 10 ms is far below the 150 ms pause, so a timer left running would tick several times during
    // the check and be noticed.
    m_modulo->tmrAtualizacao.setInterval(10);
    m_modulo->tmrAtualizacao.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiques >= 1; }, 60000));
    // the timer looked at each time the events have run while the check runs
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // check turns null if the thread object is deleted, which also counts as finished. The
            // flag below keeps a true once seen, so a single sighting of an active timer is enough
            // to fail.
            const bool rodando = check && check->isRunning();
            if (rodando) ativoDuranteAVerificacao = ativoDuranteAVerificacao || m_modulo->tmrAtualizacao.isActive();
            return !rodando;
        },
        60000));
    EXPECT_EQ(tiques, 1) << "no tick while the check ran";
    EXPECT_FALSE(ativoDuranteAVerificacao);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiques >= 2; }, 60000)) << "ticks again after it";
    // The timer and its callback are stopped before the locals they use go out of scope.
    m_modulo->tmrAtualizacao.stop();
    m_modulo->aoTemporizador = nullptr;
    Consulta::defineObservador({});

    EXPECT_EQ(respostas.ultimoTexto(), kSucessoTabela);
    {
        QMutexLocker l(&mutex);
        // Without this, a check that ran no statement would pass the loop below with nothing to
        // compare.
        ASSERT_FALSE(conexoes.isEmpty());
        for (const QString& c : std::as_const(conexoes))
            EXPECT_TRUE(c.startsWith(QLatin1String("ConexaoThread"))) << qPrintable(c);
    }
    // the save in progress is untouched: still open, its row there, and it rolls back whole
    EXPECT_TRUE(Transacao::emCurso(db()));
    // Asked on the main connection, which sees its own uncommitted row. One before the rollback
    // and none after it show that the check neither committed nor ended this transaction.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ProgramasCorvane WHERE cdSistema = 99")).toInt(), 1);
    t.rollback();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ProgramasCorvane WHERE cdSistema = 99")).toInt(), 0);
}

/*
 * Tests the update client against a live FTP server on the loopback address: update lists, signed
 * downloads, messages, an upload, and the pop-up with its foreground and background checks. A test
 * puts files under the server's root and dated files in a temporary program folder, calls TNegFtp
 * or TBuscaObjeto, and then compares what both sides hold. The accounts and the installation
 * number come from the settings and the configuration row, so the fixture writes these before a
 * session is opened. The pop-up is found through one process-wide accessor and outlives the call
 * that showed it, so it must be deleted between tests.
 */
#include "shell/NegFtp.h"

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "domain/DAOFtp.h"
#include "fixtures/BancoLoja.h"
#include "fixtures/ChavesTeste.h"
#include "fixtures/Espera.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "fixtures/ServidorFtpTeste.h"
#include "fixtures/ServidorHttpTeste.h"
#include "platform/CodePage1252.h"
#include "platform/Erros.h"
#include "shell/BuscaObjetos.h"
#include "shell/FormPopUpAtualizacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Lists and messages are read from this tree, while the files they name are downloaded from the
// other one. Both paths are relative to the server's root and end in a slash because names are
// appended directly.
const QString kAtualizacoes = QStringLiteral("Download/Arquivos/Atualizacoes/");
const QString kDownloads = QStringLiteral("httpdocs/Arquivos/Atualizacoes/Geral/");

// The vendor's server played by a real FTP server; the program's folder a
// temporary one holding its settings; the installation's number in the
// configuration row.
class BdNegFtp : public BancoLoja {
protected:
    void SetUp() override
    {
        BancoLoja::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Without a listening server the tests would fail later for reasons that look unrelated,
        // so its own error text is shown here.
        ASSERT_TRUE(servidor.falha().isEmpty()) << qPrintable(servidor.falha());
        // The number is stored as text; 7 selects folders such as Clientes/7 and XML/7 in the
        // tests below.
        sql(QStringLiteral("INSERT INTO Configuracao (cdConfiguracao, cdCodFtp) VALUES (1, '7')"));
        const QString ini = pasta.arquivo(QStringLiteral("Corvane.ini"));
        const QString secao = QStringLiteral("ATUALIZACAO");
        // Two accounts are written, one with plain keys and one with the suffix, for example Porta
        // and PortaVerificacao. Both point at the same server, so a test can spoil the checking
        // account alone.
        for (const QString& sufixo : {QString(), QStringLiteral("Verificacao")}) {
            GravaIni(secao, QStringLiteral("Servidor") + sufixo, QStringLiteral("127.0.0.1"), ini);
            // The port is known only once the server is running, so it is read from there.
            GravaIni(secao, QStringLiteral("Porta") + sufixo, QString::number(servidor.porta()), ini);
            GravaIni(secao, QStringLiteral("Usuario") + sufixo, QStringLiteral("corvane"), ini);
            // The password goes to the secrets file, apart from the other settings.
            GravaIni(secao, QStringLiteral("Senha") + sufixo, QStringLiteral("s3nh4"), Segredos::arquivo());
        }
        // UploadXml builds the address it returns on this base.
        GravaIni(secao, QStringLiteral("UrlArquivos"), QStringLiteral("https://arquivos.corvane.test/"), ini);
    }
    void TearDown() override
    {
        // Left open, the pop-up would be found by the next test and would keep its checks from
        // showing a new one.
        if (TFormPopUpAtualizacao* p = TFormPopUpAtualizacao::aberto()) delete p;
        BancoLoja::TearDown();
    }

    // Creates missing folders first, so a test can name a deep path straight away. A fatal
    // assertion here ends only this helper; the calling test carries on with the failure recorded.
    void noServidor(const QString& caminho, const QByteArray& bytes) const
    {
        QDir(servidor.raiz()).mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(gravaArquivoTeste(QDir(servidor.raiz()).filePath(caminho), bytes));
    }
    bool existeNoServidor(const QString& caminho) const { return QFileInfo::exists(QDir(servidor.raiz()).filePath(caminho)); }
    // A file of the program's folder written at that moment.
    void local(const QString& nome, const QByteArray& bytes, const QDateTime& quando) const
    {
        ASSERT_TRUE(gravaArquivoTeste(pasta.arquivo(nome), bytes));
        QFile f(pasta.arquivo(nome));
        // Setting the time needs an open file, and this mode opens it without cutting off the
        // bytes just written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    QStringList arquivosLocais() const
    {
        // Hidden and system files are included so that a forgotten temporary file would show up.
        // The sort respects case, so Corvane.ini and Segredos.ini come before names in small
        // letters.
        return QDir(pasta.caminho()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static QStringList nomes(const QList<TArquivoFTP>& l)
    {
        QStringList r;
        for (const TArquivoFTP& a : l) r << a.descricao;
        return r;
    }
    // The list functions find Geral, Clientes and 0 from the session's current folder, so it has
    // to stand here before they are called.
    std::unique_ptr<Ftp::Sessao> sessaoEmAtualizacoes() const
    {
        auto s = std::make_unique<Ftp::Sessao>(TNegFtp::contaVerificacao());
        s->mudaPasta(kAtualizacoes);
        return s;
    }
    static TFormPopUpAtualizacao* esperaPopUp()
    {
        // The wait keeps the event loop running, which the background check needs in order to show
        // its window. Null means that time ran out, so callers assert the result.
        if (!QTest::qWaitFor([] { return TFormPopUpAtualizacao::aberto() != nullptr; }, Espera::kPrazoMs))
            return nullptr;
        return TFormPopUpAtualizacao::aberto();
    }
    // Until the background checks have ended, the pop-up of one that found
    // updates shown.
    static bool esperaVerificacoes()
    {
        return QTest::qWaitFor([] { return !TBuscaObjeto::VerificacaoEmAndamento(); }, Espera::kPrazoMs);
    }

    PastaPrograma pasta;
    // The same user and password that SetUp writes to the settings; if they differed, the logins
    // would be refused.
    ServidorFtpTeste servidor{QStringLiteral("corvane"), QStringLiteral("s3nh4")};
    // Fixed once per test, so that file times and list dates counted from it cannot drift apart
    // while the test runs.
    const QDateTime agora = QDateTime::currentDateTime();
};

}  // namespace

TEST_F(BdNegFtp, ColunasDaConfiguracao)
{
    sql(QStringLiteral("UPDATE Configuracao SET Proxy = 'proxy.loja:3128', UsuarioProxy = 'ana', "
                       "SenhaProxy = 'segredo'"));
    EXPECT_EQ(TDAOFtp::getCodFtp(), QStringLiteral("7"));
    EXPECT_EQ(TDAOFtp::getVProxy(), QStringLiteral("proxy.loja:3128"));
    EXPECT_EQ(TDAOFtp::getVUsuarioProxy(), QStringLiteral("ana"));
    EXPECT_EQ(TDAOFtp::getVSenhaProxy(), QStringLiteral("segredo"));
    // The update account carries the proxy columns; the checking account, looked at below, leaves
    // the proxy empty although the same row is in force.
    const Ftp::Conta c = TNegFtp::contaAtualizacao();
    EXPECT_EQ(c.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.porta, servidor.porta());
    EXPECT_EQ(c.usuario, QStringLiteral("corvane"));
    EXPECT_EQ(c.senha, QStringLiteral("s3nh4"));
    EXPECT_EQ(c.proxy, QStringLiteral("proxy.loja:3128"));
    EXPECT_EQ(c.usuarioProxy, QStringLiteral("ana"));
    EXPECT_EQ(c.senhaProxy, QStringLiteral("segredo"));
    EXPECT_TRUE(TNegFtp::contaVerificacao().proxy.isEmpty());

    // Text that is a whole number once trimmed gives that number, so " 3 " gives 3. Anything else
    // gives 0: letters, "1.5", empty text and a NULL column.
    const struct {
        QVariant coluna;
        int numero;
    } casos[] = {{QStringLiteral("12"), 12}, {QStringLiteral(" 3 "), 3}, {QStringLiteral("abc"), 0},
                 {QStringLiteral("1.5"), 0}, {QStringLiteral(""), 0}, {QVariant(QMetaType::fromType<QString>()), 0}};
    for (const auto& c : casos) {
        // The value is bound rather than written into the statement, so the typed null in the last
        // case reaches the column as a real NULL.
        Consulta(db()).sql(QStringLiteral("UPDATE Configuracao SET cdCodFtp = :c")).bind(QStringLiteral(":c"), c.coluna).exec();
        EXPECT_EQ(TNegFtp::getCodFtp(), c.numero) << qPrintable(c.coluna.toString());
    }
    // With no configuration row at all, the getters fall back to an empty string and to 0 instead
    // of failing.
    sql(QStringLiteral("DELETE FROM Configuracao"));
    EXPECT_EQ(TDAOFtp::getVProxy(), QString());
    EXPECT_EQ(TNegFtp::getCodFtp(), 0);
}

TEST_F(BdNegFtp, ListaOQueFaltaOuEstaMaisVelhoNaPastaDoPrograma)
{
    const QString foraDaPasta = QStringLiteral("vesk-teste-%1").arg(QCoreApplication::applicationPid());
    // Each line holds name, date and command between bars, and blanks around them are dropped.
    // Three lines survive: novo.dll has no local copy, antigo.dll is dated yesterday against a
    // copy two days old, and ação.txt counts although its line has no ending. The others drop out
    // because the local copy is newer or equally old, the name is empty or leads to another
    // folder, the date does not exist, or the hour is missing.
    noServidor(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt"),
               CodePage1252::codifica(QStringLiteral("novo.dll | 01/01/2030 10:00:00 | X\r\n"
                                                     "velho.dll|01/01/2020 10:00:00|\r\n"
                                                     "antigo.dll|%1|copiar\r\n"
                                                     "igual.dll|%2|\r\n"
                                                     "../%3|01/01/2030 10:00:00|\r\n"
                                                     "/tmp/%3|01/01/2030 10:00:00|\r\n"
                                                     "a/b|01/01/2030 10:00:00|\r\n"
                                                     "a\\b|01/01/2030 10:00:00|\r\n"
                                                     "..|01/01/2030 10:00:00|\r\n"
                                                     "|01/01/2030 10:00:00|\r\n"
                                                     "data.dll|31/02/2030 10:00:00|\r\n"
                                                     "sem-hora.dll|01/01/2030|\r\n"
                                                     "\r\n"
                                                     "ação.txt|01/01/2030 10:00:00|")
                                          .arg(agora.addDays(-1).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                               QDateTime(agora.date(), QTime(8, 0)).toString(
                                                   QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                               foraDaPasta)));
    local(QStringLiteral("velho.dll"), "local mais novo que a lista", agora);
    local(QStringLiteral("antigo.dll"), "local mais velho", agora.addDays(-2));
    // Eight o'clock sharp, because the list's format has no milliseconds while the current time
    // does; only a whole second can be equal on both sides.
    local(QStringLiteral("igual.dll"), "mesma data", QDateTime(agora.date(), QTime(8, 0)));

    auto s = sessaoEmAtualizacoes();
    const QList<TArquivoFTP> lista = TNegFtp::getListaArquivosParaDownload(s.get());
    // The result keeps the order of the server's list.
    EXPECT_EQ(nomes(lista), QStringList({QStringLiteral("novo.dll"), QStringLiteral("antigo.dll"),
                                         QStringLiteral("ação.txt")}));
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].data, QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
    EXPECT_EQ(lista[0].comando, QStringLiteral("X"));
    EXPECT_EQ(lista[1].comando, QStringLiteral("copiar"));
    // the list file is data: nothing of it stays in the program's folder
    EXPECT_EQ(arquivosLocais(), QStringList({QStringLiteral("Corvane.ini"), QStringLiteral("Segredos.ini"),
                                             QStringLiteral("antigo.dll"), QStringLiteral("igual.dll"),
                                             QStringLiteral("velho.dll")}));
    // the session is back where it stood
    EXPECT_TRUE(s->listaNomes().contains(QStringLiteral("Geral")));

    // a server without the list: nothing
    QFile::remove(QDir(servidor.raiz()).filePath(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt")));
    // A missing list file counts as an empty list, not as an error, and the session must return to
    // its folder on this path too.
    EXPECT_TRUE(TNegFtp::getListaArquivosParaDownload(s.get()).isEmpty());
    EXPECT_TRUE(s->listaNomes().contains(QStringLiteral("Geral")));
}

TEST_F(BdNegFtp, ListaDaInstalacaoEmClientesOuNaPastaZero)
{
    noServidor(kAtualizacoes + QStringLiteral("Clientes/7/infoArquivos.txt"), "so-da-loja.dll|01/01/2030 10:00:00|\r\n");
    noServidor(kAtualizacoes + QStringLiteral("0/infoArquivos.txt"), "da-pasta-zero.dll|01/01/2030 10:00:00|\r\n");
    // Holds no list here; it exists so that the last check has a name to find when it asks where
    // the session stands.
    QDir(servidor.raiz()).mkpath(kAtualizacoes + QStringLiteral("Geral"));
    auto s = sessaoEmAtualizacoes();

    // Without a number the installation's own is used, 7 from the configuration row, which leads
    // to Clientes/7.
    EXPECT_EQ(nomes(TNegFtp::getListaArquivosEspecifico(s.get())), QStringList{QStringLiteral("so-da-loja.dll")});
    EXPECT_TRUE(s->listaNomes().contains(QStringLiteral("Clientes"))) << "back where it stood";

    // Number 0 is looked up directly beside Geral, not under Clientes, and the check below makes
    // sure no Clientes/0 was created on the way.
    EXPECT_EQ(nomes(TNegFtp::getListaArquivosEspecifico(s.get(), 0)), QStringList{QStringLiteral("da-pasta-zero.dll")});
    EXPECT_FALSE(existeNoServidor(kAtualizacoes + QStringLiteral("Clientes/0")));

    // an installation without its folder gets it, and lists nothing
    EXPECT_TRUE(TNegFtp::getListaArquivosEspecifico(s.get(), 8).isEmpty());
    EXPECT_TRUE(QFileInfo(QDir(servidor.raiz()).filePath(kAtualizacoes + QStringLiteral("Clientes/8"))).isDir());
    EXPECT_TRUE(s->listaNomes().contains(QStringLiteral("Geral")));
}

TEST_F(BdNegFtp, BaixaSoArquivoAssinadoEInteiro)
{
    ChaveConfiadaTeste chave;
    // Kept in a variable because the installed file must match it byte for byte, signature
    // included.
    const QByteArray assinado = chave.assina(QByteArrayLiteral("biblioteca nova"));
    noServidor(kDownloads + QStringLiteral("a.dll"), assinado);
    noServidor(kDownloads + QStringLiteral("b.dll"), "sem assinatura");
    noServidor(kDownloads + QStringLiteral("c.dll"), chave.assina("nova c"));
    noServidor(kDownloads + QStringLiteral("x"), chave.assina("fora da pasta"));
    // a local file longer than the new one: resuming would keep its old tail
    local(QStringLiteral("a.dll"), QByteArray(4096, 'v'), agora.addDays(-3));
    local(QStringLiteral("b.dll"), "b local", agora.addDays(-3));
    // An absolute name outside the program's folder. The process number keeps it from meeting a
    // file left by another run.
    const QString absoluto = QDir::temp().filePath(QStringLiteral("vesk-teste-%1-x").arg(QCoreApplication::applicationPid()));

    // The order matters: c.dll is signed and present on the server but stands after the missing
    // file, so its absence later shows that the downloads stopped there.
    const QList<TArquivoFTP> lista = {{QStringLiteral("a.dll"), {}, {}},      {QStringLiteral("b.dll"), {}, {}},
                                      {QStringLiteral("../x"), {}, {}},       {absoluto, {}, {}},
                                      {QStringLiteral("a/b"), {}, {}},        {QStringLiteral("nao-existe.dll"), {}, {}},
                                      {QStringLiteral("c.dll"), {}, {}}};
    // Handed over as the owning pointer itself, which the call leaves empty; the session cannot be
    // used afterwards.
    auto s = std::make_unique<Ftp::Sessao>(TNegFtp::contaVerificacao());
    const QStringList naoInstalados = TNegFtp::baixarArquivosFtp(s, lista);
    EXPECT_EQ(s, nullptr) << "the session is freed";
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("a.dll"))), assinado) << "the server's bytes, whole";
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("b.dll"))), QByteArray("b local"));
    // The place that "../x" would reach from the program's folder.
    EXPECT_FALSE(QFileInfo::exists(pasta.raiz() + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(absoluto));
    // a missing file ends the downloads: what follows is not installed either
    EXPECT_FALSE(QFileInfo::exists(pasta.arquivo(QStringLiteral("c.dll"))));
    // The result names, in list order, both the files that were refused and those never reached
    // after the missing one. Only a.dll was installed, so it alone is absent.
    EXPECT_EQ(naoInstalados, QStringList({QStringLiteral("b.dll"), QStringLiteral("../x"), absoluto,
                                          QStringLiteral("a/b"), QStringLiteral("nao-existe.dll"),
                                          QStringLiteral("c.dll")}));
    EXPECT_EQ(arquivosLocais(), QStringList({QStringLiteral("Corvane.ini"), QStringLiteral("Segredos.ini"),
                                             QStringLiteral("a.dll"), QStringLiteral("b.dll")}))
        << "no temporary file left";

    // without a session one is made on the update server
    std::unique_ptr<Ftp::Sessao> nenhuma;
    // An empty result means that everything asked for was installed. This is the same c.dll that
    // was left out above, so nothing was wrong with the file itself.
    EXPECT_TRUE(TNegFtp::baixarArquivosFtp(nenhuma, {{QStringLiteral("c.dll"), {}, {}}}).isEmpty());
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("c.dll"))), chave.assina("nova c"));
}

TEST_F(BdNegFtp, MensagemComumLinhaVaziaEADaInstalacao)
{
    noServidor(kAtualizacoes + QStringLiteral("Geral/mensagem.txt"),
               CodePage1252::codifica(QStringLiteral("Linha comum\r\nAção de todos\r\n")));
    noServidor(kAtualizacoes + QStringLiteral("Clientes/7/mensagem.txt"), CodePage1252::codifica(QStringLiteral("Só desta loja")));
    // Given no session, the call opens its own. The empty string divides the common lines from the
    // installation's, and the accents show that the bytes are read as code page 1252.
    EXPECT_EQ(TNegFtp::getMensagem(nullptr), QStringList({QStringLiteral("Linha comum"), QStringLiteral("Ação de todos"),
                                                          QString(), QStringLiteral("Só desta loja")}));
    // Like the lists, the messages leave no file behind in the program's folder.
    EXPECT_EQ(arquivosLocais(), QStringList({QStringLiteral("Corvane.ini"), QStringLiteral("Segredos.ini")}));

    QFile::remove(QDir(servidor.raiz()).filePath(kAtualizacoes + QStringLiteral("Geral/mensagem.txt")));
    // The dividing line stays even when there is no common message, so the result then begins with
    // an empty string.
    EXPECT_EQ(TNegFtp::getMensagem(nullptr), QStringList({QString(), QStringLiteral("Só desta loja")}));
}

TEST_F(BdNegFtp, UploadXmlTrocaOsRarDaPastaEDevolveOEndereco)
{
    // Two archives that differ in the case of their extension, and one other file: the upload must
    // remove both archives and keep the text file.
    noServidor(QStringLiteral("httpdocs/Arquivos/XML/7/velho.rar"), "1");
    noServidor(QStringLiteral("httpdocs/Arquivos/XML/7/OUTRO.RAR"), "2");
    noServidor(QStringLiteral("httpdocs/Arquivos/XML/7/manter.txt"), "3");
    const QString arquivo = pasta.arquivo(QStringLiteral("xml.rar"));
    ASSERT_TRUE(gravaArquivoTeste(arquivo, "conteudo do rar"));

    auto s = TNegFtp::getFtp();
    s->mudaPasta(QStringLiteral("httpdocs"));  // wherever the session stands
    // The slashes in both values become underscores, since they would otherwise be read as
    // folders: 12.345.678/0001-90 and 03/2025 give 12.345.678_0001-90-03_2025.rar. The address
    // leaves out httpdocs, which is part of the path on the server only.
    EXPECT_EQ(TNegFtp::UploadXml(*s, arquivo, QStringLiteral("12.345.678/0001-90"), QStringLiteral("03/2025")),
              QStringLiteral("https://arquivos.corvane.test/Arquivos/XML/7/12.345.678_0001-90-03_2025.rar"));
    EXPECT_EQ(QDir(QDir(servidor.raiz()).filePath(QStringLiteral("httpdocs/Arquivos/XML/7")))
                  .entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("12.345.678_0001-90-03_2025.rar"), QStringLiteral("manter.txt")}));
    EXPECT_EQ(leArquivoTeste(QDir(servidor.raiz()).filePath(QStringLiteral("httpdocs/Arquivos/XML/7/12.345.678_0001-90-03_2025.rar"))),
              QByteArray("conteudo do rar"));

    // a new installation's folder is made; a file that cannot be sent raises
    sql(QStringLiteral("UPDATE Configuracao SET cdCodFtp = '9'"));
    // The same session now writes to folder 9, so the installation number is read again at each
    // upload and not kept from the first.
    EXPECT_EQ(TNegFtp::UploadXml(*s, arquivo, QStringLiteral("1"), QStringLiteral("2")),
              QStringLiteral("https://arquivos.corvane.test/Arquivos/XML/9/1-2.rar"));
    EXPECT_TRUE(existeNoServidor(QStringLiteral("httpdocs/Arquivos/XML/9/1-2.rar")));
    EXPECT_THROW(TNegFtp::UploadXml(*s, pasta.arquivo(QStringLiteral("nao-existe.rar")), QStringLiteral("1"),
                                    QStringLiteral("3")),
                 Erro);
}

TEST_F(BdNegFtp, PopUpSoComAtualizacoesNoCantoDaTela)
{
    // Both folders exist but hold no list, so the missing pop-up means that there was nothing to
    // update and not that a folder was absent.
    QDir(servidor.raiz()).mkpath(kAtualizacoes + QStringLiteral("Geral"));
    QDir(servidor.raiz()).mkpath(kAtualizacoes + QStringLiteral("Clientes"));
    TBuscaObjeto::ExisteAtualizacao();
    EXPECT_EQ(TFormPopUpAtualizacao::aberto(), nullptr) << "both lists empty";

    noServidor(kAtualizacoes + QStringLiteral("Clientes/7/infoArquivos.txt"), "loja.dll|01/01/2030 10:00:00|\r\n");
    TBuscaObjeto::ExisteAtualizacao();
    // The foreground check does its work before returning, so the window can be looked for at
    // once, with no waiting.
    TFormPopUpAtualizacao* p = TFormPopUpAtualizacao::aberto();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->size(), QSize(316, 98));
    const QRect area = p->screen()->availableGeometry();
    // Ten pixels from the right and 55 from the bottom of the available area. With an area of 1920
    // by 1040 the corner lies at 1594, 887.
    EXPECT_EQ(p->pos(), QPoint(area.width() - 316 - 10, area.height() - 98 - 55));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LblTitulo"))->text(), QStringLiteral("Atenção"));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LblMensagem"))->text(),
              QStringLiteral("Existe uma nova atualização da Corvane Informática"));
    EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("BtnAtualizar"))->text(), QStringLiteral("   Atualizar"));

    // the foreground check with the pop-up open shows no second one
    TBuscaObjeto::ExisteAtualizacao();
    int popUps = 0;
    // Counts the windows themselves, because aberto() returns a single pointer and could not
    // reveal a second one.
    for (QWidget* w : QApplication::topLevelWidgets()) popUps += qobject_cast<TFormPopUpAtualizacao*>(w) ? 1 : 0;
    EXPECT_EQ(popUps, 1);
}

TEST_F(BdNegFtp, SemServidorConfiguradoNadaAcontece)
{
    // An update is waiting on the server, so the silence below comes from the emptied setting and
    // not from an empty list.
    noServidor(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt"), "a.dll|01/01/2030 10:00:00|\r\n");
    // Only the checking account loses its server; the update account stays configured, so the
    // checks must go by their own setting.
    GravaIni(QStringLiteral("ATUALIZACAO"), QStringLiteral("ServidorVerificacao"), QString(),
             pasta.arquivo(QStringLiteral("Corvane.ini")));
    TBuscaObjeto::ExisteAtualizacao();
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    EXPECT_FALSE(TBuscaObjeto::VerificacaoEmAndamento()) << "no background check started";
    ASSERT_TRUE(esperaVerificacoes());
    EXPECT_EQ(TFormPopUpAtualizacao::aberto(), nullptr);
}

TEST_F(BdNegFtp, ServidorForaDoArFalhaEmPrimeiroPlanoECalaEmSegundo)
{
    noServidor(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt"), "a.dll|01/01/2030 10:00:00|\r\n");
    // Nothing listens on this port, so the connection fails while the rest of the account stays
    // valid.
    GravaIni(QStringLiteral("ATUALIZACAO"), QStringLiteral("PortaVerificacao"),
             QString::number(ServidorHttpTeste::portaFechada()), pasta.arquivo(QStringLiteral("Corvane.ini")));
    RespostasMensagem respostas;
    try {
        TBuscaObjeto::ExisteAtualizacao();
        // Reached only if the call did not throw, which would let the test pass without having
        // checked anything.
        ADD_FAILURE() << "the connection failure did not reach the caller";
    } catch (const Erro& e) {
        // The error text may be shown to the user, so the password must not appear in it.
        EXPECT_FALSE(e.texto().contains(QStringLiteral("s3nh4"))) << qPrintable(e.texto());
    }
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    ASSERT_TRUE(esperaVerificacoes());
    EXPECT_EQ(TFormPopUpAtualizacao::aberto(), nullptr);
    // The foreground failure went to the caller as an exception and the background one was kept
    // quiet, so neither put a message on the screen.
    EXPECT_TRUE(respostas.exibidas.isEmpty());
}

TEST_F(BdNegFtp, VerificacaoEmSegundoPlanoMostraUmPopUpEAtualizarInstala)
{
    ChaveConfiadaTeste chave;
    // One file in each list, so the update has to join the common list with the installation's to
    // install both.
    noServidor(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt"), "geral.dll|01/01/2030 10:00:00|\r\n");
    noServidor(kAtualizacoes + QStringLiteral("Clientes/7/infoArquivos.txt"), "loja.dll|01/01/2030 10:00:00|\r\n");
    noServidor(kDownloads + QStringLiteral("geral.dll"), chave.assina("geral nova"));
    noServidor(kDownloads + QStringLiteral("loja.dll"), chave.assina("loja nova"));
    RespostasMensagem respostas;

    // with the server stopped the call returns all the same, the check
    // still under way
    servidor.suspende();
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    EXPECT_TRUE(TBuscaObjeto::VerificacaoEmAndamento()) << "it returned before the server answered";
    EXPECT_EQ(TFormPopUpAtualizacao::aberto(), nullptr);
    servidor.retoma();
    // A guarded pointer, which turns null when the window is destroyed; the later waits depend on
    // this to see that it was freed and not just hidden.
    QPointer<TFormPopUpAtualizacao> p = esperaPopUp();
    ASSERT_TRUE(p);
    // The first check has to be over before the next call, or the state read afterwards could
    // still be that of the first.
    ASSERT_TRUE(esperaVerificacoes());

    // while it is open, no second check and no second pop-up
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    // Read straight after the call, as with the stopped server above: a check that had started
    // would still show as under way.
    EXPECT_FALSE(TBuscaObjeto::VerificacaoEmAndamento());
    ASSERT_TRUE(esperaVerificacoes());
    int popUps = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) popUps += qobject_cast<TFormPopUpAtualizacao*>(w) ? 1 : 0;
    EXPECT_EQ(popUps, 1);

    // "Mais tarde" closes and frees it; a later check shows it again
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("BtnMaisTarde")), Qt::LeftButton);
    // The window is freed through the event loop and not inside the click, so the test has to wait
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, Espera::kPrazoMs));
    EXPECT_EQ(TFormPopUpAtualizacao::aberto(), nullptr);
    TBuscaObjeto::VerificaSeExisteAtualizacao();
    p = esperaPopUp();
    ASSERT_TRUE(p);

    // The click is handled before this call returns, so the downloads are finished and the files
    // can be read on the next line.
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("BtnAtualizar")), Qt::LeftButton);
    // Signing the same bytes again has to give the same result, otherwise a correct download would
    // not compare equal here.
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("geral.dll"))), chave.assina("geral nova"));
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("loja.dll"))), chave.assina("loja nova"));
    // One message for the whole update, not one for each of the two files.
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTexto(), QStringLiteral("Atualização concluída. As alterações terão efeito após a "
                                                      "reinicialização do sistema."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, Espera::kPrazoMs)) << "closed after the update";
}

TEST_F(BdNegFtp, AtualizarComArquivoRecusadoDizQualFicou)
{
    ChaveConfiadaTeste chave;
    noServidor(kAtualizacoes + QStringLiteral("Geral/infoArquivos.txt"),
               "bom.dll|01/01/2030 10:00:00|\r\nruim.dll|01/01/2030 10:00:00|\r\n");
    noServidor(kDownloads + QStringLiteral("bom.dll"), chave.assina("bom"));
    noServidor(kDownloads + QStringLiteral("ruim.dll"), "sem assinatura");
    // An older local copy, so the file counts as due for an update and there is something that a
    // refused download must leave untouched.
    local(QStringLiteral("ruim.dll"), "ruim antigo", agora.addDays(-3));
    RespostasMensagem respostas;
    TBuscaObjeto::ExisteAtualizacao();
    QPointer<TFormPopUpAtualizacao> p = TFormPopUpAtualizacao::aberto();
    ASSERT_TRUE(p);
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("BtnAtualizar")), Qt::LeftButton);
    // One refused file does not undo the others: the signed one is installed and the unsigned one
    // keeps its old contents.
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("bom.dll"))), chave.assina("bom"));
    EXPECT_EQ(leArquivoTeste(pasta.arquivo(QStringLiteral("ruim.dll"))), QByteArray("ruim antigo"));
    ASSERT_EQ(respostas.exibidas.size(), 1);
    EXPECT_EQ(respostas.ultimoTitulo(), QStringLiteral("Erro"));
    // The message names what was left out and not what was installed, so the user can tell which
    // file is still the old one.
    EXPECT_TRUE(respostas.ultimoTexto().contains(QStringLiteral("ruim.dll"))) << qPrintable(respostas.ultimoTexto());
    EXPECT_FALSE(respostas.ultimoTexto().contains(QStringLiteral("bom.dll")));
}

#include "platform/ArquivoIni.h"
#include "platform/Erros.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ArquivoIniTeste : public ::testing::Test {
protected:
    QString caminho(const QString& nome) const { return QDir(m_dir.path()).filePath(nome); }
    void escreve(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Writes into the file as it is (same inode), as an editor saving in place does.
    void reescreve(const QString& nome, const QByteArray& bytes, const QDateTime& modificado) const
    {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(modificado, QFileDevice::FileModificationTime));
    }
    int modo(const QString& nome) const
    {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho(nome)).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
    QByteArray conteudo(const QString& nome) const
    {
        QFile f(caminho(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(ArquivoIniTeste, RegrasDeLeitura)
{
    escreve(QStringLiteral("Corvane.ini"),
            "; comentario=nao e chave\r\n"
            "[Cliente]\r\n"
            "  Nome  =  Pizzaria do Z\xE9  \r\n"
            "nome=segunda ocorrencia\r\n"
            "Obs=texto; com ponto e virgula\r\n"
            "Aspas=\"  com brancos  \"\r\n"
            "Vazia=\r\n"
            "linha sem igual\r\n"
            "[ tipo_computador ]\n"
            "Caixa=1\r"
            "[CLIENTE]\r\n"
            "Nome=secao repetida\r\n");
    const ArquivoIni ini(caminho(QStringLiteral("Corvane.ini")));
    ASSERT_TRUE(ini.existe());
    struct Caso {
        const char* secao;
        const char* chave;
        QString esperado;
    };
    const Caso casos[] = {
        {"CLIENTE", "NOME", QStringLiteral("Pizzaria do Zé")},  // case, blanks, code page, first wins
        {"cliente", "obs", QStringLiteral("texto; com ponto e virgula")},
        {"Cliente", "Aspas", QStringLiteral("  com brancos  ")},
        {"Cliente", "Vazia", QString()},
        {"TIPO_COMPUTADOR", "caixa", QStringLiteral("1")},  // LF and CR line ends
        {"Cliente", "Falta", QStringLiteral("padrão")},
        {"Falta", "Nome", QStringLiteral("padrão")},
        {"Cliente", "; comentario", QStringLiteral("padrão")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ini.le(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QStringLiteral("padrão")),
                  c.esperado)
            << c.secao << "/" << c.chave;
    EXPECT_FALSE(ini.contem(QStringLiteral("Cliente"), QStringLiteral("Falta")));
    EXPECT_TRUE(ini.contem(QStringLiteral("cliente"), QStringLiteral("vazia")));

    const ArquivoIni ausente(caminho(QStringLiteral("nao_existe.ini")));
    EXPECT_FALSE(ausente.existe());
    EXPECT_EQ(ausente.le(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(ArquivoIniTeste, GravaChavePorChaveMantendoOResto)
{
    escreve(QStringLiteral("corvane.ini"),
            "; mantido\r\n[A]\r\nUm=1\r\n\r\n[B]\r\nDois=2\r\n");
    // the name is found without regard to case
    ArquivoIni ini(caminho(QStringLiteral("CORVANE.INI")));
    EXPECT_EQ(ini.caminho(), caminho(QStringLiteral("corvane.ini")));
    ini.grava(QStringLiteral("a"), QStringLiteral("UM"), QStringLiteral("um novo"));
    ini.grava(QStringLiteral("A"), QStringLiteral("Tres"), QStringLiteral("Pão €"));
    ini.grava(QStringLiteral("C"), QStringLiteral("Quatro"), QStringLiteral("4"));
    EXPECT_EQ(conteudo(QStringLiteral("corvane.ini")),
              QByteArray("; mantido\r\n[A]\r\nUm=um novo\r\nTres=P\xE3o \x80\r\n\r\n[B]\r\nDois=2\r\n"
                         "\r\n[C]\r\nQuatro=4\r\n"));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("CORVANE.INI"))));
    EXPECT_EQ(ini.le(QStringLiteral("A"), QStringLiteral("tres")), QStringLiteral("Pão €"));
}

TEST_F(ArquivoIniTeste, GravarCriaOArquivoEPreservaOQueOutroProgramaEscreveu)
{
    ArquivoIni ini(caminho(QStringLiteral("ConfSQL.ini")));
    EXPECT_FALSE(ini.existe());
    ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("00FF"));
    EXPECT_TRUE(ini.existe());
    EXPECT_EQ(conteudo(QStringLiteral("ConfSQL.ini")), QByteArray("[BD]\r\nPath=00FF\r\n"));

    // another program writes between this object's reading and its writing
    ArquivoIni outro(caminho(QStringLiteral("confsql.ini")));
    outro.grava(QStringLiteral("BD"), QStringLiteral("Outro"), QStringLiteral("sim"));
    ini.grava(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("0101"));
    const ArquivoIni relido(caminho(QStringLiteral("ConfSQL.ini")));
    EXPECT_EQ(relido.le(QStringLiteral("BD"), QStringLiteral("Outro")), QStringLiteral("sim"));
    EXPECT_EQ(relido.le(QStringLiteral("BD"), QStringLiteral("Path")), QStringLiteral("0101"));
}

TEST_F(ArquivoIniTeste, RecusaOQueQuebrariaAsLinhas)
{
    ArquivoIni ini(caminho(QStringLiteral("x.ini")));
    EXPECT_THROW(ini.grava(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\r\nb=c")), Erro);
    EXPECT_THROW(ini.grava(QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("v")), Erro);
    EXPECT_THROW(ini.grava(QStringLiteral("S"), QStringLiteral("k=j"), QStringLiteral("v")), Erro);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("x.ini"))));

    ArquivoIni semPasta(caminho(QStringLiteral("nao/existe/x.ini")));
    EXPECT_THROW(semPasta.grava(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")), Erro);
}

}  // namespace

// Files edited by hand arrive in whatever the editor saved: each reads as
// written, and a key the program writes keeps the file's encoding.
TEST_F(ArquivoIniTeste, CodificacoesDeArquivosEditadosAMao)
{
    using C = ArquivoIni::Codificacao;
    const auto utf16 = [](const QString& s, bool le) {
        QByteArray b;
        for (const QChar c : s) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
            b += le ? QByteArray{} + baixo + alto : QByteArray{} + alto + baixo;
        }
        return b;
    };
    const QString texto = QStringLiteral("[Cargo]\r\nNome=Técnico\r\n");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        C codificacao;
        QString lido;
        QByteArray gravado;  // how "Obs=Ação €" comes out
    };
    const Caso casos[] = {
        {"código de página", "[Cargo]\r\nNome=T\xE9" "cnico\r\n", C::Cp1252, QStringLiteral("Técnico"), "Obs=A\xE7\xE3o \x80\r\n"},
        {"UTF-8 sem marca", texto.toUtf8(), C::Utf8, QStringLiteral("Técnico"), "Obs=A\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n"},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8(), C::Utf8ComBom, QStringLiteral("Técnico"),
         "Obs=A\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n"},
        {"UTF-16 LE", "\xFF\xFE" + utf16(texto, true), C::Utf16LE, QStringLiteral("Técnico"),
         utf16(QStringLiteral("Obs=Ação €\r\n"), true)},
        {"UTF-16 BE", "\xFE\xFF" + utf16(texto, false), C::Utf16BE, QStringLiteral("Técnico"),
         utf16(QStringLiteral("Obs=Ação €\r\n"), false)},
        // only ASCII: nothing tells, the workstations' code page stays
        {"ASCII", "[Cargo]\r\nNome=Tecnico\r\n", C::Cp1252, QStringLiteral("Tecnico"), "Obs=A\xE7\xE3o \x80\r\n"},
        // bytes that are not valid UTF-8 are the code page's
        {"UTF-8 inválido", "[Cargo]\r\nNome=T\xC3\xA9" "cnico \xE9\r\n", C::Cp1252, QStringLiteral("TÃ©cnico é"),
         "Obs=A\xE7\xE3o \x80\r\n"},
    };
    for (const Caso& c : casos) {
        const QString nome = QStringLiteral("Corvane.ini");
        QFile::remove(caminho(nome));
        escreve(nome, c.bytes);
        {
            const ArquivoIni ini(caminho(nome));
            EXPECT_EQ(ini.codificacao(), c.codificacao) << c.nome;
            EXPECT_EQ(ini.le(QStringLiteral("cargo"), QStringLiteral("nome")), c.lido) << c.nome;
        }
        ArquivoIni(caminho(nome)).grava(QStringLiteral("Cargo"), QStringLiteral("Obs"), QStringLiteral("Ação €"));
        const QByteArray depois = conteudo(nome);
        // what was there is kept byte for byte, the new line follows in the same encoding
        EXPECT_EQ(depois, c.bytes + c.gravado) << c.nome;
        const ArquivoIni relido(caminho(nome));
        EXPECT_EQ(relido.codificacao(), c.codificacao) << c.nome;
        EXPECT_EQ(relido.le(QStringLiteral("Cargo"), QStringLiteral("Nome")), c.lido) << c.nome;
        EXPECT_EQ(relido.le(QStringLiteral("Cargo"), QStringLiteral("Obs")), QStringLiteral("Ação €")) << c.nome;
    }
}

TEST_F(ArquivoIniTeste, LidoUmaVezEnquantoNaoMuda)
{
    const QString nome = QStringLiteral("Corvane.ini");
    const QString valor = QStringLiteral("valor");
    const auto le = [&] { return ArquivoIni(caminho(nome)).le(QStringLiteral("A"), valor); };
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    reescreve(nome, "[A]\r\nvalor=1\r\n", ontem);
    EXPECT_EQ(le(), QStringLiteral("1"));

    // changed under the same size and time: the copy read before is what counts
    reescreve(nome, "[A]\r\nvalor=2\r\n", ontem);
    EXPECT_EQ(le(), QStringLiteral("1"));
    // a new modification time is a new reading
    reescreve(nome, "[A]\r\nvalor=2\r\n", ontem.addSecs(60));
    EXPECT_EQ(le(), QStringLiteral("2"));

    // what the program itself writes is what it reads next
    ArquivoIni(caminho(nome)).grava(QStringLiteral("a"), valor, QStringLiteral("3"));
    EXPECT_EQ(le(), QStringLiteral("3"));
    ArquivoIni(caminho(nome)).grava(QStringLiteral("a"), valor, QStringLiteral("4"));
    EXPECT_EQ(le(), QStringLiteral("4"));

    // A file written just now may be written again within the same tick of
    // the file system's clock: until it ages, it is read each time.
    const QDateTime agora = QDateTime::currentDateTime();
    reescreve(nome, "[A]\r\nvalor=5\r\n", agora);
    EXPECT_EQ(le(), QStringLiteral("5"));
    reescreve(nome, "[A]\r\nvalor=6\r\n", agora);
    EXPECT_EQ(le(), QStringLiteral("6"));
}

// A big file read for every setting held the start for half a minute.
TEST_F(ArquivoIniTeste, ArquivoGrandeLidoUmaVez)
{
    const QString nome = QStringLiteral("Corvane.ini");
    QByteArray bytes;
    bytes.reserve(20 * 1024 * 1024);
    for (int i = 0; i < 200000; ++i)
        bytes += "[SECAO" + QByteArray::number(i) + "]\r\nchave=" + QByteArray(80, 'x') + "\r\n";
    bytes += "[FIM]\r\nultima=sim\r\n";
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    reescreve(nome, bytes, ontem);
    ASSERT_EQ(ArquivoIni(caminho(nome)).le(QStringLiteral("fim"), QStringLiteral("ULTIMA")), QStringLiteral("sim"));

    // another text under the same size and time: a setting read from the
    // file again would find it, one read from the copy kept does not
    reescreve(nome, QByteArray(bytes).replace('x', 'y'), ontem);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(ArquivoIni(caminho(nome)).le(QStringLiteral("SECAO%1").arg(i * 997), QStringLiteral("chave")),
                  QString(80, u'x'));
}

TEST_F(ArquivoIniTeste, SoArquivosComunsSaoLidos)
{
    // a FIFO named as the settings file would hold the program forever
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho(QStringLiteral("Corvane.ini"))).constData(), 0600), 0);
    const ArquivoIni fifo(caminho(QStringLiteral("Corvane.ini")));
    EXPECT_TRUE(fifo.existe());
    EXPECT_TRUE(fifo.ilegivel());
    EXPECT_EQ(fifo.le(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("padrão")), QStringLiteral("padrão"));

    // a file that cannot be read is not replaced by the one key written
    QDir().mkpath(caminho(QStringLiteral("pasta.ini")));
    ArquivoIni pasta(caminho(QStringLiteral("pasta.ini")));
    EXPECT_TRUE(pasta.ilegivel());
    EXPECT_THROW(pasta.grava(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")), Erro);
}

TEST_F(ArquivoIniTeste, ArquivoDaConexaoCriadoSoParaODono)
{
    ArquivoIni(caminho(QStringLiteral("ConfSQL.ini")), ArquivoIni::Criacao::SoDono)
        .grava(QStringLiteral("BD"), QStringLiteral("Path"), QStringLiteral("00FF"));
    EXPECT_EQ(modo(QStringLiteral("ConfSQL.ini")), 0600);

    // an ordinary file follows the system's mask; an existing one keeps its mode
    const mode_t mascara = ::umask(022);
    ArquivoIni(caminho(QStringLiteral("Corvane.ini"))).grava(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_EQ(modo(QStringLiteral("Corvane.ini")), 0644);
    ArquivoIni(caminho(QStringLiteral("Corvane.ini")), ArquivoIni::Criacao::SoDono)
        .grava(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("d"));
    EXPECT_EQ(modo(QStringLiteral("Corvane.ini")), 0644);
    ::umask(mascara);
}

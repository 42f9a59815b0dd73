#include "shell/ConexaoInicial.h"
#include "ConexaoInicialFixture.h"
#include "core/NovaLoja.h"
#include "platform/Erros.h"

#include <QStringDecoder>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int modo(const QString& arquivo)
{
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The secrets the connection was enciphered with are gone: new ones would
// make the connection file unreadable for good, so none are made unless the
// user, told so, gives the connection again.
TEST_F(BdConexaoInicial, SemOArquivoDeSegredosNaoOCriaDeNovo)
{
    Segredos::esquece();  // the program's own file, not the tests' set
    respondeComOBancoDoTeste();
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
    }
    ASSERT_TRUE(QFile::exists(segredos()));
    const QByteArray conexao = conteudo(confSql());
    ASSERT_TRUE(QFile::remove(segredos()));
    Segredos::esquece();  // a new run: nothing read yet

    {
        RespostasMensagem msgs;
        msgs.respostas << QMessageBox::No;
        TDModulo modulo;
        EXPECT_FALSE(CriarIniSQL(nullptr, modulo));
        ASSERT_EQ(msgs.exibidas.size(), 1);
        EXPECT_EQ(msgs.exibidas[0].titulo, QStringLiteral("Confirmação"));
        const QStringList linhas = msgs.ultimoTexto().split(u'\r');
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas[0], kNaoConectou);
        EXPECT_TRUE(linhas[1].contains(segredos()) && linhas[1].contains(confSql())) << linhas[1].toStdString();
    }
    EXPECT_EQ(m_dialogos, 1);
    EXPECT_FALSE(QFile::exists(segredos()));
    // nothing else in the program makes them either
    EXPECT_THROW(CifraTexto(QStringLiteral("C"), QStringLiteral("x")), Erro);
    EXPECT_FALSE(QFile::exists(segredos()));

    // agreeing, then leaving the dialog: still nothing made or changed
    respondeCom(cancela);
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        EXPECT_FALSE(CriarIniSQL(nullptr, modulo));
        EXPECT_EQ(msgs.ultimoTexto(), kErroIni);
    }
    EXPECT_EQ(m_dialogos, 2);
    EXPECT_FALSE(QFile::exists(segredos()));
    EXPECT_EQ(conteudo(confSql()), conexao);

    // agreeing and giving the connection: new secrets, the connection stored under them
    respondeComOBancoDoTeste();
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        EXPECT_TRUE(responde(modulo));
    }
    EXPECT_TRUE(QFile::exists(segredos()));
    EXPECT_EQ(modo(segredos()), 0600);
    EXPECT_NE(conteudo(confSql()), conexao);
    Segredos::esquece();
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        EXPECT_TRUE(msgs.exibidas.isEmpty());
        EXPECT_TRUE(responde(modulo));
    }
    EXPECT_EQ(m_dialogos, 3);
}

// A moved file or a disk not mounted must not lead the shop into an empty
// database: the file is named, and a new one is made only when asked for.
TEST_F(BdConexaoInicial, ArquivoDoBancoQueSumiuNaoECriado)
{
    if (BancoTestes::motor() != Motor::SQLite) GTEST_SKIP() << "só o banco embutido tem arquivo";
    DescricaoConexao existente;
    existente.arquivo = m_pasta.arquivo(QStringLiteral("movido.db"));
    {
        QSqlDatabase db = Conexoes::abrir(existente, QStringLiteral("TesteMovido"));
        executa(db, QStringLiteral("CREATE TABLE Loja (cd INTEGER)"));
    }
    Conexoes::fechar(QStringLiteral("TesteMovido"));

    struct Caso {
        const char* nome;
        QString arquivo;
        QList<QMessageBox::StandardButton> respostas;  // choose it again?, then create a new shop?
        std::function<int(QDialog*)> dialogo;
        bool conecta;
        QString usado;  // the file connected to
    };
    const QString sumiu = m_pasta.arquivo(QStringLiteral("loja.db"));
    const QString semDisco = m_pasta.arquivo(QStringLiteral("disco/loja.db"));
    QString oferecido;
    const auto escolheOMovido = [&](QDialog* d) {
        if (oferecido.isEmpty()) {
            // the first time the user gives up choosing: asked again
            oferecido = d->findChild<QLineEdit*>(QStringLiteral("EdtArquivo"))->text();
            return cancela(d);
        }
        d->findChild<QLineEdit*>(QStringLiteral("EdtArquivo"))->setText(existente.arquivo);
        d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
        return d->result();
    };
    const Caso casos[] = {
        {"desiste", sumiu, {QMessageBox::No, QMessageBox::No}, {}, false, {}},
        {"disco desconectado", semDisco, {QMessageBox::No, QMessageBox::No}, {}, false, {}},
        {"escolhe de novo", sumiu, {QMessageBox::Yes, QMessageBox::Yes}, escolheOMovido, true, existente.arquivo},
        {"loja nova", sumiu, {QMessageBox::No, QMessageBox::Yes}, {}, true, sumiu},
    };
    for (const Caso& c : casos) {
        DescricaoConexao configurada;
        configurada.arquivo = c.arquivo;
        gravaConfSql(configurada);
        const QByteArray conexao = conteudo(confSql());
        m_dialogos = 0;
        if (c.dialogo) respondeCom(c.dialogo);
        else Dialogos::removeRespondedor();
        RespostasMensagem msgs;
        for (const auto r : c.respostas) msgs.respostas << r;
        TDModulo modulo;
        EXPECT_EQ(CriarIniSQL(nullptr, modulo), c.conecta) << c.nome;
        ASSERT_GE(msgs.exibidas.size(), 2) << c.nome;
        const QString primeira = msgs.exibidas[0].texto;
        EXPECT_TRUE(primeira.startsWith(kNaoConectou + u'\r')) << c.nome;
        EXPECT_TRUE(primeira.contains(QStringLiteral("não foi encontrado: \"%1\"").arg(c.arquivo)))
            << c.nome << ": " << primeira.toStdString();
        EXPECT_TRUE(msgs.ultimoTexto().contains(c.arquivo)) << c.nome;
        if (c.usado != c.arquivo) {
            EXPECT_FALSE(QFile::exists(c.arquivo)) << c.nome;
        }
        if (!c.conecta) {
            EXPECT_EQ(msgs.exibidas.size(), 2) << c.nome;
            EXPECT_EQ(m_dialogos, 0) << c.nome;
        } else {
            EXPECT_TRUE(responde(modulo)) << c.nome;
            EXPECT_EQ(Conexoes::descricao(modulo.Conexao).arquivo, c.usado) << c.nome;
        }
        // the configuration changes only for a file chosen and opened
        const DescricaoConexao agora = DescricaoConexao::deTexto(
            CifraTexto(QStringLiteral("D"), ArquivoIni(confSql()).le(QStringLiteral("BD"), QStringLiteral("Path"))));
        EXPECT_EQ(agora.arquivo, c.usado.isEmpty() ? c.arquivo : c.usado) << c.nome;
        if (c.usado != existente.arquivo) {
            EXPECT_EQ(conteudo(confSql()), conexao) << c.nome;
        }
    }
    // the dialog started from the missing file
    EXPECT_EQ(oferecido, sumiu);
    // asked for: the new shop's file, empty and its owner's only
    DescricaoConexao nova;
    nova.arquivo = sumiu;
    QSqlDatabase db = Conexoes::abrir(nova, QStringLiteral("TesteNova"));
    EXPECT_TRUE(bancoVazio(db));
    db = QSqlDatabase();
    Conexoes::fechar(QStringLiteral("TesteNova"));
    EXPECT_EQ(modo(sumiu), 0600);
}

// A file nobody may write, its owner included; under root only the immutable
// attribute does that.
class SoLeitura {
public:
    explicit SoLeitura(const QString& arquivo) : m_nome(QFile::encodeName(arquivo))
    {
        ::chmod(m_nome.constData(), 0444);
        m_ok = ::access(m_nome.constData(), W_OK) != 0 || marca(true);
    }
    ~SoLeitura()
    {
        if (::geteuid() == 0) marca(false);
        ::chmod(m_nome.constData(), 0600);
    }
    bool ok() const { return m_ok; }

private:
    bool marca(bool imutavel) const
    {
        const int fd = ::open(m_nome.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = imutavel ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
    }
    QByteArray m_nome;
    bool m_ok = false;
};

// Told at the start, not at the first save.
TEST_F(BdConexaoInicial, BancoQueNaoPodeSerGravadoAvisadoNaPartida)
{
    if (BancoTestes::motor() != Motor::SQLite) GTEST_SKIP() << "só o banco embutido tem arquivo";
    DescricaoConexao d;
    d.arquivo = m_pasta.arquivo(QStringLiteral("loja.db"));
    {
        QSqlDatabase db = Conexoes::abrir(d, QStringLiteral("TesteLeitura"));
        executa(db, QStringLiteral("CREATE TABLE Loja (cd INTEGER)"));
    }
    Conexoes::fechar(QStringLiteral("TesteLeitura"));
    gravaConfSql(d);
    SoLeitura protegido(d.arquivo);
    if (!protegido.ok()) GTEST_SKIP() << "não foi possível proteger o arquivo contra gravação";

    RespostasMensagem msgs;
    TDModulo modulo;
    EXPECT_FALSE(CriarIniSQL(nullptr, modulo));
    const QStringList linhas = linhasDoErro(msgs);
    ASSERT_EQ(linhas.size(), 3) << msgs.ultimoTexto().toStdString();
    EXPECT_EQ(linhas[0], kNaoConectou);
    EXPECT_EQ(linhas[1], QStringLiteral("O arquivo do banco de dados \"%1\" não pode ser gravado.").arg(d.arquivo));
}

// A connection file saved again by an editor in another encoding still reads.
TEST_F(BdConexaoInicial, ArquivoDeConexaoEmOutraCodificacao)
{
    respondeComOBancoDoTeste();
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
    }
    const QString texto = QString::fromLatin1(conteudo(confSql()));
    const QByteArray utf16 = QByteArray(QStringEncoder(QStringConverter::Utf16LE)(texto));
    const QByteArray formas[] = {QByteArray("\xEF\xBB\xBF") + texto.toUtf8(), QByteArray("\xFF\xFE") + utf16};
    for (const QByteArray& bytes : formas) {
        {
            QFile f(confSql());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        RespostasMensagem msgs;
        TDModulo modulo;
        EXPECT_TRUE(CriarIniSQL(nullptr, modulo)) << msgs.ultimoTexto().toStdString();
        EXPECT_TRUE(msgs.exibidas.isEmpty());
        EXPECT_TRUE(responde(modulo));
    }
}

}  // namespace

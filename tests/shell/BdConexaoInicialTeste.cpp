/*
 * Runs CriarIniSQL, the step that finds and opens the shop's connection at the start, and checks
 * the messages shown, the file stored and whether the module ends up connected. Dialogs are
 * answered by a function handed to respondeCom and message boxes are recorded by
 * RespostasMensagem, so the tests go on without a user. The connection travels as text: enciphered
 * with "C", kept under Path in the confSql() file and deciphered with "D" at the next start. Steps
 * of one test share the fixture's folder and its dialog count, so what one step leaves on disk is
 * where the next begins.
 */
#include "shell/ConexaoInicial.h"
#include "ConexaoInicialFixture.h"
#include "fixtures/OutraInstancia.h"

#include <QRegularExpression>

#include <sys/stat.h>

namespace {

TEST_F(BdConexaoInicial, PrimeiraPartidaPedeAConexaoEASegundaNao)
{
    respondeComOBancoDoTeste();
    {
        // Declared before the module, so it is destroyed after it: a message raised while the
        // module closes would still be caught.
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        ASSERT_EQ(msgs.exibidas.size(), 1);
        EXPECT_EQ(msgs.exibidas[0].titulo, QStringLiteral("Informação"));
        EXPECT_EQ(msgs.exibidas[0].texto, QStringLiteral("Configure a Conexão com o Banco SQL Server"));
        EXPECT_EQ(msgs.exibidas[0].icone, Mensagem::Icone::Aviso);
        EXPECT_EQ(m_dialogos, 1);
        EXPECT_TRUE(responde(modulo));

        const QByteArray ini = conteudo(confSql());
        // Anchored at both ends: a second key, lower-case hexadecimal or bare LF line ends would
        // fail the match. The group takes only the digits, which is what CifraTexto is given back
        // below.
        const QRegularExpression forma(QStringLiteral("^\\[BD\\]\r\nPath=([0-9A-F]+)\r\n$"));
        const auto m = forma.match(QString::fromLatin1(ini));
        ASSERT_TRUE(m.hasMatch()) << ini.toStdString();
        const DescricaoConexao guardada = DescricaoConexao::deTexto(CifraTexto(QStringLiteral("D"), m.captured(1)));
        EXPECT_EQ(guardada.motor, BancoTestes::motor());
        if (BancoTestes::motor() == Motor::SQLite) {
            EXPECT_EQ(m_arquivoOferecido, m_pasta.arquivo(QStringLiteral("vesk.db")));
            EXPECT_EQ(guardada.arquivo, m_pasta.arquivo(QStringLiteral("vesk.db")));
        } else {
            EXPECT_EQ(guardada.servidor, BancoTestes::descricaoPostgres().servidor);
            EXPECT_EQ(guardada.banco, BancoTestes::descricaoPostgres().banco);
        }
        // it holds what opens the shop's database: its owner's only
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(confSql()).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also carries; 0600 leaves read and write
        // to the owner and nothing to group or others.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        EXPECT_TRUE(msgs.exibidas.isEmpty());
        // The count is not reset between the two blocks, so a dialog at this second start would
        // make it 2.
        EXPECT_EQ(m_dialogos, 1);  // not asked again
        EXPECT_TRUE(responde(modulo));
    }
}

TEST_F(BdConexaoInicial, DialogoSemBancoEncerraSemGravar)
{
    struct Caso {
        const char* nome;
        std::function<int(QDialog*)> resposta;
    };
    const Caso casos[] = {
        {"Cancelar", cancela},
        // a dialog that hands back a server connection without its server
        {"servidor vazio", [](QDialog* d) {
             // Accepted is returned without a click on BtnOK, so whatever the dialog checks in
             // that button is passed by. The refusal has to come from CriarIniSQL itself.
             d->findChild<QComboBox*>(QStringLiteral("CbxMotor"))->setCurrentIndex(1);
             d->findChild<QLineEdit*>(QStringLiteral("EdtBanco"))->setText(QStringLiteral("loja"));
             return int(QDialog::Accepted);
         }},
        {"arquivo vazio", [](QDialog* d) {
             d->findChild<QComboBox*>(QStringLiteral("CbxMotor"))->setCurrentIndex(0);
             d->findChild<QLineEdit*>(QStringLiteral("EdtArquivo"))->clear();
             return int(QDialog::Accepted);
         }},
    };
    // The cases run one after another in the same folder. Each must leave no connection file, or
    // the next would no longer be a first start and would not show its two messages: the request
    // to configure, then the error.
    for (const Caso& c : casos) {
        respondeCom(c.resposta);
        RespostasMensagem msgs;
        TDModulo modulo;
        EXPECT_FALSE(CriarIniSQL(nullptr, modulo)) << c.nome;
        ASSERT_EQ(msgs.exibidas.size(), 2) << c.nome;
        EXPECT_EQ(msgs.exibidas[1].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(msgs.exibidas[1].texto, kErroIni);
        EXPECT_EQ(msgs.exibidas[1].icone, Mensagem::Icone::Erro);
        EXPECT_FALSE(QFile::exists(confSql())) << c.nome;
        EXPECT_FALSE(modulo.Conexao.isOpen());
    }
}

// Each cause says what it is under the one text every shop knows.
TEST_F(BdConexaoInicial, ConexaoQueNaoAbreDizOMotivo)
{
    DescricaoConexao parado;  // a server that is not running: nobody listens on its port
    parado.motor = Motor::PostgreSQL;
    parado.servidor = QStringLiteral("127.0.0.1");
    parado.porta = 1;
    parado.banco = QStringLiteral("loja");
    DescricaoConexao danificado;
    danificado.arquivo = m_pasta.arquivo(QStringLiteral("danificado.db"));
    {
        QFile f(danificado.arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed header text. A page of 'x' lacks it, so the engine
        // answers "not a database" instead of taking the file for a new, empty one.
        f.write(QByteArray(4096, 'x'));
    }
    DescricaoConexao local;
    local.arquivo = m_pasta.arquivo(QStringLiteral("loja.db"));
    const SegredosInstalacao nossos = Segredos::atuais();
    SegredosInstalacao outros = nossos;
    outros.chave = QStringLiteral("OUTRA CHAVE ").repeated(8).left(94);
    // Only the one text below is enciphered under the other key. Ours must be back before the
    // table of cases is built, since its other entries are enciphered there and have to be
    // readable at the start.
    Segredos::define(outros);
    const QString deOutraInstalacao = CifraTexto(QStringLiteral("C"), local.paraTexto());
    Segredos::define(nossos);

    struct Caso {
        const char* nome;
        QString path;
        // Each part is looked for on its own, so the wording around them may change. For "0ZZ1"
        // the message must quote '0Z', the first pair that is not hexadecimal.
        QStringList motivo;  // what the second line holds
    };
    const Caso casos[] = {
        {"servidor parado", CifraTexto(QStringLiteral("C"), parado.paraTexto()),
         {QStringLiteral("\"127.0.0.1\", port 1"), QStringLiteral("Connection refused")}},
        {"banco danificado", CifraTexto(QStringLiteral("C"), danificado.paraTexto()),
         {danificado.arquivo, QStringLiteral("não pôde ser aberto"), QStringLiteral("not a database")}},
        {"Path danificado", QStringLiteral("0ZZ1"), {confSql(), QStringLiteral("danificada"), QStringLiteral("'0Z'")}},
        {"Path vazio", QString(), {confSql(), QStringLiteral("não tem a conexão")}},
        {"cifrado por outra instalação", deOutraInstalacao, {confSql(), QStringLiteral("outro arquivo de segredos")}},
    };
    for (const Caso& c : casos) {
        QFile::remove(confSql());
        // Path is written straight to the file, so the start finds a connection already stored:
        // one message only, the error, and no dialog.
        ArquivoIni(confSql()).grava(QStringLiteral("BD"), QStringLiteral("Path"), c.path);
        RespostasMensagem msgs;
        TDModulo modulo;
        EXPECT_FALSE(CriarIniSQL(nullptr, modulo)) << c.nome;
        ASSERT_EQ(msgs.exibidas.size(), 1) << c.nome;
        EXPECT_EQ(msgs.exibidas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(msgs.exibidas[0].icone, Mensagem::Icone::Erro);
        const QStringList linhas = linhasDoErro(msgs);
        ASSERT_EQ(linhas.size(), 3) << c.nome << ": " << msgs.ultimoTexto().toStdString();
        EXPECT_EQ(linhas[0], kNaoConectou);
        for (const QString& parte : c.motivo)
            EXPECT_TRUE(linhas[1].contains(parte)) << c.nome << ": " << linhas[1].toStdString();
        EXPECT_EQ(linhas[2], kSuporte);
        EXPECT_EQ(m_dialogos, 0);
    }
    // the file that does not open is not replaced by a new database
    EXPECT_EQ(conteudo(danificado.arquivo), QByteArray(4096, 'x'));

    // a connection file no one can read: a folder in its place
    QFile::remove(confSql());
    // A folder cannot be read as a file even by root, whom permission bits would not stop.
    ASSERT_TRUE(QDir().mkpath(confSql()));
    RespostasMensagem msgs;
    TDModulo modulo;
    EXPECT_FALSE(CriarIniSQL(nullptr, modulo));
    ASSERT_EQ(linhasDoErro(msgs).size(), 3);
    EXPECT_TRUE(linhasDoErro(msgs)[1].contains(QStringLiteral("não pode ser lido"))) << msgs.ultimoTexto().toStdString();
    // Removing the folder succeeds only while it is empty, so nothing was written into it. It also
    // frees the name, which makes the next step a first start.
    EXPECT_TRUE(QDir().rmdir(confSql()));

    // chosen at the first start: stored, then refused the same way
    respondeCom([&parado](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("CbxMotor"))->setCurrentIndex(1);
        d->findChild<QLineEdit*>(QStringLiteral("EdtServidor"))->setText(parado.servidor);
        d->findChild<QSpinBox*>(QStringLiteral("EdtPorta"))->setValue(parado.porta);
        d->findChild<QLineEdit*>(QStringLiteral("EdtBanco"))->setText(parado.banco);
        d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
        return d->result();
    });
    RespostasMensagem primeira;
    TDModulo outro;
    EXPECT_FALSE(CriarIniSQL(nullptr, outro));
    ASSERT_EQ(linhasDoErro(primeira).size(), 3);
    EXPECT_EQ(linhasDoErro(primeira)[0], kNaoConectou);
    EXPECT_TRUE(linhasDoErro(primeira)[1].contains(QStringLiteral("Connection refused")));
    // The choice is kept even though the server refused it, so it was stored without waiting for a
    // connection that works.
    EXPECT_TRUE(QFile::exists(confSql()));
}

TEST_F(BdConexaoInicial, FimDoProgramaLiberaOBancoEmUso)
{
    respondeComOBancoDoTeste();
    const QString bancos = m_pasta.raiz() + QStringLiteral("/corvane.ini");
    {
        QFile f(bancos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BANCO_EM_USO_1]\r\nnome=x\r\n[BANCO_EM_USO_2]\r\nnome=y\r\n");
    }
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        // running: the lock is held from the start
        EXPECT_TRUE(OutraInstancia::ve(ArquivosEstacao::arquivoTrava()));
    }
    // Read only after the module has gone out of scope, which stands for the end of the program.
    // The "?" default tells a missing entry from an emptied one, and both sections must be
    // emptied, not just the first.
    const ArquivoIni ini(bancos);
    EXPECT_EQ(ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), QStringLiteral("?")), QString());
    EXPECT_EQ(ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QStringLiteral("?")), QString());
}

}  // namespace

#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "core/DataModulo.h"
#include "shell/ConexaoInicial.h"
#include "fixtures/BancoTeste.h"
#include "fixtures/OutraInstancia.h"
#include "fixtures/PastaPrograma.h"
#include "fixtures/Respostas.h"
#include "platform/ArquivoIni.h"
#include "platform/Consulta.h"
#include "platform/TravaInstancia.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o Suporte do Sistema!");
const QString kErroIni = QStringLiteral("Erro ao carregar o arquivo de Inicialização. \r") + kSuporte;
const QString kErroConexao = QStringLiteral("Não foi possível conectar com o banco de dados.\r") + kSuporte;

// The first start of a workstation, on the engine of this run: the test
// answers the connection dialog through its named controls.
class BdConexaoInicial : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (BancoTestes::motor() == Motor::PostgreSQL && !BancoTestes::postgresDisponivel())
            GTEST_SKIP() << "VESK_TEST_PG não definido";
    }
    void TearDown() override
    {
        Dialogos::removeRespondedor();
        TravaInstancia::solta(ArquivosEstacao::arquivoTrava());
    }

    // Fills the dialog with this run's database and presses OK.
    void respondeComOBancoDoTeste()
    {
        Dialogos::instalaRespondedor([this](QDialog* d) {
            ++m_dialogos;
            auto* motor = d->findChild<QComboBox*>(QStringLiteral("CbxMotor"));
            if (BancoTestes::motor() == Motor::SQLite) {
                // the embedded file is offered in the program's folder
                m_arquivoOferecido = d->findChild<QLineEdit*>(QStringLiteral("EdtArquivo"))->text();
                motor->setCurrentIndex(0);
            } else {
                const DescricaoConexao pg = BancoTestes::descricaoPostgres();
                motor->setCurrentIndex(1);
                d->findChild<QLineEdit*>(QStringLiteral("EdtServidor"))->setText(pg.servidor);
                d->findChild<QSpinBox*>(QStringLiteral("EdtPorta"))->setValue(pg.porta);
                d->findChild<QLineEdit*>(QStringLiteral("EdtBanco"))->setText(pg.banco);
                d->findChild<QLineEdit*>(QStringLiteral("EdtUsuario"))->setText(pg.usuario);
                d->findChild<QLineEdit*>(QStringLiteral("EdtSenha"))->setText(pg.senha);
            }
            d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
            return d->result();
        });
    }
    void respondeCom(std::function<int(QDialog*)> f)
    {
        Dialogos::instalaRespondedor([this, f](QDialog* d) {
            ++m_dialogos;
            return f(d);
        });
    }
    QString confSql() const { return m_pasta.arquivo(QStringLiteral("ConfSQL.ini")); }
    QByteArray conteudo(const QString& arquivo) const
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool responde(const TDModulo& m)
    {
        try {
            return Consulta(m.Conexao).sql(QStringLiteral("SELECT 1 AS um")).execEscalar().toInt() == 1;
        } catch (...) {
            return false;
        }
    }

    PastaPrograma m_pasta;
    int m_dialogos = 0;
    QString m_arquivoOferecido;
};

TEST_F(BdConexaoInicial, PrimeiraPartidaPedeAConexaoEASegundaNao)
{
    respondeComOBancoDoTeste();
    {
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
    }
    {
        RespostasMensagem msgs;
        TDModulo modulo;
        ASSERT_TRUE(CriarIniSQL(nullptr, modulo));
        EXPECT_TRUE(msgs.exibidas.isEmpty());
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
        {"Cancelar", [](QDialog* d) {
             d->findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
             return d->result();
         }},
        // a dialog that hands back a server connection without its server
        {"servidor vazio", [](QDialog* d) {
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

TEST_F(BdConexaoInicial, ConexaoQueNaoAbreEncerra)
{
    DescricaoConexao fora;
    fora.motor = Motor::PostgreSQL;
    fora.servidor = QStringLiteral("127.0.0.1");
    fora.porta = 1;  // nobody listens there
    fora.banco = QStringLiteral("loja");
    DescricaoConexao semPasta;
    semPasta.arquivo = m_pasta.arquivo(QStringLiteral("nao/existe/loja.db"));
    struct Caso {
        const char* nome;
        QString path;
    };
    const Caso casos[] = {
        {"servidor inalcançável", CifraTexto(QStringLiteral("C"), fora.paraTexto())},
        {"arquivo em pasta que não existe", CifraTexto(QStringLiteral("C"), semPasta.paraTexto())},
        {"Path danificado", QStringLiteral("0ZZ1")},
        {"Path vazio", QString()},
    };
    for (const Caso& c : casos) {
        QFile::remove(confSql());
        ArquivoIni(confSql()).grava(QStringLiteral("BD"), QStringLiteral("Path"), c.path);
        RespostasMensagem msgs;
        TDModulo modulo;
        EXPECT_FALSE(CriarIniSQL(nullptr, modulo)) << c.nome;
        ASSERT_EQ(msgs.exibidas.size(), 1) << c.nome;
        EXPECT_EQ(msgs.exibidas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(msgs.exibidas[0].texto, kErroConexao) << c.nome;
        EXPECT_EQ(msgs.exibidas[0].icone, Mensagem::Icone::Erro);
        EXPECT_EQ(m_dialogos, 0);
    }

    // chosen at the first start: stored, then refused the same way
    QFile::remove(confSql());
    respondeCom([&fora](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("CbxMotor"))->setCurrentIndex(1);
        d->findChild<QLineEdit*>(QStringLiteral("EdtServidor"))->setText(fora.servidor);
        d->findChild<QSpinBox*>(QStringLiteral("EdtPorta"))->setValue(fora.porta);
        d->findChild<QLineEdit*>(QStringLiteral("EdtBanco"))->setText(fora.banco);
        d->findChild<QPushButton*>(QStringLiteral("BtnOK"))->click();
        return d->result();
    });
    RespostasMensagem msgs;
    TDModulo modulo;
    EXPECT_FALSE(CriarIniSQL(nullptr, modulo));
    EXPECT_EQ(msgs.ultimoTexto(), kErroConexao);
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
    const ArquivoIni ini(bancos);
    EXPECT_EQ(ini.le(QStringLiteral("BANCO_EM_USO_1"), QStringLiteral("nome"), QStringLiteral("?")), QString());
    EXPECT_EQ(ini.le(QStringLiteral("BANCO_EM_USO_2"), QStringLiteral("nome"), QStringLiteral("?")), QString());
}

}  // namespace

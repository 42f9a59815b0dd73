#include "platform/ArquivoIni.h"
#include "platform/Erros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

#include "core/Cifra.h"
#include "fixtures/PastaPrograma.h"
#include "platform/Erros.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A known key and offsets, so the expected texts can be worked out by hand.
SegredosInstalacao segredosConhecidos()
{
    SegredosInstalacao s;
    s.chave = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ").repeated(3).left(94);
    s.deslocamentoSenha = 7;
    s.deslocamentoSenhaNDG = 5;
    return s;
}

class Cifra : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_antes = Segredos::atuais();
        Segredos::define(segredosConhecidos());
    }
    void TearDown() override
    {
        defineFonteAleatoria({});
        Segredos::define(m_antes);
    }
    void inicios(QList<int> valores)
    {
        defineFonteAleatoria([valores, i = 0]() mutable { return valores[i++ % valores.size()]; });
    }
    SegredosInstalacao m_antes;
};

TEST_F(Cifra, CifraTextoIdaEVolta)
{
    const QString s = QStringLiteral("Provider=PostgreSQL;Password=s3nh@;User ID=vesk;Data Source=loja,5433");
    inicios({1, 200});
    const QString a = CifraTexto(QStringLiteral("C"), s);
    const QString b = CifraTexto(QStringLiteral("C"), s);
    EXPECT_NE(a, b);
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]+$"));
    for (const QString& c : {a, b}) {
        EXPECT_TRUE(hex.match(c).hasMatch()) << c.toStdString();
        EXPECT_EQ(c.size(), 2 + 2 * s.size());
        EXPECT_EQ(CifraTexto(QStringLiteral("D"), c), s);
    }
    EXPECT_TRUE(a.startsWith(QStringLiteral("01")));
    EXPECT_TRUE(b.startsWith(QStringLiteral("C8")));

    // every code from 1 to 254 comes back, whatever the start value
    QString todos;
    for (int c = 1; c <= 254; ++c) todos += QChar(c);
    for (int inicio : {0, 128, 254, 255}) {
        inicios({inicio});
        EXPECT_EQ(CifraTexto(QStringLiteral("D"), CifraTexto(QStringLiteral("C"), todos)), todos) << inicio;
    }
}

TEST_F(Cifra, CifraTextoModosETextoVazio)
{
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QString()), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), QString()), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("c"), QStringLiteral("abc")), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("d"), QStringLiteral("101030")), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("X"), QStringLiteral("abc")), QString());
}

TEST_F(Cifra, CifraTextoVetoresCalculadosAMao)
{
    // start 0x10, "Ab": ((16+65) mod 255) xor 'A'(65) = 16; ((16+98) mod 255) xor 'B'(66) = 48
    // start 0xF0, "z":  ((240+122) mod 255) = 107, xor 65 = 42 = 0x2A
    // start 0x00, "é":  233 xor 65 = 168 = 0xA8
    struct Caso {
        int inicio;
        QString claro;
        QString cifrado;
    };
    const Caso casos[] = {
        {0x10, QStringLiteral("Ab"), QStringLiteral("101030")},
        {0xF0, QStringLiteral("z"), QStringLiteral("F02A")},
        {0x00, QStringLiteral("é"), QStringLiteral("00A8")},
    };
    for (const Caso& c : casos) {
        inicios({c.inicio});
        EXPECT_EQ(CifraTexto(QStringLiteral("C"), c.claro), c.cifrado);
        EXPECT_EQ(CifraTexto(QStringLiteral("D"), c.cifrado), c.claro);
    }
    // hex of either case reads
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), QStringLiteral("f02a")), QStringLiteral("z"));
}

TEST_F(Cifra, CifraTextoDecifraComErro)
{
    for (const char* ruim : {"10ZZ", "1G30", "10", "101", "10 030"})
        EXPECT_THROW(CifraTexto(QStringLiteral("D"), QString::fromLatin1(ruim)), Erro) << ruim;
}

TEST_F(Cifra, OutraChaveNaoLeOTexto)
{
    inicios({0x10});
    const QString cifrado = CifraTexto(QStringLiteral("C"), QStringLiteral("Data Source=loja"));
    SegredosInstalacao outra = segredosConhecidos();
    outra.chave[0] = u'Z';
    Segredos::define(outra);
    EXPECT_NE(CifraTexto(QStringLiteral("D"), cifrado), QStringLiteral("Data Source=loja"));
}

TEST_F(Cifra, CodificaSenha)
{
    const QString c = CodificaSenha(QStringLiteral("12345678"), QStringLiteral("C"));
    EXPECT_EQ(c.size(), 6);
    EXPECT_EQ(c, CodificaSenha(QStringLiteral("123456xy"), QStringLiteral("C")));
    // '1'(49) + 7 + 1 = '9', '2' + 7 + 2 = ';', ...
    EXPECT_EQ(c, QStringLiteral("9;=?AC"));
    EXPECT_EQ(CodificaSenha(QStringLiteral("9;=?AC"), QStringLiteral("D")), QStringLiteral("123456"));
    EXPECT_EQ(CodificaSenha(QStringLiteral("abc"), QStringLiteral("C")).size(), 3);
    EXPECT_EQ(CodificaSenha(QString(), QStringLiteral("C")), QString());

    // the result is what the workstation code page makes of each character:
    // 'x'(120) + 8 = 128 is the euro sign's byte; 'ø'(248) + 8 = 256 has no
    // byte and becomes its plain letter 'A'; 'y' + 8 = 129 keeps its byte
    EXPECT_EQ(CodificaSenha(QStringLiteral("x"), QStringLiteral("C")), QStringLiteral("€"));
    EXPECT_EQ(CodificaSenha(QStringLiteral("ø"), QStringLiteral("C")), QStringLiteral("A"));
    EXPECT_EQ(CodificaSenha(QStringLiteral("y"), QStringLiteral("C")), QStringLiteral("\u0081"));
    // lower-case "c" is another mode: it reverses
    EXPECT_EQ(CodificaSenha(QStringLiteral("9"), QStringLiteral("c")), QStringLiteral("1"));
}

TEST_F(Cifra, SenhaNDGIdaEVolta)
{
    EXPECT_EQ(CodificaSenhaNDG(QStringLiteral("abc")), QStringLiteral("fhj"));  // + i + 5
    EXPECT_EQ(DecodificaSenhaNDG(QStringLiteral("fhj")), QStringLiteral("abc"));
    for (const QString& t : {QString(), QStringLiteral("S3nh@ da Nota!"), QStringLiteral("ção€\uFFFF\u0001")}) {
        EXPECT_EQ(CodificaSenhaNDG(t).size(), t.size());
        EXPECT_EQ(DecodificaSenhaNDG(CodificaSenhaNDG(t)), t);
    }
}

// The secrets file beside the program.
class SegredosArquivo : public ::testing::Test {
protected:
    void SetUp() override { m_antes = Segredos::atuais(); }
    void TearDown() override
    {
        Segredos::esquece();
        Segredos::define(m_antes);
    }
    SegredosInstalacao m_antes;
    PastaPrograma m_pasta;
};

TEST_F(SegredosArquivo, CriadoQuandoFaltaSoParaODono)
{
    const QString arquivo = m_pasta.arquivo(QStringLiteral("Segredos.ini"));
    EXPECT_EQ(Segredos::arquivo(), arquivo);
    ASSERT_FALSE(QFile::exists(arquivo));

    Segredos::esquece();  // back to the file: the program's own path
    const SegredosInstalacao s = Segredos::atuais();
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(s.valido());
    EXPECT_EQ(s.chave.count(u' '), 1);
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(arquivo) & outros);
    EXPECT_TRUE(QFile::permissions(arquivo) & QFileDevice::ReadOwner);

    // read back the same, also by a new reading of the file
    const SegredosInstalacao relido = Segredos::carregaOuCria(arquivo);
    EXPECT_EQ(relido.chave, s.chave);
    EXPECT_EQ(relido.deslocamentoSenha, s.deslocamentoSenha);
    EXPECT_EQ(relido.deslocamentoSenhaNDG, s.deslocamentoSenhaNDG);

    // another installation gets other values
    EXPECT_NE(Segredos::sorteia().chave, s.chave);
}

TEST_F(SegredosArquivo, ArquivoDanificadoNaoESubstituido)
{
    const QString arquivo = m_pasta.arquivo(QStringLiteral("Segredos.ini"));
    const QByteArray danificado = "[CIFRA]\r\nChave=CURTA\r\nDeslocamentoSenha=7\r\nDeslocamentoSenhaNDG=300\r\n";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danificado);
    }
    EXPECT_THROW(Segredos::carregaOuCria(arquivo), Erro);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), danificado);
}

TEST_F(SegredosArquivo, ChaveDaInstalacaoComBrancoNaPontaEPermissoesLargas)
{
    // a key supplied by hand, beginning with its blank, in a file others could read
    const QString chave = QStringLiteral(" ") + QStringLiteral("K").repeated(93);
    const QString arquivo = m_pasta.arquivo(QStringLiteral("segredos.INI"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Cifra]\r\nchave=\"" + chave.toLatin1() + "\"\r\ndeslocamentosenha=12\r\ndeslocamentosenhandg=34\r\n");
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const SegredosInstalacao s = Segredos::carregaOuCria(Segredos::arquivo());
    EXPECT_EQ(s.chave, chave);
    EXPECT_EQ(s.deslocamentoSenha, 12);
    EXPECT_EQ(s.deslocamentoSenhaNDG, 34);
    EXPECT_FALSE(QFile::permissions(arquivo) & QFileDevice::ReadOther);
}

}  // namespace

TEST_F(SegredosArquivo, NaoRecriadoQuandoJaHaConexaoCifrada)
{
    {
        QFile f(m_pasta.arquivo(QStringLiteral("confsql.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[BD]\r\nPath=00AB\r\n");
    }
    Segredos::esquece();
    try {
        Segredos::atuais();
        ADD_FAILURE() << "segredos novos criados";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(Segredos::arquivo())) << e.what();
    }
    EXPECT_FALSE(Segredos::existe());

    // made only when asked for, and then the ones in use
    const SegredosInstalacao novos = Segredos::recria();
    EXPECT_TRUE(Segredos::existe());
    EXPECT_FALSE(QFile::permissions(Segredos::arquivo()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    EXPECT_EQ(Segredos::atuais().chave, novos.chave);
    Segredos::esquece();
    EXPECT_EQ(Segredos::atuais().chave, novos.chave);
}

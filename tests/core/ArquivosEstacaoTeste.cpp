/*
 * Checks the files a station keeps beside the program: the error log, the scale's settings, the
 * ini values, the date and size of a file, and the lock that tells whether another instance is
 * running. Each test works in the program folder given by m_pasta, writes its input as raw bytes
 * with escreve and reads the results back through the functions under test or with le. The
 * instance test also starts a second holder of the lock, and the lock is released after each test.
 */
#include "core/ArquivosEstacao.h"
#include "fixtures/OutraInstancia.h"
#include "fixtures/PastaPrograma.h"
#include "platform/ArquivoIni.h"
#include "platform/Erros.h"
#include "platform/TravaInstancia.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Shared by the tests of this file: a program folder of their own, raw reading and writing of
// files, and the release of the instance lock.
class ArquivosEstacaoTeste : public ::testing::Test {
protected:
    // InstanciaUnica leaves this process holding the lock; without the release the hold would last
    // into the next test.
    void TearDown() override { TravaInstancia::solta(ArquivosEstacao::arquivoTrava()); }
    // Gives empty bytes when the file cannot be opened, so a missing file and an empty one look
    // the same to the caller.
    static QByteArray le(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // WriteOnly empties an existing file first, so each call replaces the whole content. A failed
    // ASSERT_TRUE leaves just this helper; the test that called it goes on.
    static void escreve(const QString& arquivo, const QByteArray& bytes)
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    PastaPrograma m_pasta;
};

TEST_F(ArquivosEstacaoTeste, LogDeErrosDuasLinhasPorEntrada)
{
    const QString log = ArquivosEstacao::arquivoLog();
    EXPECT_EQ(QFileInfo(log).absolutePath(), m_pasta.caminho());
    // The log takes the program's file name with its last extension replaced by .log.
    EXPECT_EQ(QFileInfo(log).fileName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".log"));

    AnexaLinhaLog(QStringLiteral("05/03/2024 | 14:22:01"), QStringLiteral("000001"),
                  QStringLiteral("TFrmPedidos.BtnSalvarClick"), QStringLiteral("Violação de chave"));
    // a message of several lines stays on its entry's line
    AnexaLinhaLog(QStringLiteral("05/03/2024 | 14:23:00"), QStringLiteral("000002"),
                  QStringLiteral("TFrmCdCliente.Salvar"), QStringLiteral("primeira\r\nsegunda\nterceira"));

    const QByteArray conteudo = le(log);
    const QList<QByteArray> linhas = conteudo.split('\n');
    ASSERT_EQ(linhas.size(), 5);  // four lines, each ended by CR LF
    EXPECT_TRUE(linhas[4].isEmpty());
    // The split at LF leaves the CR at the end of each line, so the expected lines carry it too.
    const QByteArray tracos = QByteArray(84, '-') + '\r';
    // Accented letters are written as one byte each, E7 and E3 here, where UTF-8 would take two.
    EXPECT_EQ(linhas[0], QByteArray("05/03/2024 | 14:22:01 | 000001 | TFrmPedidos.BtnSalvarClick | Viola\xE7\xE3o de chave\r"));
    EXPECT_EQ(linhas[1], tracos);
    // CR LF becomes a single space, and so does a lone LF.
    EXPECT_EQ(linhas[2], QByteArray("05/03/2024 | 14:23:00 | 000002 | TFrmCdCliente.Salvar | primeira segunda terceira\r"));
    EXPECT_EQ(linhas[3], tracos);
    // in place of hidden and system: nobody but its owner reads it
    EXPECT_EQ(QFile::permissions(log) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // an existing log that others could read is closed to them on the next entry
    QFile::setPermissions(log, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    AnexaLinhaLog(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"));
    EXPECT_EQ(QFile::permissions(log) & QFileDevice::ReadOther, 0);
    // Three entries of two lines each; closing the file to others must not have emptied it.
    EXPECT_EQ(le(log).count('\n'), 6);
}

TEST_F(ArquivosEstacaoTeste, LogQueNaoPodeSerGravadoLevantaErro)
{
    // A folder at that path makes the opening fail whatever rights the user has, which a read-only
    // file would not do for an administrator.
    QDir().mkpath(ArquivosEstacao::arquivoLog());  // a folder where the log should be
    EXPECT_THROW(AnexaLinhaLog(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")),
                 Erro);
}

TEST_F(ArquivosEstacaoTeste, ConfiguracaoDaBalanca)
{
    struct Caso {
        QString marca, porta, portaLida;
    };
    // COM3 and COM4 lose their prefix when the mark begins with Toledo, in capitals or not. Toled
    // is one letter short and keeps COM4 whole, as FILIZOLA keeps COM3. COM10 also comes back
    // whole.
    const Caso casos[] = {
        {QStringLiteral("Toledo 2090"), QStringLiteral("COM3"), QStringLiteral("3")},
        {QStringLiteral("FILIZOLA"), QStringLiteral("COM3"), QStringLiteral("COM3")},
        {QStringLiteral("Toledo"), QStringLiteral("COM10"), QStringLiteral("COM10")},
        {QStringLiteral("toledo prix"), QStringLiteral("COM4"), QStringLiteral("4")},
        {QStringLiteral("Toled"), QStringLiteral("COM4"), QStringLiteral("COM4")},
    };
    // written by another program in lower case
    const QString ini = m_pasta.arquivo(QStringLiteral("corvane.ini"));
    for (const Caso& c : casos) {
        escreve(ini, "[MARCA_BALANCA]\r\ntipo=" + c.marca.toLatin1() + "\r\n[Porta_Balanca]\r\nporta="
                         + c.porta.toLatin1() + "\r\n[VELOCIDADE_PORTA_BALANCA]\r\nvelocidade=9600\r\n");
        // The mark starts with a text no case expects, so a value that was not read shows up.
        QString marca = QStringLiteral("antes"), porta, velocidade;
        LeConfiguracaoBalanca(marca, porta, velocidade);
        EXPECT_EQ(marca, c.marca);
        EXPECT_EQ(porta, c.portaLida) << c.marca.toStdString() << " " << c.porta.toStdString();
        EXPECT_EQ(velocidade, QStringLiteral("9600"));
    }
    QFile::remove(ini);
    // With the ini gone the three values must be emptied; they start filled so that leaving them
    // untouched fails.
    QString marca = QStringLiteral("x"), porta = QStringLiteral("y"), velocidade = QStringLiteral("z");
    LeConfiguracaoBalanca(marca, porta, velocidade);
    EXPECT_TRUE(marca.isEmpty() && porta.isEmpty() && velocidade.isEmpty());
}

TEST_F(ArquivosEstacaoTeste, LeIniEGravaIni)
{
    // Nothing has been written yet, so the default passed by the caller comes back.
    EXPECT_EQ(LeIni(QStringLiteral("CLIENTE"), QStringLiteral("Flag"), QStringLiteral("0")), QStringLiteral("0"));
    GravaIni(QStringLiteral("CLIENTE"), QStringLiteral("Flag"), QStringLiteral("PIZZARIA"),
             m_pasta.arquivo(QStringLiteral("Corvane.ini")));
    EXPECT_EQ(LeIni(QStringLiteral("cliente"), QStringLiteral("FLAG"), QStringLiteral("0")), QStringLiteral("PIZZARIA"));
    // a full path whose name differs only in case writes the same file
    GravaIni(QStringLiteral("CLIENTE"), QStringLiteral("Flag"), QStringLiteral("LANCHE"),
             m_pasta.arquivo(QStringLiteral("CORVANE.INI")));
    // On a file system that tells case apart, a second write that missed the first file would
    // leave two names here.
    EXPECT_EQ(QDir(m_pasta.caminho()).entryList(QDir::Files), QStringList{QStringLiteral("Corvane.ini")});
    // The default is empty, so LANCHE can come from nowhere but the file.
    EXPECT_EQ(LeIni(QStringLiteral("CLIENTE"), QStringLiteral("Flag"), QString()), QStringLiteral("LANCHE"));
}

TEST_F(ArquivosEstacaoTeste, DataETamanhoDeArquivo)
{
    // A missing file gets a fixed old date and no error, while asking for its size throws.
    EXPECT_EQ(DataArquivo(m_pasta.arquivo(QStringLiteral("falta.exe"))), QDateTime(QDate(1999, 1, 1), QTime(0, 0)));

    const QString arq = m_pasta.arquivo(QStringLiteral("logo.bmp"));
    escreve(arq, QByteArray(1536 * 1024, 'x'));
    // Whole seconds, so the comparison does not depend on how finely the file system keeps time.
    const QDateTime quando(QDate(2023, 7, 14), QTime(10, 30, 15));
    {
        // The time can be set on an open file only, and ReadWrite keeps the content that WriteOnly
        // would empty. The block closes the file before its date is read.
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(DataArquivo(arq), quando);
    // 1536 * 1024 bytes divided by 1024 * 1024 is 1.5.
    EXPECT_DOUBLE_EQ(TamanhoArquivoMB(arq), 1.5);
    EXPECT_THROW(TamanhoArquivoMB(m_pasta.arquivo(QStringLiteral("falta.bmp"))), Erro);
}

// The answer is 0 when no other instance holds the lock. When one does, it is 2 with both names
// filled and 1 with a single name or no file at all.
TEST_F(ArquivosEstacaoTeste, InstanciaUnica)
{
    const QString bancos = m_pasta.raiz() + QStringLiteral("/corvane.ini");
    escreve(bancos, "[BANCO_EM_USO_1]\r\nnome=loja\r\n[BANCO_EM_USO_2]\r\nnome=outra\r\n");
    EXPECT_EQ(InstanciaUnica(), 0);  // the only one, even with both slots filled
    {
        // The other instance holds the lock until this block ends, which is why the answer goes
        // back to 0 after it.
        OutraInstancia outra(ArquivosEstacao::arquivoTrava());
        ASSERT_TRUE(outra.segurando());
        EXPECT_EQ(InstanciaUnica(), 2);
        escreve(bancos, "[BANCO_EM_USO_1]\r\nnome=loja\r\n[BANCO_EM_USO_2]\r\nnome=\r\n");
        EXPECT_EQ(InstanciaUnica(), 1);
        QFile::remove(bancos);
        EXPECT_EQ(InstanciaUnica(), 1);
    }
    EXPECT_EQ(InstanciaUnica(), 0);
    // asking took this instance's hold, which another one now sees
    EXPECT_TRUE(OutraInstancia::ve(ArquivosEstacao::arquivoTrava()));
}

}  // namespace

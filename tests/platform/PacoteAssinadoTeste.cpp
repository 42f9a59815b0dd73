/*
 * Signs small byte strings and files and checks that verification accepts just the untouched
 * package under the matching public key. A package is the program's bytes followed by a marker and
 * a signature. One test drives the external signing program from key generation to a signed file,
 * while the others sign in memory through the fixture's key pair. The key in use is static state
 * of PacoteAssinado, so the fixture resets it after each test.
 */
#include "platform/PacoteAssinado.h"

#include "fixtures/ChavesTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The literal is split after \x7f because the E of ELF would otherwise be read as another hex
// digit. QByteArrayLiteral takes its size from the literal, so the embedded zero byte does not end
// the data.
const QByteArray kPrograma = QByteArrayLiteral("\x7f" "ELF programa de teste\x00\x01\x02 fim");

class PacoteAssinadoTeste : public ::testing::Test {
protected:
    // An empty argument drops the key a test put in use, so it cannot decide the outcome of the
    // next test.
    void TearDown() override { PacoteAssinado::defineChaveConfiada({}); }

    // Runs the signing program; its standard output.
    static QByteArray rodaAssina(const QStringList& args, int* codigo = nullptr)
    {
        QProcess p;
        p.start(programaAssina(), args);
        EXPECT_TRUE(p.waitForFinished(30000)) << qPrintable(p.errorString());
        // A caller that passes codigo judges the exit code itself, as for a run expected to fail.
        // Without it, a non-zero exit fails the test and shows the program's error output.
        if (codigo) *codigo = p.exitCode();
        else EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    QTemporaryDir dir;
};

TEST_F(PacoteAssinadoTeste, ArquivoAssinadoPeloProgramaConfereComAChavePublicaQueEleDeu)
{
    const QString chave = dir.filePath(QStringLiteral("editor.chave"));
    const QByteArray publicaHex = rodaAssina({QStringLiteral("chaves"), chave}).trimmed();
    // 64 hex digits are the 32 bytes of the public key; trimmed() has already removed the line
    // ending that would spoil the count.
    ASSERT_EQ(publicaHex.size(), 64) << publicaHex.toStdString();
    // the secret key is readable by its owner only (mode 0600)
    const QFileDevice::Permissions modo = QFile::permissions(chave);
    EXPECT_TRUE(modo.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(modo & (QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                         | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                         | QFileDevice::ExeOther));

    const QString programa = dir.filePath(QStringLiteral("vesk"));
    ASSERT_TRUE(gravaArquivoTeste(programa, kPrograma));
    // The owner's execute bit is set before signing so that the check on the package below can
    // show it was carried over.
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    const QString pacote = dir.filePath(QStringLiteral("vesk.assinado"));
    rodaAssina({QStringLiteral("assina"), chave, programa, pacote});

    const QByteArray publica = PacoteAssinado::chaveDeHex(QString::fromLatin1(publicaHex));
    ASSERT_EQ(publica.size(), PacoteAssinado::kTamanhoChavePublica);
    EXPECT_TRUE(PacoteAssinado::verificaArquivo(pacote, publica));
    // installed whole: the program's bytes come first, unchanged, and it stays executable
    EXPECT_TRUE(leArquivoTeste(pacote).startsWith(kPrograma));
    EXPECT_TRUE(QFile::permissions(pacote) & QFileDevice::ExeOwner);
    EXPECT_FALSE(PacoteAssinado::verificaArquivo(programa, publica)) << "the unsigned file";

    // a second pair never replaces the first secret
    const QByteArray antes = leArquivoTeste(chave);
    // Passing the exit code keeps rodaAssina from failing the test on the error this second run
    // must give.
    int codigo = 0;
    rodaAssina({QStringLiteral("chaves"), chave}, &codigo);
    EXPECT_NE(codigo, 0);
    EXPECT_EQ(leArquivoTeste(chave), antes);
}

TEST_F(PacoteAssinadoTeste, UmByteTrocadoEmQualquerLugarERecusado)
{
    ChaveConfiadaTeste chave;
    const QByteArray pacote = chave.assina(kPrograma);
    ASSERT_TRUE(PacoteAssinado::verifica(pacote, chave.par.publica));
    // The offsets follow the package layout: program, marker, signature. The positions below cover
    // the start, middle and end of the program, a byte inside the marker, and the first, 32nd and
    // last bytes from the signature on.
    const qsizetype marcador = kPrograma.size();
    const qsizetype assinatura = marcador + PacoteAssinado::marcador().size();
    for (const qsizetype pos : {qsizetype(0), kPrograma.size() / 2, kPrograma.size() - 1, marcador + 3, assinatura,
                                assinatura + 31, pacote.size() - 1}) {
        QByteArray alterado = pacote;
        // XOR with 1 flips a single bit, so the byte is sure to differ from the original whatever
        // its value.
        alterado[pos] = char(alterado[pos] ^ 0x01);
        EXPECT_FALSE(PacoteAssinado::verifica(alterado, chave.par.publica)) << "byte " << pos;
    }
}

TEST_F(PacoteAssinadoTeste, SemAssinaturaOuDeOutraChaveERecusado)
{
    ChaveConfiadaTeste chave;
    const QByteArray pacote = chave.assina(kPrograma);
    const QByteArray publica = chave.par.publica;
    EXPECT_FALSE(PacoteAssinado::verifica(kPrograma, publica)) << "no trailer";
    EXPECT_FALSE(PacoteAssinado::verifica(QByteArray(), publica)) << "empty";
    EXPECT_FALSE(PacoteAssinado::verifica(pacote.chopped(1), publica)) << "trailer cut short";
    EXPECT_FALSE(PacoteAssinado::verifica(pacote + QByteArrayLiteral("x"), publica)) << "bytes after the trailer";
    // This package is well formed and its signature is genuine, but it comes from another pair, so
    // the refusal rests on the key.
    EXPECT_FALSE(PacoteAssinado::verifica(ChaveConfiadaTeste::assinaComOutraChave(kPrograma), publica));
    // an empty file signed is still a signed package
    EXPECT_TRUE(PacoteAssinado::verifica(chave.assina(QByteArray()), publica));
}

TEST_F(PacoteAssinadoTeste, ChaveConfiguradaVaziaRecusaTodoArquivo)
{
    ChaveConfiadaTeste chave;
    const QString arquivo = dir.filePath(QStringLiteral("vesk"));
    ASSERT_TRUE(gravaArquivoTeste(arquivo, chave.assina(kPrograma)));
    EXPECT_TRUE(PacoteAssinado::verificaArquivo(arquivo)) << "the key the test put in use";

    EXPECT_FALSE(PacoteAssinado::verifica(chave.assina(kPrograma), QByteArray()));
    // The package matches this pair, so the missing 32nd byte of the key is the sole reason for
    // the refusal.
    EXPECT_FALSE(PacoteAssinado::verifica(chave.assina(kPrograma), chave.par.publica.left(31)));
    // back to the build's key: this test's pair is not it (and a build without one refuses all)
    PacoteAssinado::defineChaveConfiada({});
    EXPECT_FALSE(PacoteAssinado::verificaArquivo(arquivo));
    // A file that does not exist gives false, not an exception.
    EXPECT_FALSE(PacoteAssinado::verificaArquivo(dir.filePath(QStringLiteral("nao-existe"))));
}

TEST_F(PacoteAssinadoTeste, ChaveEmHexadecimal)
{
    const QString hex = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF");
    // Upper and lower case digits are both accepted; toHex() writes lower case, hence the
    // toLower() on the expected side.
    EXPECT_EQ(PacoteAssinado::chaveDeHex(hex).toHex(), hex.toLower().toLatin1());
    EXPECT_EQ(PacoteAssinado::chaveDeHex(QStringLiteral(" ") + hex + QStringLiteral("\n")).size(), 32);
    EXPECT_TRUE(PacoteAssinado::chaveDeHex(hex.left(63)).isEmpty());
    // The length is right but the last two characters are not hex digits. QByteArray::fromHex
    // skips such characters, so the result must be empty and not a shorter key.
    EXPECT_TRUE(PacoteAssinado::chaveDeHex(hex.left(62) + QStringLiteral("zz")).isEmpty());
    EXPECT_TRUE(PacoteAssinado::chaveDeHex(QString()).isEmpty());
}

}  // namespace

// The certificate choice: the program's chooser reads the common name and
// the serial number of the chosen file; a file that is no certificate is
// refused with a clear message; a test's chooser takes its place.
#include "fixtures/Referencias.h"
#include "platform/Certificados.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString certificadoDeTeste() { return ArquivoFixture(QStringLiteral("certificado-teste.pem")); }

// Answers the file dialog with `arquivo` (or cancels it when empty).
struct EscolheNoDialogo {
    explicit EscolheNoDialogo(const QString& arquivo)
    {
        Dialogos::instalaRespondedor([arquivo](QDialog* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            if (!dialogo || arquivo.isEmpty()) return int(QDialog::Rejected);
            dialogo->selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    }
    ~EscolheNoDialogo() { Dialogos::removeRespondedor(); }
};

}  // namespace

TEST(Certificados, LeONomeEONumeroDeSerieDeUmPem)
{
    const Certificados::Escolhido c = Certificados::le(certificadoDeTeste());
    EXPECT_EQ(c.descricao, QStringLiteral("PIZZARIA BELLA LTDA:12345678000190"));
    EXPECT_EQ(c.numeroSerie, QStringLiteral("0A1B2C3D4E5F"));
}

// The same certificate in DER form reads the same.
TEST(Certificados, LeUmDer)
{
    QFile pem(certificadoDeTeste());
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    const QSslCertificate certificado(pem.readAll(), QSsl::Pem);
    ASSERT_FALSE(certificado.isNull());
    QTemporaryDir dir;
    QFile der(dir.filePath(QStringLiteral("loja.cer")));
    ASSERT_TRUE(der.open(QIODevice::WriteOnly));
    der.write(certificado.toDer());
    der.close();
    EXPECT_EQ(Certificados::le(der.fileName()).numeroSerie, QStringLiteral("0A1B2C3D4E5F"));
}

TEST(Certificados, ArquivoQueNaoEhCertificado)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("notas.pem")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-----BEGIN CERTIFICATE-----\nnada disso\n-----END CERTIFICATE-----\n");
    f.close();
    try {
        Certificados::le(f.fileName());
        FAIL() << "o arquivo foi aceito";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.texto().contains(QStringLiteral("não contém um certificado digital"))) << e.what();
    }
    EXPECT_THROW(Certificados::le(dir.filePath(QStringLiteral("falta.pem"))), Erro);
}

// The program's chooser: the file picked in its dialog, nothing on a cancel.
TEST(Certificados, EscolhaPeloDialogo)
{
    {
        EscolheNoDialogo escolhe(certificadoDeTeste());
        const std::optional<Certificados::Escolhido> c = Certificados::escolhe(nullptr);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->descricao, QStringLiteral("PIZZARIA BELLA LTDA:12345678000190"));
    }
    EscolheNoDialogo cancela{QString()};
    EXPECT_FALSE(Certificados::escolhe(nullptr));
}

TEST(Certificados, EscolhaInstalada)
{
    Certificados::instalaEscolha([](QWidget*) {
        return std::optional<Certificados::Escolhido>({QStringLiteral("TESTE"), QStringLiteral("01")});
    });
    const auto c = Certificados::escolhe(nullptr);
    Certificados::removeEscolha();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->descricao, QStringLiteral("TESTE"));
}

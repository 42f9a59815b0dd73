// The boleto e-mail against an SMTP responder made here, with a
// certificate made here: STARTTLS always, or nothing is sent.
#include "core/ArquivosEstacao.h"
#include "core/Cifra.h"
#include "domain/NEGBoleto.h"
#include "fixtures/PastaPrograma.h"
#include "platform/ArquivoIni.h"
#include "BoletosBanco.h"
#include "ServidorSmtpTeste.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// One constant serves both to store the password and to search for it later, so SenhaNuncaNoMotivo
// looks for exactly the text that its server echoes.
const QString kSenha = QStringLiteral("senha-super-secreta");

// SetUp writes the sender's settings except the port, which is known only once a responder exists.
// A test therefore builds its ServidorSmtpTeste first, then calls porta(), then envia().
class BdEmailBoleto : public BoletosBanco {
protected:
    void SetUp() override
    {
        BoletosBanco::SetUp();
        // GTEST_SKIP and the ASSERT macros leave only the function they stand in, so a base SetUp
        // that gave up still returns here. Without this check the inserts below would run on a
        // half-made fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "sem TLS no Qt desta máquina";
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) GTEST_SKIP() << "sem openssl";
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                       "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", m_certificados.filePath("chave.pem"),
                       "-out", m_certificados.filePath("certificado.pem")});
        // False when openssl could not start or ran past 60 seconds; a run that ended with an
        // error shows only in the exit code.
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

        sql("INSERT INTO Configuracao (cdConfiguracao, dsRazaoSocial, dsCGC, dsEmail) "
            "VALUES (1, 'PIZZARIA BELLA LTDA', '12.345.678/0001-95', 'loja@bella.com.br')");
        const QString ini = ArquivosEstacao::arquivoCorvane();
        const QString boleto = QStringLiteral("BOLETO");
        GravaIni(boleto, "SERVIDOR_SMTP", "127.0.0.1", ini);
        GravaIni(boleto, "REMETENTE", "boletos@bella.com.br", ini);
        GravaIni(boleto, "RODAPE", "Sistema de pedidos - suporte@exemplo.com.br", ini);
        // The certificate is self-signed, so it is its own issuer and can be named directly as the
        // authority to trust.
        GravaIni(boleto, "CA_SMTP", certificado(), ini);
        ArquivoIni segredos(Segredos::arquivo(), ArquivoIni::Criacao::SoDono);
        segredos.grava(boleto, QStringLiteral("UsuarioSmtp"), QStringLiteral("loja"));
        segredos.grava(boleto, QStringLiteral("SenhaSmtp"), kSenha);

        // The stored name differs on purpose from the Boleto.pdf expected in the message. The
        // QFile is closed by its destructor when SetUp ends, so the bytes are on disk before a
        // test sends them.
        QFile pdf(m_pasta.arquivo(QStringLiteral("MARIA 000000001007.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 teste");
    }
    QString certificado() const { return m_certificados.filePath(QStringLiteral("certificado.pem")); }
    QString chave() const { return m_certificados.filePath(QStringLiteral("chave.pem")); }
    void porta(quint16 p)
    {
        GravaIni(QStringLiteral("BOLETO"), QStringLiteral("PORTA_SMTP"), QString::number(p),
                 ArquivosEstacao::arquivoCorvane());
    }
    bool envia(QString* motivo)
    {
        return TNEGBoleto::enviarBoleto_Email(m_pasta.arquivo(QStringLiteral("MARIA 000000001007.pdf")),
                                              QStringLiteral("maria@exemplo.com.br"), QStringLiteral("MARIA JOSÉ"),
                                              motivo);
    }

    PastaPrograma m_pasta;
    QTemporaryDir m_certificados;
};

TEST_F(BdEmailBoleto, EnviadoSobTlsComTextoEAnexo)
{
    ServidorSmtpTeste smtp(true, certificado(), chave());
    porta(smtp.porta());
    QString motivo;
    EXPECT_TRUE(envia(&motivo)) << motivo.toStdString();
    EXPECT_TRUE(smtp.cifrado());
    const QStringList comandos = smtp.comandos();
    const qsizetype startTls = comandos.indexOf(QStringLiteral("STARTTLS"));
    ASSERT_GE(startTls, 0);
    // An AUTH before STARTTLS would put the password on the wire in clear.
    for (qsizetype i = 0; i < startTls; ++i) EXPECT_FALSE(comandos.at(i).startsWith(u"AUTH")) << i;
    EXPECT_TRUE(comandos.contains(QStringLiteral("RCPT TO:<maria@exemplo.com.br>")));
    EXPECT_TRUE(comandos.contains(QStringLiteral("MAIL FROM:<boletos@bella.com.br>")));

    const QByteArray m = smtp.mensagem();
    EXPECT_TRUE(m.contains("Subject: Envio de Boleto\r\n"));
    EXPECT_TRUE(m.contains("From: PIZZARIA BELLA LTDA <boletos@bella.com.br>"));
    EXPECT_EQ(m.count("Content-Disposition: attachment"), 1);
    EXPECT_TRUE(m.contains("filename=\"Boleto.pdf\""));
    // These 14 bytes encode to 20 base64 characters, which fit on one MIME line. A longer sample
    // would be wrapped and this search would miss it.
    EXPECT_TRUE(m.contains(QByteArray("%PDF-1.4 teste").toBase64()));
    // the text's lines in order (quoted-printable: the accents encoded)
    const QByteArray texto = m.mid(m.indexOf("Esta mensagem"));
    qsizetype desde = 0;
    for (const char* l : {"Esta mensagem refere-se ao envio de boleto emitido para:", "MARIA JOS=C3=89", "Emitente:",
                          "PIZZARIA BELLA LTDA", "12.345.678/0001-95", "email: loja@bella.com.br",
                          "Sistema de pedidos - suporte@exemplo.com.br",
                          "E-mail enviado automaticamente, favor nao responder."}) {
        const qsizetype onde = texto.indexOf(l, desde);
        // A line found lies at desde or after it, so it passes; a missing one gives -1, which
        // fails even when desde is 0. After a miss desde stays put, so the remaining lines are
        // still checked.
        EXPECT_GT(onde, desde - 1) << l;
        desde = onde < 0 ? desde : onde;
    }
}

TEST_F(BdEmailBoleto, ServidorSemStartTlsNadaRecebe)
{
    ServidorSmtpTeste smtp(false, certificado(), chave());
    porta(smtp.porta());
    QString motivo;
    EXPECT_FALSE(envia(&motivo));
    EXPECT_FALSE(motivo.isEmpty());
    // Refusing after the greeting is not enough: neither credentials nor an envelope may have gone
    // out on the plain connection.
    for (const QString& c : smtp.comandos()) {
        EXPECT_FALSE(c.startsWith(u"AUTH")) << c.toStdString();
        EXPECT_FALSE(c.startsWith(u"MAIL")) << c.toStdString();
    }
    EXPECT_TRUE(smtp.mensagem().isEmpty());
}

TEST_F(BdEmailBoleto, SenhaNuncaNoMotivo)
{
    // The server repeats the password in its 535 reply, so a reason that merely copied the
    // server's text would leak it.
    ServidorSmtpTeste smtp(true, certificado(), chave(), "535 5.7.8 recusada " + kSenha.toUtf8());
    porta(smtp.porta());
    QString motivo;
    EXPECT_FALSE(envia(&motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_FALSE(motivo.contains(kSenha)) << motivo.toStdString();
    EXPECT_TRUE(smtp.mensagem().isEmpty());

    // a certificate the workstation does not trust: refused, nothing sent
    GravaIni(QStringLiteral("BOLETO"), QStringLiteral("CA_SMTP"), QString(), ArquivosEstacao::arquivoCorvane());
    ServidorSmtpTeste desconhecido(true, certificado(), chave());
    porta(desconhecido.porta());
    EXPECT_FALSE(envia(&motivo));
    EXPECT_TRUE(desconhecido.mensagem().isEmpty());
}

}  // namespace

/*
 * Plays the server side of one SMTP session on a local port, so mail sending can be tested without
 * a real server. The constructor starts a thread running atende and returns once the port is
 * known; that thread answers the client and records commands, message and encryption. The
 * accessors join the thread before reading, so they need no lock, but calling one early blocks
 * until the session ends.
 */
#include "ServidorSmtpTeste.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace {

// Hands each connection to a QSslSocket, which starts in the clear.
class ServidorTcpSsl : public QTcpServer {
public:
    QSslSocket* socket = nullptr;

protected:
    // No pending connection is queued, so atende takes the socket from the member and not from
    // nextPendingConnection.
    void incomingConnection(qintptr descritor) override
    {
        socket = new QSslSocket(this);
        socket->setSocketDescriptor(descritor);
    }
};

QByteArray linhaSmtp(QSslSocket* s)
{
    // Ten seconds without new data, or a closed connection, give an empty array. A blank line
    // keeps its line ending and so is not mistaken for that.
    while (!s->canReadLine())
        if (!s->waitForReadyRead(10000)) return {};
    return s->readLine();
}

void enviaSmtp(QSslSocket* s, const QByteArray& texto)
{
    s->write(texto);
    s->waitForBytesWritten(10000);
}

}  // namespace

ServidorSmtpTeste::ServidorSmtpTeste(bool ofereceStartTls, const QString& certificado, const QString& chave,
                                     QByteArray respostaAuth)
    : m_startTls(ofereceStartTls), m_certificado(certificado), m_chave(chave), m_respostaAuth(std::move(respostaAuth))
{
    std::promise<quint16> pronto;
    auto porta = pronto.get_future();
    m_thread = std::thread([this, p = std::move(pronto)]() mutable { atende(std::move(p)); });
    m_porta = porta.get();
}

// Destroying a std::thread that is still joinable would terminate the program.
ServidorSmtpTeste::~ServidorSmtpTeste() { espera(); }

void ServidorSmtpTeste::espera()
{
    if (m_thread.joinable()) m_thread.join();
}

QStringList ServidorSmtpTeste::comandos()
{
    espera();
    return m_comandos;
}

QByteArray ServidorSmtpTeste::mensagem()
{
    espera();
    return m_mensagem;
}

bool ServidorSmtpTeste::cifrado()
{
    espera();
    return m_cifrado;
}

void ServidorSmtpTeste::atende(std::promise<quint16> pronto)
{
    // Created here and not in the constructor, because Qt sockets belong to the thread that makes
    // them.
    ServidorTcpSsl servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    pronto.set_value(servidor.serverPort());
    if (!servidor.waitForNewConnection(20000) || !servidor.socket) return;
    QSslSocket* s = servidor.socket;
    enviaSmtp(s, "220 teste ESMTP\r\n");
    for (;;) {
        const QByteArray l = linhaSmtp(s);
        if (l.isEmpty()) break;
        const QByteArray comando = l.trimmed();
        m_comandos << QString::fromUtf8(comando);
        const QByteArray verbo = comando.split(' ').first().toUpper();
        if (verbo == "EHLO") {
            enviaSmtp(s, m_startTls && !m_cifrado ? "250-teste\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n"
                                              : "250-teste\r\n250 AUTH PLAIN\r\n");
        } else if (verbo == "STARTTLS" && m_startTls) {
            // Has to leave in the clear: the client begins the handshake only after reading it.
            enviaSmtp(s, "220 2.0.0 pronto\r\n");
            QFile c(m_certificado), k(m_chave);
            c.open(QIODevice::ReadOnly);
            k.open(QIODevice::ReadOnly);
            s->setLocalCertificate(QSslCertificate(c.readAll()));
            s->setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
            s->startServerEncryption();
            if (!s->waitForEncrypted(10000)) break;
            m_cifrado = true;
        } else if (verbo == "AUTH") {
            // "AUTH PLAIN" splits into 2 parts and needs a second line; with the credentials
            // attached there are 3.
            if (comando.split(' ').size() < 3) {  // the credentials on a line of their own
                enviaSmtp(s, "334 \r\n");
                if (linhaSmtp(s).isEmpty()) break;
            }
            // Sent whatever the credentials were, so the test chooses the outcome.
            enviaSmtp(s, m_respostaAuth + "\r\n");
        } else if (verbo == "MAIL" || verbo == "RCPT") {
            enviaSmtp(s, "250 2.1.0 ok\r\n");
        } else if (verbo == "DATA") {
            enviaSmtp(s, "354 fim com .\r\n");
            for (;;) {
                const QByteArray d = linhaSmtp(s);
                if (d.isEmpty() || d == ".\r\n") break;
                m_mensagem += d;
            }
            enviaSmtp(s, "250 2.0.0 aceita\r\n");
        } else if (verbo == "QUIT") {
            enviaSmtp(s, "221 2.0.0 tchau\r\n");
            break;
        } else {
            // Also the answer to STARTTLS when m_startTls is false.
            enviaSmtp(s, "502 5.5.2 nao\r\n");
        }
    }
    s->disconnectFromHost();
}

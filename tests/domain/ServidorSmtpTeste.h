#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

// An SMTP responder on 127.0.0.1 for one client, on a thread of its own
// (the mail is sent by a blocking call): it offers STARTTLS with the
// certificate and key given, or not at all, takes AUTH PLAIN, records the
// commands and the message, and answers AUTH with `respostaAuth`.
class ServidorSmtpTeste {
public:
    ServidorSmtpTeste(bool ofereceStartTls, const QString& certificado, const QString& chave,
                      QByteArray respostaAuth = "235 2.7.0 ok");
    ~ServidorSmtpTeste();
    ServidorSmtpTeste(const ServidorSmtpTeste&) = delete;
    ServidorSmtpTeste& operator=(const ServidorSmtpTeste&) = delete;

    quint16 porta() const { return m_porta; }
    // What the client sent, once it is gone (waits for it).
    QStringList comandos();
    QByteArray mensagem();
    bool cifrado();

private:
    void atende(std::promise<quint16> pronto);
    void espera();

    bool m_startTls;
    QString m_certificado;
    QString m_chave;
    QByteArray m_respostaAuth;
    quint16 m_porta = 0;
    std::thread m_thread;
    QStringList m_comandos;
    QByteArray m_mensagem;
    bool m_cifrado = false;
};

#pragma once
#include <QString>

// An FTP connection in passive mode, kept open from login to destruction.
// Every failure raises Erro with a Portuguese text; the password never goes
// into a message.
namespace Ftp {

struct Conta {
    QString host;
    int porta = 21;
    QString usuario;
    QString senha;
    int tempoLimiteConexaoMs = 15000;
    int tempoSemProgressoS = 30;  // a transfer stalled this long is given up
};

class Sessao {
public:
    // Connects and logs in.
    explicit Sessao(const Conta& conta);
    ~Sessao();
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    // Creates the folder (one level, relative to the login folder) when it is
    // missing, and makes it the current one.
    void entraNaPasta(const QString& pasta);
    // Sends the local file as a new file of that name in the current folder.
    void envia(const QString& arquivoLocal, const QString& nomeRemoto);

private:
    QString url(const QString& caminho) const;
    void executa(const QString& oQue);

    void* m_curl = nullptr;
    Conta m_conta;
    QString m_pasta;
};

}  // namespace Ftp

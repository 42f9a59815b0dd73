#pragma once
#include <QString>
#include <QStringList>

class QIODevice;

// An FTP connection in passive mode, kept open from login to destruction.
// Every failure raises Erro with a Portuguese text; no password ever goes
// into a message.
namespace Ftp {

struct Conta {
    QString host;
    int porta = 21;
    QString usuario;
    QString senha;
    // An HTTP proxy reached with CONNECT ("host" or "host:port"); empty: none.
    QString proxy;
    QString usuarioProxy;
    QString senhaProxy;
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
    // Makes the folder the current one: a path relative to the current
    // folder, its levels joined by "/", ".." one level up (never above the
    // login folder). A missing folder raises Erro and changes nothing.
    void mudaPasta(const QString& caminho);
    void pastaAcima() { mudaPasta(QStringLiteral("..")); }
    // Connects and logs in again, the login folder current.
    void reconecta();

    // The names the server lists in the current folder.
    QStringList listaNomes();
    // Writes the file of that name in the current folder to `destino`, from
    // its first byte. A file longer than `limite` bytes (when given) raises
    // Erro after `limite` bytes were written.
    void baixa(const QString& nomeRemoto, QIODevice& destino, qint64 limite = -1);
    // Sends the local file as a new file of that name in the current folder.
    void envia(const QString& arquivoLocal, const QString& nomeRemoto);
    // Deletes the file of that name in the current folder.
    void apaga(const QString& nomeRemoto);
    // Creates a folder of that name in the current folder; raises Erro when
    // the server refuses (it exists already, say), for the caller to ignore.
    void criaPasta(const QString& nome);

private:
    QString url(const QString& caminho) const;
    QString urlNaPasta(const QString& nome) const;
    void preparaPedido(const QString& url, bool semCorpo);
    void executa(const QString& oQue);
    void comando(const QString& verbo, const QString& nome, const QString& oQue);
    void entra(bool novaConexao);

    void* m_curl = nullptr;
    Conta m_conta;
    QString m_pasta;       // percent-encoded, relative to the login folder
    QByteArray m_entrada;  // the login folder as the server names it
};

}  // namespace Ftp

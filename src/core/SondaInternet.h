#pragma once
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>

// True when the last probe reached the internet; false until one ends.
// Written on the main thread when a probe ends; read anywhere.
extern std::atomic<bool> gInternetConectada;

// The internet probe: after a short pause it tries to open a connection to
// each address in turn (the first that answers ends it) and reports on the
// main thread. The object frees itself when the thread ends.
class TConexao2 : public QThread {
    Q_OBJECT
public:
    struct Opcoes {
        QStringList enderecos;      // "http://host", "https://host:port" or "host:port"
        int esperaInicialMs = 800;
        int tempoLimiteMs = 3000;   // per address
    };

    // Starts a probe. When it ends, gInternetConectada is set and `aoTerminar`
    // runs on the main thread with the answer and the status-bar text.
    static void inicia(const Opcoes& opcoes,
                       std::function<void(bool conectada, const QString& textoStatus)> aoTerminar);

    // "Internet: Conectada" or "Internet: Desconectada".
    static QString textoStatus(bool conectada);

Q_SIGNALS:
    void terminou(bool conectada);  // emitted from the probe's own thread

protected:
    void run() override;

private:
    explicit TConexao2(const Opcoes& opcoes) : m_opcoes(opcoes) {}
    static bool alcanca(const QString& endereco, int tempoLimiteMs);

    Opcoes m_opcoes;
};

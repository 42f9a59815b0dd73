#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <thread>

// A shop scale at the far end of a pseudo-terminal pair made by socat: the
// program opens portaBalanca(); a thread on the other end answers every
// request (ENQ) with the answer set, or stays silent while it is empty.
class SimuladorBalanca {
public:
    SimuladorBalanca();
    ~SimuladorBalanca();
    SimuladorBalanca(const SimuladorBalanca&) = delete;
    SimuladorBalanca& operator=(const SimuladorBalanca&) = delete;

    // Empty when the pair is up; otherwise why it is not.
    QString falha() const { return m_falha; }
    QString portaBalanca() const;
    void responde(const QByteArray& resposta);
    int pedidos() const { return m_pedidos; }

private:
    void atende(int fd);

    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_falha;
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_pedidos{0};
    mutable std::mutex m_mutex;
    QByteArray m_resposta;
};

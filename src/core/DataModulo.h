#pragma once
#include "platform/Conexao.h"

#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <functional>

// The data module: the program's database connections, alive from start-up
// to the end. Every data-access class runs its statements on Conexao.
class TDModulo : public QObject {
    Q_OBJECT
public:
    explicit TDModulo(QObject* pai = nullptr);
    ~TDModulo() override;

    // The main connection of the whole system (main thread only).
    QSqlDatabase Conexao;
    // The second ("cloud") database; connected on demand once the login has
    // set its description.
    QSqlDatabase ConexaoWEB;
    // Every 60 s: the start-up binds aoTemporizador to the self-update check.
    QTimer tmrAtualizacao;

    // Opens Conexao; throws ErroBanco with the driver's message.
    void conecta(const DescricaoConexao& d);
    void defineWEB(const DescricaoConexao& d) { m_web = d; }
    const DescricaoConexao& descricaoWEB() const { return m_web; }
    // Opens ConexaoWEB with the description the login set (once).
    QSqlDatabase conectaWEB();

    // The update thread's private connection: a clone of Conexao opened on,
    // and usable only from, the calling thread; closed by fechaConexaoThread.
    QSqlDatabase ConexaoThread();
    void fechaConexaoThread();

    // Where a connection would be handed back after a data-access method;
    // connections here are kept for the whole run, so it does nothing.
    static void LiberarConexao(QSqlDatabase&) {}

    std::function<void()> aoTemporizador;  // the self-update's tick
    std::function<void()> aoDestruir;      // releases this database among those in use

private:
    void tmrAtualizacaoTimer();
    DescricaoConexao m_web;
};

extern TDModulo* DModulo;

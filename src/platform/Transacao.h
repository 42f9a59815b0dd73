#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <type_traits>

// One business operation, one transaction: begun here, committed by the
// handler, rolled back when it leaves scope uncommitted (an exception on the
// way out included). A second Transacao on a connection that already has one
// is a programming error and throws std::logic_error.
class Transacao {
public:
    explicit Transacao(const QSqlDatabase& db);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Commits through the driver, which tells a COMMIT that PostgreSQL
    // answered with a rollback (a statement of the transaction had failed):
    // that, like any refused commit, raises ErroBanco with nothing written.
    void commit();
    void rollback();
    bool ativa() const { return m_ativa; }

    // Is there a transaction open on this connection?
    static bool emCurso(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    bool m_ativa = false;
};

// Joins the caller's transaction when one is open on the connection, or
// opens one of its own otherwise: for an operation that must be whole but may
// also run inside a larger one. commit() ends only a transaction it opened.
class TransacaoSeNenhuma {
public:
    explicit TransacaoSeNenhuma(const QSqlDatabase& db)
    {
        if (!Transacao::emCurso(db)) m_propria.emplace(db);
    }
    void commit()
    {
        if (m_propria) m_propria->commit();
    }

private:
    std::optional<Transacao> m_propria;
};

// A statement that a transaction is allowed to survive: on PostgreSQL a failed
// statement would otherwise abort the whole transaction. The savepoint rolls
// back to where it began when it leaves scope unconfirmed.
class PontoSalvamento {
public:
    explicit PontoSalvamento(const QSqlDatabase& db);
    ~PontoSalvamento();
    PontoSalvamento(const PontoSalvamento&) = delete;
    PontoSalvamento& operator=(const PontoSalvamento&) = delete;

    void confirma();
    void desfaz();

    // Runs f inside a savepoint; an Erro thrown by f is swallowed (its text
    // goes to *erro) and the transaction goes on as if f had not run.
    template <class F>
    static bool tenta(const QSqlDatabase& db, F&& f, QString* erro = nullptr);

    // For a read whose failure the caller catches and goes on (logs it, or
    // answers "nothing"): runs f inside a savepoint when a transaction is open
    // on db, so that its failure does not abort that transaction (PostgreSQL
    // would refuse everything after it and roll the whole save back); as it is
    // otherwise. Whatever f throws goes on to the caller.
    template <class F>
    static auto isola(const QSqlDatabase& db, F&& f) -> decltype(f());

private:
    QSqlDatabase m_db;
    QString m_nome;
    bool m_aberto = false;
};

#include "platform/Erros.h"

template <class F>
bool PontoSalvamento::tenta(const QSqlDatabase& db, F&& f, QString* erro)
{
    PontoSalvamento sp(db);
    try {
        f();
        sp.confirma();
        return true;
    } catch (const Erro& e) {
        if (erro) *erro = e.texto();
        sp.desfaz();
        return false;
    }
}

template <class F>
auto PontoSalvamento::isola(const QSqlDatabase& db, F&& f) -> decltype(f())
{
    if (!Transacao::emCurso(db)) return f();
    PontoSalvamento sp(db);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        sp.confirma();
    } else {
        auto r = f();
        sp.confirma();
        return r;
    }
}

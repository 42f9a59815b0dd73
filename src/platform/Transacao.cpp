#include "platform/Transacao.h"

#include "platform/Consulta.h"
#include "platform/Dialeto.h"
#include "platform/Erros.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

QMutex g_mutex;
// connection name -> savepoints handed out, while a transaction is open
QHash<QString, int>& abertas()
{
    static QHash<QString, int> h;
    return h;
}

}  // namespace

Transacao::Transacao(const QSqlDatabase& db) : m_db(db)
{
    {
        QMutexLocker l(&g_mutex);
        if (abertas().contains(db.connectionName()))
            throw std::logic_error("Transação aninhada na conexão " + db.connectionName().toStdString());
        abertas().insert(db.connectionName(), 0);
    }
    try {
        executa(m_db, Dialeto(m_db).inicioTransacao());
    } catch (...) {
        QMutexLocker l(&g_mutex);
        abertas().remove(db.connectionName());
        throw;
    }
    m_ativa = true;
}

Transacao::~Transacao()
{
    if (m_ativa) {
        try {
            rollback();
        } catch (...) {
            // nothing more can be done while unwinding
        }
    }
}

void Transacao::commit()
{
    if (!m_ativa) throw std::logic_error("Commit sem transação ativa");
    try {
        executa(m_db, QStringLiteral("COMMIT"));
    } catch (...) {
        // a failed commit leaves nothing applied: close it as rolled back
        try { executa(m_db, QStringLiteral("ROLLBACK")); } catch (...) {}
        m_ativa = false;
        QMutexLocker l(&g_mutex);
        abertas().remove(m_db.connectionName());
        throw;
    }
    m_ativa = false;
    QMutexLocker l(&g_mutex);
    abertas().remove(m_db.connectionName());
}

void Transacao::rollback()
{
    if (!m_ativa) return;
    m_ativa = false;
    {
        QMutexLocker l(&g_mutex);
        abertas().remove(m_db.connectionName());
    }
    executa(m_db, QStringLiteral("ROLLBACK"));
}

bool Transacao::emCurso(const QSqlDatabase& db)
{
    QMutexLocker l(&g_mutex);
    return abertas().contains(db.connectionName());
}

PontoSalvamento::PontoSalvamento(const QSqlDatabase& db) : m_db(db)
{
    int n = 0;
    {
        QMutexLocker l(&g_mutex);
        auto it = abertas().find(db.connectionName());
        if (it == abertas().end())
            throw std::logic_error("Ponto de salvamento fora de transação");
        n = ++it.value();
    }
    m_nome = QStringLiteral("sp_vesk_%1").arg(n);
    executa(m_db, QStringLiteral("SAVEPOINT ") + m_nome);
    m_aberto = true;
}

PontoSalvamento::~PontoSalvamento()
{
    if (m_aberto) {
        try {
            desfaz();
        } catch (...) {
        }
    }
}

void PontoSalvamento::confirma()
{
    if (!m_aberto) return;
    m_aberto = false;
    executa(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_nome);
}

void PontoSalvamento::desfaz()
{
    if (!m_aberto) return;
    m_aberto = false;
    executa(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_nome);
    executa(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_nome);
}

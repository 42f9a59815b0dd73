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

QMutex g_mutexTransacoes;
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
        QMutexLocker l(&g_mutexTransacoes);
        if (abertas().contains(db.connectionName()))
            throw std::logic_error("Transação aninhada na conexão " + db.connectionName().toStdString());
    }
    // not counted as open until it is: a connection found lost by the BEGIN
    // is opened again and the BEGIN repeated, as for any statement outside one
    executa(m_db, Dialeto(m_db).inicioTransacao());
    QMutexLocker l(&g_mutexTransacoes);
    abertas().insert(db.connectionName(), 0);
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
    m_ativa = false;
    {
        QMutexLocker l(&g_mutexTransacoes);
        abertas().remove(m_db.connectionName());
    }
    QSqlDatabase db = m_db;
    const bool ok = db.commit();
    Consulta::informaObservador({QStringLiteral("COMMIT"), {}, false, db.connectionName()});
    if (ok) return;
    const bool perdida = Conexoes::perdida(db, db.lastError());
    QString texto = perdida ? Conexoes::textoConexaoPerdida()
                            : QStringLiteral("A gravação não foi concluída: o banco de dados desfez a transação "
                                             "e nada foi gravado.");
    if (const QString motivo = db.lastError().databaseText().trimmed(); !perdida && !motivo.isEmpty())
        texto += u'\n' + motivo;
    // SQLite keeps a refused commit's transaction open; PostgreSQL has ended it
    // already and only warns. A lost connection is opened again here, for the next operation.
    try {
        executa(m_db, QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    throw ErroBanco(texto);
}

void Transacao::rollback()
{
    if (!m_ativa) return;
    m_ativa = false;
    {
        QMutexLocker l(&g_mutexTransacoes);
        abertas().remove(m_db.connectionName());
    }
    executa(m_db, QStringLiteral("ROLLBACK"));
}

bool Transacao::emCurso(const QSqlDatabase& db)
{
    QMutexLocker l(&g_mutexTransacoes);
    return abertas().contains(db.connectionName());
}

PontoSalvamento::PontoSalvamento(const QSqlDatabase& db) : m_db(db)
{
    int n = 0;
    {
        QMutexLocker l(&g_mutexTransacoes);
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

#include "platform/Consulta.h"

#include "platform/Erros.h"
#include "platform/TextoLongo.h"
#include "platform/Transacao.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The error of statement `sql` that failed on q, never without a text: a
// connection found lost says so; a text too long for its column names the
// column; a failure the driver gave no words for names the statement.
ErroBanco falha(const QSqlDatabase& db, const QSqlError& e, const QString& sql, const QSqlQuery& q)
{
    if (Conexoes::perdida(db, e)) return ErroBanco(Conexoes::textoConexaoPerdida());
    const QString longo = TextoLongo::mensagem(e, sql, [&q](const QString& nome) { return q.boundValue(nome); });
    if (!longo.isEmpty()) return ErroBanco(longo);
    QString m = e.databaseText().trimmed();
    if (m.isEmpty()) m = e.driverText().trimmed();
    if (m.isEmpty()) m = e.text().trimmed();
    if (m.isEmpty())
        m = QStringLiteral("O banco de dados recusou a instrução sem informar o motivo: %1")
                .arg(sql.simplified().left(200));
    return ErroBanco(m);
}

// After a statement failed: whether it failed because its connection was
// lost and may run again on the connection opened anew. Inside a transaction
// it may not: the transaction went with the server's session, and the caller
// hears so (the connection is opened again when that transaction ends).
bool repeteAposPerda(const QSqlDatabase& db, const QSqlError& erro)
{
    if (!Conexoes::perdida(db, erro)) return false;
    if (Transacao::emCurso(db)) throw ErroBanco(Conexoes::textoConexaoPerdida());
    Conexoes::reabre(db);
    return true;
}

std::function<void(const Consulta::Executada&)>& observador()
{
    static std::function<void(const Consulta::Executada&)> o;
    return o;
}

}  // namespace

void Consulta::defineObservador(std::function<void(const Executada&)> o) { observador() = std::move(o); }

void Consulta::informaObservador(const Executada& e)
{
    if (observador()) observador()(e);
}

Consulta::Consulta(const QSqlDatabase& db) : m_db(db), m_q(db)
{
    // NUMERIC arrives as exact text instead of a double
    m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

bool Consulta::prepara()
{
    m_q.setForwardOnly(true);
    return m_q.prepare(m_texto);
}

void Consulta::preparaDeNovo()
{
    const bool soAvanca = m_q.isForwardOnly();  // a caller may have asked for a scrollable result
    m_q = QSqlQuery(m_db);
    m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!prepara()) throw falha(m_db, m_q.lastError(), m_texto, m_q);
    m_q.setForwardOnly(soAvanca);
}

Consulta& Consulta::sql(const QString& texto)
{
    m_texto = texto;
    m_temColunas = false;
    m_valores.clear();  // a new statement: the previous one's values are not its own
    // PostgreSQL prepares on the server: the first statement after a restart fails here
    if (!prepara()) {
        if (!repeteAposPerda(m_db, m_q.lastError())) throw falha(m_db, m_q.lastError(), m_texto, m_q);
        preparaDeNovo();
    }
    return *this;
}

Consulta& Consulta::bind(const QString& nome, const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Bool) return bind(nome, QVariant(valor.toBool() ? 1 : 0));
    // Qt's PostgreSQL driver would send the text cut short at a NUL and break
    // the statement; SQLite would keep it. Both engines get the text without them.
    if (valor.typeId() == QMetaType::QString) {
        if (const QString t = valor.toString(); t.contains(QChar(0))) return bind(nome, QVariant(QString(t).remove(QChar(0))));
    }
    m_q.bindValue(nome, valor);
    if (observador()) {
        // bound again for the next run of the same statement: the value it runs with replaces the old
        const auto igual = [&nome](const QPair<QString, QVariant>& v) { return v.first == nome; };
        if (const auto it = std::find_if(m_valores.begin(), m_valores.end(), igual); it != m_valores.end())
            it->second = valor;
        else
            m_valores.append({nome, valor});
    }
    return *this;
}

Consulta& Consulta::bind(const QString& nome, const Moeda& valor)
{
    // SQLite keeps NUMERIC as a REAL, exact to the fourth decimal for any
    // amount a shop handles; PostgreSQL takes the exact decimal text.
    if (Conexoes::motor(m_db) == Motor::SQLite) {
        if (valor.decimos() % Moeda::Escala == 0) return bind(nome, QVariant(qint64(valor.decimos() / Moeda::Escala)));
        return bind(nome, QVariant(valor.paraDouble()));
    }
    return bind(nome, QVariant(valor.paraSql()));
}

Consulta& Consulta::exec()
{
    m_temColunas = false;
    if (!m_q.exec()) {
        if (!repeteAposPerda(m_db, m_q.lastError())) throw falha(m_db, m_q.lastError(), m_texto, m_q);
        // the values bound, by position, onto the statement prepared on the new connection
        const QVariantList valores = m_q.boundValues();
        preparaDeNovo();
        for (int i = 0; i < int(valores.size()); ++i) m_q.bindValue(i, valores.at(i));
        if (!m_q.exec()) throw falha(m_db, m_q.lastError(), m_texto, m_q);
    }
    if (observador()) observador()({m_texto, m_valores, true, m_db.connectionName()});
    return *this;
}

bool Consulta::next()
{
    if (m_q.next()) return true;
    // a row that failed to arrive (a division by zero, a lost server) is no end of the rows
    if (m_q.lastError().isValid()) throw falha(m_db, m_q.lastError(), m_texto, m_q);
    return false;
}

QVariant Consulta::execEscalar()
{
    exec();
    QVariant v;
    if (next()) v = m_q.value(0);
    // leaves no statement in progress, which would keep SQLite from committing
    m_q.finish();
    return v;
}

bool Consulta::vazia()
{
    return !next();
}

QVariant Consulta::valor(const QString& coluna) const
{
    if (!m_temColunas) {
        m_colunas = m_q.record();
        m_indices.clear();
        m_temColunas = true;
    }
    if (const auto it = m_indices.constFind(coluna); it != m_indices.cend()) return m_q.value(*it);
    const int i = m_colunas.indexOf(coluna);
    if (i < 0) throw ErroBanco(QStringLiteral("Coluna \"%1\" não está no resultado.").arg(coluna));
    m_indices.insert(coluna, i);
    return m_q.value(i);
}

bool Consulta::bitDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"1" || s == u"TRUE" || s == u"T" || s == u"S";
    }
    return v.toInt() != 0;
}

void executa(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        if (!repeteAposPerda(db, q.lastError())) throw falha(db, q.lastError(), sql, q);
        q = QSqlQuery(db);
        if (!q.exec(sql)) throw falha(db, q.lastError(), sql, q);
    }
    if (observador()) observador()({sql, {}, false, db.connectionName()});
}

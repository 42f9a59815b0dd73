#include "platform/Consulta.h"

#include "platform/Erros.h"
#include "platform/TextoLongo.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

namespace {

QString mensagem(const QSqlError& e)
{
    QString m = e.databaseText().trimmed();
    if (m.isEmpty()) m = e.driverText().trimmed();
    if (m.isEmpty()) m = e.text();
    return m;
}

// A statement that failed: a text too long for its column is told naming the
// column, the driver's message otherwise.
QString mensagem(const QSqlError& e, const QString& sql, const QSqlQuery& q)
{
    const QString longo = TextoLongo::mensagem(e, sql, [&q](const QString& nome) { return q.boundValue(nome); });
    return longo.isEmpty() ? mensagem(e) : longo;
}

std::function<void(const Consulta::Executada&)>& observador()
{
    static std::function<void(const Consulta::Executada&)> o;
    return o;
}

}  // namespace

void Consulta::defineObservador(std::function<void(const Executada&)> o) { observador() = std::move(o); }

Consulta::Consulta(const QSqlDatabase& db) : m_db(db), m_q(db)
{
    // NUMERIC arrives as exact text instead of a double
    m_q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Consulta& Consulta::sql(const QString& texto)
{
    m_texto = texto;
    m_valores.clear();  // a new statement: the previous one's values are not its own
    m_q.setForwardOnly(true);
    if (!m_q.prepare(texto)) throw ErroBanco(mensagem(m_q.lastError()));
    return *this;
}

Consulta& Consulta::bind(const QString& nome, const QVariant& valor)
{
    if (valor.typeId() == QMetaType::Bool) return bind(nome, QVariant(valor.toBool() ? 1 : 0));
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
    if (!m_q.exec()) throw ErroBanco(mensagem(m_q.lastError(), m_texto, m_q));
    if (observador()) observador()({m_texto, m_valores});
    return *this;
}

QVariant Consulta::execEscalar()
{
    exec();
    QVariant v;
    if (m_q.next()) v = m_q.value(0);
    // leaves no statement in progress, which would keep SQLite from committing
    m_q.finish();
    return v;
}

bool Consulta::vazia()
{
    return !m_q.next();
}

QVariant Consulta::valor(const QString& coluna) const
{
    const int i = m_q.record().indexOf(coluna);
    if (i < 0) throw ErroBanco(QStringLiteral("Coluna \"%1\" não está no resultado.").arg(coluna));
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
    if (!q.exec(sql)) throw ErroBanco(mensagem(q.lastError(), sql, q));
    if (observador()) observador()({sql, {}, false});
}

/*
 * Notes parts of the database before a run and writes them back after it. The noting methods
 * return the object, so they chain, and they must be called before the work changes anything,
 * except that documentos and acimaDe read nothing and rely on the values handed to them.
 * restaura() turns the notes into deletes, inserts and updates; it leaves them in place, so one
 * set of notes serves every run.
 */
#include "RetratoBench.h"

#include "platform/Consulta.h"
#include "platform/Transacao.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QTime>

namespace {

// A value read from the database bound back as the data layer binds one
// of its type, so that a date keeps its form on either engine.
void bindRetrato(Consulta& q, const QString& nome, const QVariant& v)
{
    // A null QVariant still reports its type, so without this test a null date would go through
    // toDate() and be bound as an invalid QDate.
    if (v.isNull()) {
        q.bind(nome, v);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QDateTime: q.bind(nome, v.toDateTime()); break;
    case QMetaType::QDate: q.bind(nome, v.toDate()); break;
    case QMetaType::QTime: q.bind(nome, v.toTime()); break;
    default: q.bind(nome, v);
    }
}

}  // namespace

RetratoBench& RetratoBench::linhas(const QString& tabela, const QString& chave, const QList<int>& chaves,
                                   const QStringList& colunas)
{
    for (int k : chaves) {
        Consulta q(m_db);
        q.sql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k").arg(colunas.join(QStringLiteral(", ")), tabela, chave))
            .bind(QStringLiteral(":k"), k)
            .exec();
        // A key without a row is skipped, and restaura() will not create it. The key should
        // identify a single row: only the first match is read, while the update writes to every
        // match.
        if (!q.next()) continue;
        Linha l{tabela, chave, k, colunas, {}};
        for (int i = 0; i < colunas.size(); ++i) l.valores << q.valor(i);
        m_linhas << l;
    }
    return *this;
}

RetratoBench& RetratoBench::novas(const QString& tabela, const QString& chave, const QString& filtro)
{
    const QString onde = filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro;
    // COALESCE turns the NULL of an empty selection into 0, so restaura() then removes every
    // selected row with a key above 0.
    const qint64 maior = Consulta(m_db)
                             .sql(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2%3").arg(chave, tabela, onde))
                             .execEscalar()
                             .toLongLong();
    m_novas << Novas{tabela, chave, filtro, maior};
    return *this;
}

RetratoBench& RetratoBench::acimaDe(const QString& tabela, const QString& chave, qint64 limite)
{
    // The upper bound travels as the filter: with limite 500, restaura() deletes keys 501 to 1500
    // and leaves 1501 onwards alone.
    m_novas << Novas{tabela, chave, QStringLiteral("%1 <= %2").arg(chave).arg(limite + 1000), limite};
    return *this;
}

RetratoBench& RetratoBench::conjunto(const QString& tabela, const QString& filtro)
{
    Consulta q(m_db);
    q.sql(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, filtro)).exec();
    Conjunto c{tabela, filtro, {}, {}};
    // The names come from the result itself, so the later INSERT lists the columns in the order
    // the values were read.
    const QSqlRecord registro = q.qsql().record();
    for (int i = 0; i < registro.count(); ++i) c.colunas << registro.fieldName(i);
    while (q.next()) {
        QList<QVariant> linha;
        for (int i = 0; i < c.colunas.size(); ++i) linha << q.valor(i);
        c.linhas << linha;
    }
    m_conjuntos << c;
    return *this;
}

RetratoBench& RetratoBench::documentos(const QString& tabela, const QString& coluna, const QStringList& valores)
{
    m_documentos << Documentos{tabela, coluna, valores};
    return *this;
}

void RetratoBench::restaura() const
{
    Transacao t(m_db);
    for (const Documentos& d : m_documentos)
        for (const QString& v : d.valores)
            Consulta(m_db)
                .sql(QStringLiteral("DELETE FROM %1 WHERE %2 = :v").arg(d.tabela, d.coluna))
                .bind(QStringLiteral(":v"), v)
                .exec();
    for (const Novas& n : m_novas)
        Consulta(m_db)
            .sql(QStringLiteral("DELETE FROM %1 WHERE %2 > :m%3")
                     .arg(n.tabela, n.chave, n.filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + n.filtro))
            .bind(QStringLiteral(":m"), n.maior)
            .exec();
    for (const Conjunto& c : m_conjuntos) {
        // Clears noted and new rows alike before the noted ones are inserted. The filter must rest
        // on columns the run leaves alone: a noted row that moved out of it would survive here and
        // be inserted a second time.
        Consulta(m_db).sql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.tabela, c.filtro)).exec();
        QStringList nomes;
        for (int i = 0; i < c.colunas.size(); ++i) nomes << QStringLiteral(":v%1").arg(i);
        const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(c.tabela, c.colunas.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", ")));
        for (const QList<QVariant>& linha : c.linhas) {
            Consulta q(m_db);
            q.sql(insere);
            for (int i = 0; i < linha.size(); ++i) bindRetrato(q, nomes[i], linha[i]);
            q.exec();
        }
    }
    // Updates come last, so where a row is also part of a noted set, the columns noted by linhas()
    // have the final word.
    for (const Linha& l : m_linhas) {
        QStringList sets;
        // Placeholders are numbered by position, matching l.valores: columns a and b give "a =
        // :v0, b = :v1".
        for (int i = 0; i < l.colunas.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(l.colunas[i]).arg(i);
        Consulta q(m_db);
        q.sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :k").arg(l.tabela, sets.join(QStringLiteral(", ")), l.chave));
        for (int i = 0; i < l.valores.size(); ++i) bindRetrato(q, QStringLiteral(":v%1").arg(i), l.valores[i]);
        q.bind(QStringLiteral(":k"), l.valorChave);
        q.exec();
    }
    t.commit();
}

// Rows keep the statement's order and duplicates; no rows gives an empty list, and a NULL is read
// as 0.
QList<int> inteirosDoBanco(const QSqlDatabase& db, const QString& sql)
{
    Consulta q(db);
    q.sql(sql).exec();
    QList<int> r;
    while (q.next()) r << q.valor(0).toInt();
    return r;
}

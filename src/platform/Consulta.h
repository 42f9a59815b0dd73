#pragma once
#include "platform/Conexao.h"
#include "platform/Datas.h"
#include "platform/Dialeto.h"
#include "platform/Moeda.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

// One statement on one connection: literal SQL with named parameters
// (":nome"), values always bound, never pasted into the text. Any failure
// raises ErroBanco with the database's own message, a failure while fetching
// rows included. A text bound loses its NUL characters, on both engines.
//
// A statement that finds its connection lost (the server restarted) outside
// a transaction opens it again and runs once more; inside one it raises
// "A conexão com o banco de dados foi perdida. Repita a operação.".
//
//   Consulta q(DModulo->Conexao);
//   q.sql("SELECT nome FROM Pessoa WHERE codigo = :cod").bind(":cod", 7).exec();
//   while (q.next()) lista << q.texto("nome");
class Consulta {
public:
    explicit Consulta(const QSqlDatabase& db);

    Consulta& sql(const QString& texto);
    Consulta& bind(const QString& nome, const QVariant& valor);
    Consulta& bind(const QString& nome, const char* valor) { return bind(nome, QString::fromUtf8(valor)); }
    Consulta& bind(const QString& nome, const QString& valor) { return bind(nome, QVariant(valor)); }
    Consulta& bind(const QString& nome, int valor) { return bind(nome, QVariant(valor)); }
    Consulta& bind(const QString& nome, qint64 valor) { return bind(nome, QVariant(valor)); }
    Consulta& bind(const QString& nome, double valor) { return bind(nome, QVariant(valor)); }
    // bit columns are SMALLINT 0/1 on both engines
    Consulta& bind(const QString& nome, bool valor) { return bind(nome, QVariant(valor ? 1 : 0)); }
    Consulta& bind(const QString& nome, const Moeda& valor);
    Consulta& bind(const QString& nome, const QDate& valor) { return bind(nome, Datas::paraBanco(valor)); }
    Consulta& bind(const QString& nome, const QDateTime& valor) { return bind(nome, Datas::paraBanco(valor)); }
    Consulta& bind(const QString& nome, const QTime& valor) { return bind(nome, Datas::paraBanco(valor)); }
    Consulta& bindNulo(const QString& nome) { return bind(nome, QVariant(QMetaType::fromType<QString>())); }

    Consulta& exec();
    // Runs a statement that hands back one value (INSERT ... RETURNING,
    // UPDATE ... RETURNING, SELECT of one cell) and returns it.
    QVariant execEscalar();

    bool next();
    bool vazia();  // runs to the first row: true when there is none
    int linhasAfetadas() const { return m_q.numRowsAffected(); }

    QVariant valor(const QString& coluna) const;
    QVariant valor(int indice) const { return m_q.value(indice); }
    bool nulo(const QString& coluna) const { return valor(coluna).isNull(); }
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }
    int inteiro(const QString& coluna) const { return valor(coluna).toInt(); }
    qint64 inteiroLongo(const QString& coluna) const { return valor(coluna).toLongLong(); }
    double real(const QString& coluna) const { return valor(coluna).toDouble(); }
    bool bit(const QString& coluna) const { return bitDe(valor(coluna)); }
    // A bit column's value as read from either engine (0/1, or the text
    // forms older rows may hold: "1", "true", "T", "S"); NULL is false.
    static bool bitDe(const QVariant& v);
    Moeda moeda(const QString& coluna) const { return Moeda::deVariant(valor(coluna)); }
    QDate data(const QString& coluna) const { return Datas::dataDoBanco(valor(coluna)); }
    QDateTime dataHora(const QString& coluna) const { return Datas::dataHoraDoBanco(valor(coluna)); }
    QTime hora(const QString& coluna) const { return Datas::horaDoBanco(valor(coluna)); }

    // A statement as it ran: its text and the values bound to each name.
    struct Executada {
        QString sql;
        QList<QPair<QString, QVariant>> valores;
        bool preparada = true;  // false: run once as text (transaction control, DDL)
        QString conexao;        // the name of the connection it ran on
    };
    // Sees every statement run through this class, after it ran (the
    // benchmarks replay them raw through the driver to measure our own
    // overhead). One observer at a time; an empty one stops it.
    static void defineObservador(std::function<void(const Executada&)> observador);
    // Shows the observer a statement run by other means (the driver's COMMIT).
    static void informaObservador(const Executada& executada);

    QSqlQuery& qsql() { return m_q; }
    const QSqlDatabase& banco() const { return m_db; }
    Dialeto dialeto() const { return Dialeto(m_db); }

private:
    bool prepara();
    void preparaDeNovo();  // on a connection opened anew; throws on failure

    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_texto;
    QList<QPair<QString, QVariant>> m_valores;  // only while an observer is installed
    // The result's columns, read from the driver once per run: the PostgreSQL
    // driver builds them anew on each call, which a long list read by column
    // name paid on every cell.
    mutable QSqlRecord m_colunas;
    mutable bool m_temColunas = false;
    // Each name a caller asked for, with its column: the record's own lookup
    // copies every field it passes and compares without case, which a list of
    // thousands of rows read by name paid on every cell.
    mutable QHash<QString, int> m_indices;
};

// A statement run once, with no parameters (DDL, pragmas, SET).
void executa(const QSqlDatabase& db, const QString& sql);

#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a timed save changes, put back between the runs of a figure, so that
// each run of our code and of its raw floor does the same work on the same
// rows. Table and column names come from the figures' code, never from
// outside; the values are bound.
class RetratoBench {
public:
    explicit RetratoBench(const QSqlDatabase& db) : m_db(db) {}

    // The columns of the rows of `tabela` whose `chave` is one of `chaves`,
    // as they are now: written back by restaura().
    RetratoBench& linhas(const QString& tabela, const QString& chave, const QList<int>& chaves,
                         const QStringList& colunas);
    // Rows of `tabela` (those `filtro` selects, when given) whose `chave`
    // goes above its largest now: removed by restaura().
    RetratoBench& novas(const QString& tabela, const QString& chave, const QString& filtro = QString());
    // Rows of `tabela` whose `chave` goes above `limite`, a counter's value
    // now, by the few numbers the runs take (other figures keep rows far
    // above the counter): removed by restaura().
    RetratoBench& acimaDe(const QString& tabela, const QString& chave, qint64 limite);
    // The rows of `tabela` that `filtro` selects, whole, as they are now:
    // restaura() puts back exactly those (a save that takes a row out and
    // writes another, as the service fee's line, included).
    RetratoBench& conjunto(const QString& tabela, const QString& filtro);
    // Rows of `tabela` whose `coluna` is one of `valores` (the sale rows of
    // the documents a settlement writes): removed by restaura().
    RetratoBench& documentos(const QString& tabela, const QString& coluna, const QStringList& valores);

    // Everything back as it was when noted, in one transaction.
    void restaura() const;

private:
    struct Linha {
        QString tabela, chave;
        int valorChave = 0;
        QStringList colunas;
        QList<QVariant> valores;
    };
    struct Novas {
        QString tabela, chave, filtro;
        qint64 maior = 0;
    };
    struct Conjunto {
        QString tabela, filtro;
        QStringList colunas;
        QList<QList<QVariant>> linhas;
    };
    struct Documentos {
        QString tabela, coluna;
        QStringList valores;
    };
    QSqlDatabase m_db;
    QList<Linha> m_linhas;
    QList<Novas> m_novas;
    QList<Documentos> m_documentos;
    QList<Conjunto> m_conjuntos;
};

// The whole numbers of the first column of a statement of the figures' own.
QList<int> inteirosDoBanco(const QSqlDatabase& db, const QString& sql);

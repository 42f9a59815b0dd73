#pragma once
#include "platform/Conexao.h"
#include "platform/Tabela.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

// The tables of the schema upgrade as its steps lay them out, and the SQLite
// rebuild that brings an existing table to such a layout.
namespace AtualizaBanco {

// A column with a named reference to another table's key. Both engines take
// the reference inside ADD COLUMN, which is all SQLite can add to an existing
// table, so the two end up with the same constraint.
QString referencia(const QString& tabela, const Coluna& c, const QString& chave, const QString& alvo,
                   const QString& colunaAlvo, const QString& acao, Motor m);

// A table as the steps lay it out: its columns and its table constraints.
struct Layout {
    struct Campo {
        QString nome;
        QString definicao;
        int largura = 0;  // a text column's width
    };
    QString tabela;
    Motor motor;
    QVector<Campo> colunas;
    QStringList restricoes;

    Layout(const QString& t, Motor m) : tabela(t), motor(m) {}
    Layout& coluna(const Coluna& c);
    // the table's auto-numbered key, with the key's name
    Layout& identidade(const QString& nome, const QString& chave);
    Layout& referencia(const Coluna& c, const QString& chave, const QString& alvo, const QString& colunaAlvo,
                       const QString& acao = {});
    Layout& restricao(const QString& r);

    // CREATE TABLE under `nome`, with `extras` (whole column definitions)
    // after the layout's own columns.
    QString criar(const QString& nome, const QStringList& extras = {}) const;
};

// SQLite cannot drop a constraint nor change a key: the table is made again
// in the layout and its rows copied across, inside the caller's transaction,
// with SQLite's reference checks switched off by the caller (the step runner
// does both). Columns the layout does not name are carried over with their
// declared type; a layout column the old table lacks gets its value from
// `valores` (lower-case column name -> SQL written in code), or NULL. A text
// column whose rows do not all fit the layout's width keeps its old type, as
// the same step keeps it on PostgreSQL: no row is cut. The table's indexes are
// made again, and the references from and to the table are checked before the
// caller commits: a reference the rebuild would break raises Erro.
void reconstroiSqlite(const QSqlDatabase& db, const Layout& l, const QHash<QString, QString>& valores);

}  // namespace AtualizaBanco

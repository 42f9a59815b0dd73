#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <functional>

// Brings the order, delivery, table and comanda structures of a shop database
// up to date at every start. Each step asks the database first whether it is
// still needed (its guard) and only then runs its body, so a database that is
// already current is left as it is. There is no version number choosing the
// steps: the guards decide.
//
// The steps run one by one in a fixed order, each in a transaction of its
// own (both engines take DDL inside one). The first one the database rejects
// is undone whole and stops the sequence with ErroBanco carrying the server's
// message; the next start begins again from the first step, the guards skip
// what was already done, and the failed step runs whole. A second
// workstation starting meanwhile waits for each step and then finds it done.
namespace AtualizaBanco {

struct Passo {
    QString nome;                                         // for messages and tests
    std::function<bool(const QSqlDatabase&)> necessario;  // true when the body must run
    std::function<void(const QSqlDatabase&)> corpo;
};

// The steps that shape the tables, in the order they run.
const QVector<Passo>& passos();
// The step that adds Configuracao.nrVersaoBanco (run later at start-up).
const Passo& passoVersao();

// Runs the given steps in order, each body only when its guard asks for it;
// answers how many bodies ran. The two below run their lists through it.
int executaPassos(const QSqlDatabase& db, const QVector<Passo>& lista);

// Runs the guarded steps; answers how many bodies ran.
int AtualizaEstruturaBanco(const QSqlDatabase& db);
// Runs the version-column step; answers how many bodies ran (0 or 1).
int AtualizaVersaoBanco(const QSqlDatabase& db);

// A text cut to its column's width, as cortaParaColuna cuts it, for the
// tables these steps lay out (IteAcompanhamento, Mesa, ...) as well as the
// base schema's: such a width is written once, in its step's layout. A column
// declared with no width anywhere is a programming error (std::logic_error).
QString cortaParaColuna(const QString& tabela, const QString& coluna, const QString& texto);

}  // namespace AtualizaBanco

#pragma once
#include "platform/Consulta.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// The figures of the order road: each the median and the 99th percentile of
// hundreds of runs, beside the same of its floor (its statements replayed raw
// through the driver), the runs of both taken in turns so that a slow moment
// of the machine falls on both alike. Printed as a table of its own after the
// other figures' one.
struct FiguraEstrada {
    QString figura;
    QString motor;
    QList<double> nossos;  // milliseconds of each run
    QList<double> pisos;
    double razaoMaxima = 0;  // on the medians; 0: no ratio goal
    double tetoP99Ms = 0;    // 0: no absolute goal
    QString observacao;

    double mediana() const;
    double p99() const;
    double pisoMediana() const;
    double pisoP99() const;
    double razao() const;
    bool dentroDaMeta() const;
};

namespace Estrada {

// The runs a figure of the road takes: enough for a 99th percentile.
inline constexpr int kVezes = 300;

// Times `vezes` runs of nosso and of piso in turns, each after one untimed
// warm-up; restaura() after every run (timed or not) puts the shop back.
void mede(FiguraEstrada& f, int vezes, const std::function<void()>& nosso, const std::function<void()>& piso,
          const std::function<void()>& restaura);

// The first transaction a call runs on any connection, watched through the
// statement observer: the milliseconds from its BEGIN's return to its
// COMMIT's, and its statements, BEGIN and COMMIT included. What the handler
// does before and after (reading the screen, repainting) is left out.
struct TransacaoGravada {
    QList<Consulta::Executada> instrucoes;
    double ms = 0;
};
TransacaoGravada primeiraTransacao(const std::function<void()>& f);
// The same for the first committed transaction of f that runs a statement
// beginning with `marca` (say "INSERT INTO IteOrcamento"): the save a handler
// runs after another of its own, as item entry saves the delivery customer
// before the line.
TransacaoGravada transacaoCom(const QString& marca, const std::function<void()>& f);
// The floor of such a transaction: its statements replayed raw, timed
// likewise from the BEGIN's return; one that runs again right after itself
// keeps its preparation.
double pisoTransacao(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes);

// Runs of a transaction a handler writes: each run the screen made ready
// (untimed), the handler run with its transaction (the first that runs a
// statement beginning with `marca`, any when empty) timed, the shop put back,
// that very transaction replayed raw as its floor, the shop put back again.
// The shop put back and one untimed run first. The observation says how many statements it ran.
void medeTransacoes(FiguraEstrada& f, const QSqlDatabase& db, int vezes, const QString& marca,
                    const std::function<void()>& prepara, const std::function<void()>& executa,
                    const std::function<void()>& restaura);

QString tabela(const QList<FiguraEstrada>& f);
QString csv(const QList<FiguraEstrada>& f);

}  // namespace Estrada

/*
 * Times operations against a floor and prints the comparison as a table or CSV. mede takes both
 * sides as functions, while medeTransacoes records the statements of a real transaction through
 * the observer of Consulta and replays them as the floor. Either way each measured round adds one
 * sample to both lists of a FiguraEstrada, and the figures are computed from those lists on
 * demand. The observer is shared, so one recording must not run inside another.
 */
#include "Estrada.h"

#include "Medicao.h"
#include "Reproducao.h"

#include <QStringList>
#include <cstdio>
#include <stdexcept>

double FiguraEstrada::mediana() const { return Medicao::percentil(nossos, 50); }
double FiguraEstrada::p99() const { return Medicao::percentil(nossos, 99); }
double FiguraEstrada::pisoMediana() const { return Medicao::percentil(pisos, 50); }
double FiguraEstrada::pisoP99() const { return Medicao::percentil(pisos, 99); }
// A floor median of 0 gives ratio 0 instead of a division by zero, and the ratio limit then
// passes.
double FiguraEstrada::razao() const { return pisoMediana() > 0 ? mediana() / pisoMediana() : 0; }

// A limit of 0 or less is not checked, and a value equal to its limit passes: median 3 over floor
// 2 meets a maximum ratio of 1.5.
bool FiguraEstrada::dentroDaMeta() const
{
    if (razaoMaxima > 0 && razao() > razaoMaxima) return false;
    if (tetoP99Ms > 0 && p99() > tetoP99Ms) return false;
    return true;
}

namespace Estrada {

namespace {

QString metaDaFigura(const FiguraEstrada& f)
{
    QStringList m;
    if (f.tetoP99Ms > 0) m << QStringLiteral("p99 < %1 ms").arg(f.tetoP99Ms);
    if (f.razaoMaxima > 0) m << QStringLiteral("razão ≤ %1").arg(f.razaoMaxima);
    return m.join(QStringLiteral(", "));
}

}  // namespace

// The first round is not timed, which keeps first-run costs out of the samples. Restoring after
// each run, outside the clock, gives both sides the same starting data, and alternating them
// spreads any drift in machine speed over both.
void mede(FiguraEstrada& f, int vezes, const std::function<void()>& nosso, const std::function<void()>& piso,
          const std::function<void()>& restaura)
{
    nosso();
    restaura();
    piso();
    restaura();
    for (int i = 0; i < vezes; ++i) {
        f.nossos << Medicao::cronometra(nosso);
        restaura();
        f.pisos << Medicao::cronometra(piso);
        restaura();
    }
}

TransacaoGravada primeiraTransacao(const std::function<void()>& f) { return transacaoCom(QString(), f); }

// Keeps the first committed transaction with a statement that starts with the mark. If f runs
// BEGIN, UPDATE, COMMIT, BEGIN, INSERT, COMMIT and the mark is 'INSERT', the second BEGIN clears
// the first three statements and the last three are returned. A rolled-back transaction is passed
// over too.
TransacaoGravada transacaoCom(const QString& marca, const std::function<void()>& f)
{
    TransacaoGravada t;
    QElapsedTimer relogio;
    bool aberta = false, fechada = false, marcada = false;
    // The lambda refers to locals of this function, so the observer is removed on both ways out,
    // normal and by exception.
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        if (fechada) return;
        if (!aberta && e.sql.startsWith(QStringLiteral("BEGIN"))) {
            aberta = true;
            marcada = marca.isEmpty();
            t.instrucoes.clear();
            relogio.start();
        }
        if (!aberta) return;
        t.instrucoes << e;
        if (!marcada && e.sql.startsWith(marca)) marcada = true;
        if (e.sql == u"COMMIT" || e.sql == u"ROLLBACK") {
            aberta = false;
            // another transaction of the handler: the next one is looked at
            if (e.sql == u"ROLLBACK" || !marcada) return;
            t.ms = double(relogio.nsecsElapsed()) / 1e6;
            fechada = true;
        }
    });
    try {
        f();
    } catch (...) {
        Consulta::defineObservador({});
        throw;
    }
    Consulta::defineObservador({});
    // Without this, a mark that never matched would enter the samples as a time of zero.
    if (!fechada) throw std::runtime_error("a operação não gravou a transação medida");
    return t;
}

// The list must start with BEGIN, as transacaoCom delivers it. That statement is replayed apart
// and its time dropped, because the recorded clock also starts there. The COMMIT is replayed as
// well, so the caller has to restore the data.
double pisoTransacao(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes)
{
    Reproducao::reproduz(db, instrucoes.mid(0, 1));
    // a statement run again right after itself (a settlement's lines and
    // stock) keeps its preparation, as our code keeps it
    return Reproducao::reproduz(db, instrucoes.mid(1), -1, Reproducao::Repeticao::MantemPreparo);
}

// Round -1 runs everything but adds no sample. The data is restored before the replay, so that it
// meets the state the real run met, and again after it.
void medeTransacoes(FiguraEstrada& f, const QSqlDatabase& db, int vezes, const QString& marca,
                    const std::function<void()>& prepara, const std::function<void()>& executa,
                    const std::function<void()>& restaura)
{
    int instrucoes = 0;
    restaura();  // what a run stopped half-way left
    for (int i = -1; i < vezes; ++i) {
        TransacaoGravada t;
        double piso = 0;
        try {
            prepara();
            t = transacaoCom(marca, executa);
            if (i < 0 && !qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE"))
                for (const Consulta::Executada& e : std::as_const(t.instrucoes))
                    std::fprintf(stderr, "%s  %s\n", qPrintable(f.figura),
                                 e.sql.simplified().left(160).toUtf8().constData());
            restaura();
            piso = pisoTransacao(db, t.instrucoes);
            restaura();
        } catch (const std::exception& e) {
            throw std::runtime_error(f.figura.toStdString() + ": " + e.what());
        }
        // Holds the last round's count, with BEGIN and COMMIT included.
        instrucoes = int(t.instrucoes.size());
        if (i < 0) continue;
        f.nossos << t.ms;
        f.pisos << piso;
    }
    f.observacao = QStringLiteral("%1 instruções").arg(instrucoes);
}

QString tabela(const QList<FiguraEstrada>& f)
{
    const QString cab = QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8")
                            .arg(QStringLiteral("figura (estrada do pedido)"), -48)
                            .arg(QStringLiteral("motor"), -10)
                            .arg(QStringLiteral("mediana"), 8)
                            .arg(QStringLiteral("p99"), 8)
                            .arg(QStringLiteral("piso"), 8)
                            .arg(QStringLiteral("piso p99"), 8)
                            .arg(QStringLiteral("razão"), 6)
                            .arg(QStringLiteral("meta"));
    QString t = cab + u'\n' + QString(cab.size() + 12, u'-') + u'\n';
    for (const FiguraEstrada& x : f)
        t += QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8 %9%10\n")
                 .arg(x.figura, -48)
                 .arg(x.motor, -10)
                 .arg(x.mediana(), 8, 'f', 2)
                 .arg(x.p99(), 8, 'f', 2)
                 .arg(x.pisoMediana(), 8, 'f', 2)
                 .arg(x.pisoP99(), 8, 'f', 2)
                 .arg(x.razao(), 6, 'f', 2)
                 .arg(metaDaFigura(x))
                 .arg(x.dentroDaMeta() ? QStringLiteral("ok") : QStringLiteral("FORA"))
                 .arg(QStringLiteral("  (%1 vezes%2)")
                          .arg(x.nossos.size())
                          .arg(x.observacao.isEmpty() ? QString() : QStringLiteral("; ") + x.observacao));
    return t;
}

// The goal can contain a comma between its two limits, so it is quoted, as are the name and the
// note. arg() writes decimals with a point in any locale, which keeps the columns apart.
QString csv(const QList<FiguraEstrada>& f)
{
    QString t = QStringLiteral("figura,motor,vezes,mediana_ms,p99_ms,piso_ms,piso_p99_ms,razao,meta,dentro,observacao\n");
    for (const FiguraEstrada& x : f)
        t += QStringLiteral("\"%1\",%2,%3,%4,%5,%6,%7,%8,\"%9\",%10,\"%11\"\n")
                 .arg(x.figura, x.motor)
                 .arg(x.nossos.size())
                 .arg(x.mediana(), 0, 'f', 3)
                 .arg(x.p99(), 0, 'f', 3)
                 .arg(x.pisoMediana(), 0, 'f', 3)
                 .arg(x.pisoP99(), 0, 'f', 3)
                 .arg(x.razao(), 0, 'f', 3)
                 .arg(metaDaFigura(x))
                 .arg(x.dentroDaMeta() ? 1 : 0)
                 .arg(x.observacao);
    return t;
}

}  // namespace Estrada

#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <functional>

// One figure on one engine: our code's median beside its floor's median,
// both measured in the same run so the machine's mood cancels out. A figure
// whose goal is on its slowest runs gives a higher percentile of both
// instead.
struct Resultado {
    QString figura;
    QString motor;
    double medianaMs = 0;  // the percentile below, the median by default
    double pisoMs = 0;
    int percentil = 50;
    double razaoMaxima = 0;  // 0: the figure has no ratio goal
    double tetoMs = 0;       // 0: the figure has no absolute goal
    QString observacao;

    double razao() const { return pisoMs > 0 ? medianaMs / pisoMs : 0; }
    bool dentroDaMeta() const;
    QString meta() const;
};

namespace Medicao {

// Milliseconds taken by one call.
double cronometra(const std::function<void()>& f);
// The median of `vezes` timings of f, after one untimed warm-up call.
double mediana(int vezes, const std::function<double()>& umaVez);
// The p-th percentile (nearest rank) of the timings.
double percentil(QList<double> amostras, int p);
// A figure's row: the p-th percentile of our timings beside the same of the
// floor's; the caller sets its goals.
Resultado linha(const QString& figura, const QString& motor, const QList<double>& nossas,
                const QList<double>& pisos, int p = 50);

// The table printed on the terminal and the same rows as CSV.
QString tabela(const QList<Resultado>& r);
QString csv(const QList<Resultado>& r);

}  // namespace Medicao

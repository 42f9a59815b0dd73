/*
 * Times code and turns the timings into rows that are judged against goals and printed. Callers
 * time single runs with cronometra, reduce them with mediana or percentil, and set the goals on
 * the Resultado themselves. tabela and csv then take ratio, goal text and verdict from that row,
 * so both outputs agree.
 */
#include "Medicao.h"

#include <QStringList>
#include <algorithm>

// A goal of 0 is skipped, and a value exactly on its limit passes. Without a floor razao() is 0,
// which meets any ratio goal.
bool Resultado::dentroDaMeta() const
{
    if (razaoMaxima > 0 && razao() > razaoMaxima) return false;
    if (tetoMs > 0 && medianaMs > tetoMs) return false;
    return true;
}

// With percentile 95, a ratio of 2 and a ceiling of 50 this gives "p95: razão ≤ 2, < 50 ms"; the
// median goes without a prefix, and no goals give an empty text.
QString Resultado::meta() const
{
    QStringList m;
    if (razaoMaxima > 0) m << QStringLiteral("razão ≤ %1").arg(razaoMaxima);
    if (tetoMs > 0) m << QStringLiteral("< %1 ms").arg(tetoMs);
    const QString metas = m.join(QStringLiteral(", "));
    return percentil == 50 || metas.isEmpty() ? metas : QStringLiteral("p%1: %2").arg(percentil).arg(metas);
}

namespace Medicao {

double cronometra(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double mediana(int vezes, const std::function<double()>& umaVez)
{
    umaVez();  // warm caches, prepared statements and lazy initialisation
    QList<double> v;
    // Zero or negative vezes still takes one timing, so the list is never empty below.
    for (int i = 0; i < std::max(1, vezes); ++i) v << umaVez();
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The list is taken by value, so sorting it leaves the caller's order alone.
double percentil(QList<double> amostras, int p)
{
    if (amostras.isEmpty()) return 0;
    std::sort(amostras.begin(), amostras.end());
    // Twenty timings at p = 95 give (1900 + 99) / 100 = 19, the 19th smallest. The clamp keeps p =
    // 0 on the first and p above 100 on the last.
    const qsizetype posicao = (amostras.size() * p + 99) / 100;  // ceil(n * p / 100)
    return amostras[std::clamp<qsizetype>(posicao, 1, amostras.size()) - 1];
}

// medianaMs holds the p-th percentile here, not necessarily the median.
Resultado linha(const QString& figura, const QString& motor, const QList<double>& nossas,
                const QList<double>& pisos, int p)
{
    Resultado r{figura, motor};
    r.percentil = p;
    r.medianaMs = percentil(nossas, p);
    r.pisoMs = percentil(pisos, p);
    return r;
}

QString tabela(const QList<Resultado>& r)
{
    // A negative width aligns left. The widths must match those of the rows below, or the columns
    // drift apart.
    const QString cab = QStringLiteral("%1  %2  %3  %4  %5  %6")
                            .arg(QStringLiteral("figura"), -52)
                            .arg(QStringLiteral("motor"), -10)
                            .arg(QStringLiteral("ms"), 11)
                            .arg(QStringLiteral("piso ms"), 9)
                            .arg(QStringLiteral("razão"), 6)
                            .arg(QStringLiteral("meta"));
    QString t = cab + u'\n' + QString(cab.size() + 12, u'-') + u'\n';
    for (const Resultado& x : r)
        t += QStringLiteral("%1  %2  %3  %4  %5  %6 %7%8\n")
                 .arg(x.figura, -52)
                 .arg(x.motor, -10)
                 .arg(x.medianaMs, 11, 'f', 1)
                 .arg(x.pisoMs, 9, 'f', 1)
                 .arg(x.razao(), 6, 'f', 2)
                 .arg(x.meta())
                 .arg(x.dentroDaMeta() ? QStringLiteral("ok") : QStringLiteral("FORA"))
                 .arg(x.observacao.isEmpty() ? QString() : QStringLiteral("  (") + x.observacao + u')');
    return t;
}

// The goal text is quoted because two goals are joined by a comma.
QString csv(const QList<Resultado>& r)
{
    QString t = QStringLiteral("figura,motor,percentil,ms,piso_ms,razao,meta,dentro,observacao\n");
    for (const Resultado& x : r)
        t += QStringLiteral("\"%1\",%2,%3,%4,%5,%6,\"%7\",%8,\"%9\"\n")
                 .arg(x.figura, x.motor)
                 .arg(x.percentil)
                 .arg(x.medianaMs, 0, 'f', 2)
                 .arg(x.pisoMs, 0, 'f', 2)
                 .arg(x.razao(), 0, 'f', 3)
                 .arg(x.meta())
                 .arg(x.dentroDaMeta() ? 1 : 0)
                 .arg(x.observacao);
    return t;
}

}  // namespace Medicao

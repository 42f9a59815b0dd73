/*
 * Times a piece of work against its own SQL: the statements it sends through the data layer are
 * captured with their bound values, then run again through plain QSqlQuery. medeEmTurnos ties the
 * two together, recording the first run and then alternating timed runs with replays of that one
 * recording. The recorded values are replayed unchanged, so the work must leave the database in a
 * state where they can run again.
 */
#include "Reproducao.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <stdexcept>

namespace Reproducao {

QList<Consulta::Executada> grava(const std::function<void()>& f)
{
    QList<Consulta::Executada> instrucoes;
    const bool detalhe = !qEnvironmentVariableIsEmpty("VESK_BENCH_DETALHE");
    QElapsedTimer relogio;
    relogio.start();
    Consulta::defineObservador([&](const Consulta::Executada& e) {
        instrucoes.append(e);
        if (detalhe)
            std::fprintf(stderr, "%8.1f ms  %s\n", double(relogio.nsecsElapsed()) / 1e6,
                         e.sql.simplified().left(160).toUtf8().constData());
    });
    try {
        f();
    } catch (...) {
        // The observer captures locals of this function by reference, so it must be gone before
        // the exception leaves.
        Consulta::defineObservador({});
        throw;
    }
    Consulta::defineObservador({});
    return instrucoes;
}

double reproduz(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes, int maxLinhas,
                Repeticao repeticao)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    QString preparada;
    for (const Consulta::Executada& e : instrucoes) {
        if (!e.preparada) {
            QSqlQuery direta(db);
            if (!direta.exec(e.sql)) throw std::runtime_error("execução: " + e.sql.toStdString());
            continue;
        }
        // For A, A, B, A, PreparaDeNovo prepares four times and MantemPreparo three: only the
        // second A finds its own text in preparada.
        if (e.sql != preparada || repeticao == Repeticao::PreparaDeNovo) {
            q = QSqlQuery(db);
            // Forward-only has to be set before prepare, and each new QSqlQuery starts without it.
            q.setForwardOnly(true);
            if (!q.prepare(e.sql)) throw std::runtime_error("preparo: " + e.sql.toStdString());
            preparada = e.sql;
        }
        for (const auto& [nome, valor] : e.valores) q.bindValue(nome, valor);
        if (!q.exec())
            throw std::runtime_error("execução: " + e.sql.toStdString() + ": " + q.lastError().text().toStdString());
        const int colunas = q.record().count();
        // The limit is tested before next(), so a maxLinhas of 5 never fetches a sixth row.
        for (int linha = 0; (maxLinhas < 0 || linha < maxLinhas) && q.next(); ++linha)
            for (int i = 0; i < colunas; ++i) (void)q.value(i);
        q.finish();  // a result left open would keep SQLite from committing
    }
    q = QSqlQuery();  // the last statement's release is timed too
    return double(t.nsecsElapsed()) / 1e6;
}

int medeEmTurnos(const QSqlDatabase& db, int vezes, const std::function<double()>& umaVez, Resultado& p99,
                 Resultado& mediana, double tetoMs, double razaoMaxima)
{
    const QList<Consulta::Executada> instrucoes = grava([&] { umaVez(); });
    umaVez();
    reproduz(db, instrucoes);
    QList<double> nossos, pisos;
    for (int n = 0; n < vezes; ++n) {
        nossos << umaVez();
        pisos << reproduz(db, instrucoes);
    }
    p99.percentil = 99;
    p99.tetoMs = tetoMs;
    // In this row medianaMs and pisoMs hold 99th percentiles, as percentil tells.
    p99.medianaMs = Medicao::percentil(nossos, 99);
    p99.pisoMs = Medicao::percentil(pisos, 99);
    mediana.razaoMaxima = razaoMaxima;
    mediana.medianaMs = Medicao::percentil(nossos, 50);
    mediana.pisoMs = Medicao::percentil(pisos, 50);
    return int(instrucoes.size());
}

}  // namespace Reproducao

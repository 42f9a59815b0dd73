#pragma once
#include "Medicao.h"
#include "platform/Consulta.h"

#include <QList>
#include <QSqlDatabase>
#include <functional>

// The floor of a figure: the statements our code ran for it, recorded once
// and replayed as a bare driver user would write them.
namespace Reproducao {

// Every statement f runs through the data layer. VESK_BENCH_DETALHE=1 prints
// each with its time since f began.
QList<Consulta::Executada> grava(const std::function<void()>& f);

// How a statement that runs again right after itself is replayed: prepared
// anew, or through the preparation it already has, as code that keeps one
// statement for a loop over rows runs it.
enum class Repeticao { PreparaDeNovo, MantemPreparo };

// Prepare, bind, run and read every column of the first maxLinhas rows of
// each statement (all rows when negative); answers the milliseconds taken.
double reproduz(const QSqlDatabase& db, const QList<Consulta::Executada>& instrucoes, int maxLinhas = -1,
                Repeticao repeticao = Repeticao::PreparaDeNovo);

// A refresh timed `vezes` times in turns with the raw replay of what its
// first run did, after one untimed run of each, so that a slow moment of the
// machine falls on both alike. `umaVez` answers its own milliseconds. Fills
// the figure's two rows: `p99` (the 99th percentiles, goal under `tetoMs`)
// and `mediana` (the medians, goal a ratio of `razaoMaxima`); answers the
// number of statements replayed, for the rows' remark.
int medeEmTurnos(const QSqlDatabase& db, int vezes, const std::function<double()>& umaVez, Resultado& p99,
                 Resultado& mediana, double tetoMs = 50, double razaoMaxima = 2);

}  // namespace Reproducao

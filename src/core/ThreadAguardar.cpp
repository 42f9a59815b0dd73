/*
 * Paces the wait window's animation from a worker thread. The period is atomic and the observer
 * sits behind a mutex, so both can be changed while run is looping; a new period counts from the
 * next pause.
 */
#include "core/ThreadAguardar.h"

#include "core/FrmAguarde.h"

#include <QMutex>
#include <atomic>

namespace {

std::atomic<int>& periodoAnimacao()
{
    static std::atomic<int> ms{50};
    return ms;
}

QMutex g_mutexObservador;
TThreadAguarde::ObservadorQuadros& observadorQuadros()
{
    static TThreadAguarde::ObservadorQuadros o;
    return o;
}

// The observer is called with the mutex held, so it must not call defineObservadorQuadros, which
// would wait on itself for ever.
void informaQuadro(int quadro)
{
    QMutexLocker l(&g_mutexObservador);
    if (observadorQuadros()) observadorQuadros()(quadro);
}

}  // namespace

int TThreadAguarde::periodoMs() { return periodoAnimacao().load(); }

void TThreadAguarde::definePeriodoMs(int ms) { periodoAnimacao().store(ms); }

void TThreadAguarde::defineObservadorQuadros(ObservadorQuadros observador)
{
    QMutexLocker l(&g_mutexObservador);
    observadorQuadros() = std::move(observador);
}

void TThreadAguarde::run()
{
    TformAguarde* const janela = m_janela;
    // The test comes last, so even a thread asked to stop early sends one full cycle, about 9 x 50
    // = 450 ms at the default period.
    do {
        for (int quadro = 1; quadro <= TformAguarde::Quadros; ++quadro) {
            // The call is dropped with the window's pending events should the
            // window go before the main thread gets to it.
            QMetaObject::invokeMethod(janela, [janela, quadro] { janela->mostraQuadro(quadro); }, Qt::QueuedConnection);
            informaQuadro(quadro);
            QThread::msleep(static_cast<unsigned long>(periodoMs()));
        }
    } while (!isInterruptionRequested());
}

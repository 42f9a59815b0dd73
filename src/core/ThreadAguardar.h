#pragma once
#include <QThread>
#include <functional>

class TformAguarde;

// The wait window's animation: sends the frame numbers 1 to 9 to its window,
// one every period, as queued calls it does not wait for (a widget is
// painted on the GUI thread only). A stop request is looked at after each
// full cycle of nine frames, so the thread ends within one cycle. The window
// it was made for must outlive it: the window stops and waits for it before
// going.
class TThreadAguarde : public QThread {
    Q_OBJECT
public:
    explicit TThreadAguarde(TformAguarde* janela) : m_janela(janela) {}

    // The pause after each frame: 50 ms unless a test shortens it.
    static int periodoMs();
    static void definePeriodoMs(int ms);
    // Told on the animation thread of each frame sent, before its pause;
    // tests count what a thread does once asked to stop. Nothing is told
    // while none is set.
    using ObservadorQuadros = std::function<void(int quadro)>;
    static void defineObservadorQuadros(ObservadorQuadros observador);

protected:
    void run() override;

private:
    TformAguarde* const m_janela;
};

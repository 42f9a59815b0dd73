#pragma once
#include <QObject>

class QWidget;

// The application-wide keyboard and wheel rules, one event filter on the
// application object that sees every event before its widget does:
//  - Enter (Return or the keypad's Enter) in any control queues a Tab and
//    still reaches the control, so the focus moves on and controls that act
//    on Enter keep working. The Tab goes to whatever control has the focus
//    when it is taken from the queue, as a typed key would.
//  - The mouse wheel, while a data grid (a table view) has the focus, moves
//    its current row: up for a notch away from the user, down towards.
//  - Hints stay up for the time set here instead of a few seconds.
// While a SuspendeEnter lives, only the Enter rule stands aside.
class FiltroMensagens : public QObject {
    Q_OBJECT
public:
    explicit FiltroMensagens(QObject* pai = nullptr);
    ~FiltroMensagens() override;

    // Installs the program's one filter on the application (once).
    static FiltroMensagens* instala();
    static FiltroMensagens* instalado();

    // Drops the Tab an Enter has queued and not yet delivered: a control
    // whose Enter opens a modal window calls it first, so that the Tab does
    // not land in that window's controls.
    static void descartaTabPendente();

    // The two variants of the rules; answer true when the event was consumed.
    bool ProcessaMsg(QObject* alvo, QEvent* e);     // Enter and wheel
    bool NaoProcessaMsg(QObject* alvo, QEvent* e);  // wheel only

    void defineDuracaoDica(int ms) { m_duracaoDica = ms; }
    int duracaoDica() const { return m_duracaoDica; }

    // True for the controls the wheel rule treats as data grids.
    static bool gradeDeDados(const QWidget* w);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void customEvent(QEvent* e) override;

private:
    bool regraRoda(QObject* alvo, QEvent* e);
    bool regraDica(QObject* alvo, QEvent* e);
    int m_duracaoDica = -1;
};

/*
 * Adds a Tab after Enter, turns wheel notches into arrow keys while a table has the focus, and
 * gives hints a set duration, all from one filter on the application object. Each event meets the
 * hint rule first, then the Enter rule unless a SuspendeEnter is active, then the wheel rule; an
 * answer of true stops its delivery. The Tab is posted to the filter itself and comes back through
 * customEvent, which picks its target only then. The application object must exist before instala
 * is called.
 */
#include "platform/FiltroMensagens.h"

#include "platform/Mensagens.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// Queued by the Enter rule; taken from the queue after the Enter itself.
const QEvent::Type kTabPendente = static_cast<QEvent::Type>(QEvent::registerEventType());

// The application owns the filter as its child; this pointer turns null when the filter dies, so
// the static functions see none.
QPointer<FiltroMensagens> g_instalado;

bool enter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A key event travels from the focused control up through its parents; the
// rule acts once, on the control that receives it first.
bool primeiroDestino(QObject* alvo)
{
    // The cast below needs a widget. With no focused control, the window itself counts as the
    // first receiver.
    if (!alvo->isWidgetType()) return false;
    QWidget* foco = QApplication::focusWidget();
    if (foco) return alvo == foco;
    return static_cast<QWidget*>(alvo)->isWindow();
}

}  // namespace

FiltroMensagens::FiltroMensagens(QObject* pai) : QObject(pai) {}

FiltroMensagens::~FiltroMensagens()
{
    if (g_instalado == this) g_instalado = nullptr;
}

FiltroMensagens* FiltroMensagens::instala()
{
    if (!g_instalado) {
        g_instalado = new FiltroMensagens(qApp);
        qApp->installEventFilter(g_instalado);
    }
    return g_instalado;
}

FiltroMensagens* FiltroMensagens::instalado() { return g_instalado; }

void FiltroMensagens::descartaTabPendente()
{
    if (g_instalado) QCoreApplication::removePostedEvents(g_instalado, kTabPendente);
}

bool FiltroMensagens::gradeDeDados(const QWidget* w) { return qobject_cast<const QTableView*>(w) != nullptr; }

bool FiltroMensagens::eventFilter(QObject* alvo, QEvent* e)
{
    if (regraDica(alvo, e)) return true;
    return SuspendeEnter::ativo() ? NaoProcessaMsg(alvo, e) : ProcessaMsg(alvo, e);
}

bool FiltroMensagens::ProcessaMsg(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && enter(static_cast<QKeyEvent*>(e)) && primeiroDestino(alvo))
        QCoreApplication::postEvent(this, new QEvent(kTabPendente));
    // the Enter itself goes on to its control
    return NaoProcessaMsg(alvo, e);
}

bool FiltroMensagens::NaoProcessaMsg(QObject* alvo, QEvent* e)
{
    return regraRoda(alvo, e);
}

bool FiltroMensagens::regraRoda(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::Wheel || !alvo->isWidgetType()) return false;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !gradeDeDados(foco)) return false;
    const QPoint delta = static_cast<QWheelEvent*>(e)->angleDelta();
    if (delta.y() == 0) return false;  // a sideways wheel scrolls as usual
    // One event moves one row whatever its size: a delta of 120 or 240 sends a single Up, -120 a
    // single Down.
    QKeyEvent tecla(QEvent::KeyPress, delta.y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(foco, &tecla);
    return true;
}

bool FiltroMensagens::regraDica(QObject* alvo, QEvent* e)
{
    if (m_duracaoDica < 0 || e->type() != QEvent::ToolTip || !alvo->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(alvo);
    // A widget with a duration of its own (0 or more) keeps it; Qt's default is -1.
    if (w->toolTip().isEmpty() || w->toolTipDuration() >= 0) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), w->toolTip(), w, QRect(), m_duracaoDica);
    return true;
}

void FiltroMensagens::customEvent(QEvent* e)
{
    if (e->type() != kTabPendente) return;
    QWidget* destino = QApplication::focusWidget();
    if (!destino) destino = QApplication::activeWindow();
    if (!destino) return;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &tab);
}

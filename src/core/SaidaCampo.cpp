/*
 * Attaches to a field an event filter that turns a genuine loss of focus into a call of the given
 * action, and that lives as long as the field.
 */
#include "core/SaidaCampo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class SaidaDeCampo : public QObject {
public:
    SaidaDeCampo(QWidget* campo, std::function<void()> acao) : QObject(campo), m_campo(campo), m_acao(std::move(acao))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        // m_dentro ignores a further FocusOut caused by the action itself moving the focus.
        if (o != m_campo || ev->type() != QEvent::FocusOut || m_dentro) return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        // Disabling or hiding a focused field also takes its focus away, and that is not the user
        // leaving it.
        if (!m_campo->isEnabled() || !m_campo->isVisible()) return false;
        if (auto* e = qobject_cast<QLineEdit*>(m_campo); e && e->isReadOnly()) return false;
        m_dentro = true;
        m_acao();
        m_dentro = false;
        return false;
    }

private:
    QWidget* m_campo;
    std::function<void()> m_acao;
    bool m_dentro = false;
};

}  // namespace

// A second call on the same field adds another action; it does not replace the first.
void AoSairDoCampo(QWidget* campo, std::function<void()> acao)
{
    campo->installEventFilter(new SaidaDeCampo(campo, std::move(acao)));
}

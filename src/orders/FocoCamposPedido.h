#pragma once
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

// Runs the enter and leave handlers of the order window's fields it
// watches. A field left because the window lost the activation (a message
// box, another window) or opened a pop-up menu is not left, and gets no
// second enter when the focus comes back; nor does one while the window is
// disabled (a supervisor's dialog open over it), while a handler runs, or
// once the field is no longer shown (its window closing, its panel hidden).
class FocoCamposPedido : public QObject {
public:
    explicit FocoCamposPedido(QWidget* janela) : QObject(janela), m_janela(janela) {}

    // Either handler may be empty.
    void observa(QWidget* campo, std::function<void()> entrada, std::function<void()> saida)
    {
        m_acoes.insert(campo, {std::move(entrada), std::move(saida)});
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
        const auto acao = m_acoes.constFind(alvo);
        if (acao == m_acoes.constEnd()) return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return false;
        if (!m_janela->isEnabled() || m_emAcao || !static_cast<QWidget*>(alvo)->isVisible()) return false;
        const std::function<void()>& f = e->type() == QEvent::FocusIn ? acao->first : acao->second;
        if (!f) return false;
        m_emAcao = true;
        f();
        m_emAcao = false;
        return false;
    }

private:
    QWidget* m_janela;
    QHash<const QObject*, std::pair<std::function<void()>, std::function<void()>>> m_acoes;
    bool m_emAcao = false;
};

// An event filter that hands every event to a function.
class FiltroEventosPedido : public QObject {
public:
    using Funcao = std::function<bool(QObject*, QEvent*)>;
    FiltroEventosPedido(QObject* pai, Funcao funcao) : QObject(pai), m_funcao(std::move(funcao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override { return m_funcao(alvo, evento); }

private:
    Funcao m_funcao;
};

// The character a key press types, Enter as "\r"; nothing for keys that type
// none (arrows, shortcuts, Tab).
inline QChar teclaDigitadaPedido(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return QChar(u'\r');
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const QString t = k->text();
    if (t.size() != 1) return {};
    const char16_t c = t[0].unicode();
    if ((c < u' ' && c != u'\b') || c == 0x7f) return {};
    return t[0];
}

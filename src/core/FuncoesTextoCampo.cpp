// The key filters of FuncoesTexto.h bound to a field: what is typed and what
// is pasted into it.
#include "core/FuncoesTexto.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

// The line edit that takes the text of campo (itself, or an editable combo's).
QLineEdit* linhaDe(QObject* campo)
{
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e;
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->lineEdit();
    return nullptr;
}

// The Paste item of a line edit's standard menu: by its name where Qt gives
// one, otherwise by the Paste shortcut shown beside its text.
QAction* itemColar(QMenu* menu)
{
    const QString atalho = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->objectName() == u"edit-paste" || (!atalho.isEmpty() && a->text().endsWith(atalho))) return a;
    return nullptr;
}

class FiltroTeclaEvento : public QObject {
public:
    FiltroTeclaEvento(QWidget* campo, FiltroTecla tipo) : QObject(campo), m_campo(campo), m_tipo(tipo)
    {
        setObjectName(QStringLiteral("FiltroTecla"));
    }

    static QString textoAtual(QObject* o)
    {
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(o)) return c->currentText();
        if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return p->toPlainText();
        return o->property("text").toString();
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (m_reenviando) return false;
        // An editable combo takes keys and its menu itself; drops and the
        // middle button reach its line edit, which is filtered too.
        switch (ev->type()) {
        case QEvent::KeyPress: return o == m_campo && tecla(o, static_cast<QKeyEvent*>(ev));
        case QEvent::ContextMenu: return o == m_campo && menu(static_cast<QContextMenuEvent*>(ev));
        case QEvent::MouseButtonRelease: return botaoDoMeio(o, static_cast<QMouseEvent*>(ev));
        case QEvent::Drop: return soltura(o, static_cast<QDropEvent*>(ev));
        default: return false;
        }
    }

private:
    bool tecla(QObject* o, QKeyEvent* k)
    {
        if (k->matches(QKeySequence::Paste)) {
            if (m_tipo != FiltroTecla::Decimal) {
                cola(QGuiApplication::clipboard()->text());
                return true;
            }
            QChar c(CodigoCtrlV);
            FiltraTecla(m_tipo, c, textoAtual(o));
            return false;  // the field pastes the clipboard, now filtered
        }
        // Shortcuts, Enter, Tab, arrows and the like are not typed characters.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString t = k->text();
        if (t.size() != 1) return false;
        const QChar original = t[0];
        if (original.unicode() < u' ' && original.unicode() != CodigoBackspace) return false;
        if (original.unicode() == 0x7f) return false;

        QChar c = original;
        FiltraTecla(m_tipo, c, textoAtual(o));
        if (c == original) return false;
        if (c.isNull()) return true;

        // Replaced: the field receives the new character instead.
        QKeyEvent novo(QEvent::KeyPress, teclaDe(c), k->modifiers(), QString(c), k->isAutoRepeat(), 1);
        m_reenviando = true;
        QCoreApplication::sendEvent(o, &novo);
        m_reenviando = false;
        return true;
    }

    // The field's own menu, whose Paste goes through the filter.
    bool menu(QContextMenuEvent* e)
    {
        QLineEdit* linha = linhaDe(m_campo);
        if (!linha || m_campo->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        QMenu* m = linha->createStandardContextMenu();
        m->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* colar = itemColar(m)) {
            colar->disconnect(linha);
            connect(colar, &QAction::triggered, this, [this] { cola(QGuiApplication::clipboard()->text()); });
        }
        m->popup(e->globalPos());
        return true;
    }

    // X11's paste of the selection.
    bool botaoDoMeio(QObject* o, QMouseEvent* e)
    {
        QLineEdit* linha = qobject_cast<QLineEdit*>(o);
        QClipboard* area = QGuiApplication::clipboard();
        if (!linha || e->button() != Qt::MiddleButton || !area->supportsSelection() || linha->isReadOnly())
            return false;
        linha->deselect();
        cola(area->text(QClipboard::Selection));
        return true;
    }

    bool soltura(QObject* o, QDropEvent* e)
    {
        QLineEdit* linha = qobject_cast<QLineEdit*>(o);
        if (!linha || linha->isReadOnly() || !e->mimeData()->hasText() || e->source() == linha) return false;
        linha->setCursorPosition(linha->cursorPositionAt(e->position().toPoint()));
        if (cola(e->mimeData()->text()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }

    // Puts texto in the field at the cursor as the filter lets it; false
    // when refused (the field is left as it was).
    bool cola(QString texto)
    {
        if (texto.isEmpty()) return true;
        if (!FiltraTextoColado(m_tipo, texto)) return false;
        if (QLineEdit* linha = linhaDe(m_campo)) {
            if (!linha->isReadOnly()) linha->insert(texto);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_campo)) {
            if (!memo->isReadOnly()) memo->insertPlainText(texto);
        }
        return true;
    }

    static int teclaDe(QChar c)
    {
        if (c == u',') return Qt::Key_Comma;
        return c.toUpper().unicode();
    }

    QWidget* m_campo;
    FiltroTecla m_tipo;
    bool m_reenviando = false;
};

}  // namespace

void InstalaFiltroTecla(QWidget* campo, FiltroTecla filtro)
{
    RemoveFiltroTecla(campo);
    auto* f = new FiltroTeclaEvento(campo, filtro);
    campo->installEventFilter(f);
    if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(f);
}

void RemoveFiltroTecla(QWidget* campo)
{
    // a filter object leaves every event filter list when it is deleted
    const auto anteriores = campo->findChildren<QObject*>(QStringLiteral("FiltroTecla"), Qt::FindDirectChildrenOnly);
    for (QObject* o : anteriores)
        if (auto* f = dynamic_cast<FiltroTeclaEvento*>(o)) delete f;
}

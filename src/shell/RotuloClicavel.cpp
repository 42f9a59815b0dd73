/*
 * Turns a left press on a label into the clicado signal and, when asked for, underlines the text
 * under the mouse.
 */
#include "shell/RotuloClicavel.h"

#include <QMouseEvent>

RotuloClicavel::RotuloClicavel(QWidget* pai, bool sublinhaAoPassar) : QLabel(pai), m_sublinha(sublinhaAoPassar) {}

void RotuloClicavel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        e->accept();
        // Emitted on the press, not the release. Nothing of the label is used afterwards, since a
        // handler may close its window.
        Q_EMIT clicado();
        return;
    }
    QLabel::mousePressEvent(e);
}

void RotuloClicavel::enterEvent(QEnterEvent* e)
{
    if (m_sublinha) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        setCursor(Qt::PointingHandCursor);
    }
    QLabel::enterEvent(e);
}

void RotuloClicavel::leaveEvent(QEvent* e)
{
    if (m_sublinha) {
        QFont f = font();
        f.setUnderline(false);
        setFont(f);
        unsetCursor();
    }
    QLabel::leaveEvent(e);
}

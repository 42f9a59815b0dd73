#pragma once
#include <QLabel>

// A label that answers a click, for the frame window's web link and QR code
// and the About window's picture. With sublinhaAoPassar the text is
// underlined and the cursor is the hand while the mouse is over it.
class RotuloClicavel : public QLabel {
    Q_OBJECT
public:
    explicit RotuloClicavel(QWidget* pai = nullptr, bool sublinhaAoPassar = false);

Q_SIGNALS:
    void clicado();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool m_sublinha;
};

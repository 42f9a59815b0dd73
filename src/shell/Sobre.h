#pragma once
#include <QWidget>

class QLabel;
class RotuloClicavel;

// The splash window shown during start-up, and the About window of the Help
// menu: borderless; a click on it, or Esc, closes it, and closing frees it.
class TfrmSobre : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* pai = nullptr);

    // Shows the window at once, painted, without waiting for the event loop.
    void Configura();

    QLabel* LblData() const { return m_lblData; }
    QLabel* LblUltCompilacao() const { return m_lblUltCompilacao; }

public Q_SLOTS:
    void Image1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    RotuloClicavel* m_image1;
    QLabel* m_lblData;
    QLabel* m_lblUltCompilacao;
};

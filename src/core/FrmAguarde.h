#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class TThreadAguarde;

// The small window that asks the user to wait while a long task runs on the
// main thread: borderless, 105 × 105, white, always on top, centred on the
// screen, the picture Image1 filling it and the label Label1 "Aguarde...".
// Showing it starts its animation thread; closing it (or freeing it) stops
// that thread and waits for it. The frames reach the picture whenever the
// task lets the main thread run its events.
class TformAguarde : public QWidget {
    Q_OBJECT
public:
    static constexpr int Quadros = 9;

    explicit TformAguarde(QWidget* pai = nullptr);
    ~TformAguarde() override;

    // The running animation thread; nullptr when none runs.
    TThreadAguarde* threadAguarde() const { return m_thread; }

    // Shows frame "Bitmap_<numero>" in Image1. A frame that cannot be found
    // leaves the picture empty; nothing is reported.
    void mostraQuadro(int numero);

    // Where the frames come from, by name ("Bitmap_1" to "Bitmap_9"): our own
    // spinner, drawn on the main thread. Tests hide them with a source that
    // finds none; an empty function restores the spinner.
    using FonteQuadros = std::function<QPixmap(const QString& nome)>;
    static void defineFonteQuadros(FonteQuadros fonte);

Q_SIGNALS:
    void quadroMostrado(int numero);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void IniciarAnimacao();
    void paraAnimacao();

    QLabel* m_imagem = nullptr;
    TThreadAguarde* m_thread = nullptr;
};

/*
 * Shows a small frameless waiting window whose animation runs with a worker thread. Showing the
 * window starts the thread, and closing or destroying it stops the thread and waits for its end.
 * mostraQuadro puts one numbered frame on the picture label, taken from an installed source or
 * else drawn here, and then announces it by signal.
 */
#include "core/FrmAguarde.h"

#include "core/ThreadAguardar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QtMath>

namespace {

constexpr int LadoAguarde = 105;

// Frame n of the spinner: nine dots on a circle above the label, the n-th
// darkest and the ones before it fading behind it, as a turning wheel.
QPixmap quadroGirando(int n)
{
    QPixmap p(LadoAguarde, LadoAguarde);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    const QPointF centro(LadoAguarde / 2.0, 42);
    for (int i = 0; i < TformAguarde::Quadros; ++i) {
        // Steps by which dot i trails the darkest one; adding Quadros keeps the operand from going
        // negative. In frame 1, dot 0 gets tone 40, dot 8 gets 65, and dot 1, eight steps behind,
        // is capped at 215.
        const int atras = (n - 1 - i + TformAguarde::Quadros) % TformAguarde::Quadros;
        // Subtracting a quarter turn puts dot 0 at the top; as y grows downwards, the dots follow
        // clockwise.
        const double angulo = 2 * M_PI * i / TformAguarde::Quadros - M_PI / 2;
        const int tom = qMin(215, 40 + atras * 25);
        pintor.setBrush(QColor(tom, tom, tom));
        pintor.drawEllipse(centro + QPointF(28 * qCos(angulo), 28 * qSin(angulo)), 6, 6);
    }
    return p;
}

// Frame names run from Bitmap_1 to Bitmap_ plus Quadros; another name gives a null pixmap.
QPixmap quadroDesenhado(const QString& nome)
{
    const QString prefixo = QStringLiteral("Bitmap_");
    if (!nome.startsWith(prefixo)) return {};
    bool ok = false;
    const int n = nome.mid(prefixo.size()).toInt(&ok);
    if (!ok || n < 1 || n > TformAguarde::Quadros) return {};
    return quadroGirando(n);
}

// One source serves every window of this class.
TformAguarde::FonteQuadros& fonteQuadros()
{
    static TformAguarde::FonteQuadros f;
    return f;
}

}  // namespace

TformAguarde::TformAguarde(QWidget* pai) : QWidget(pai, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("formAguarde"));
    setFixedSize(LadoAguarde, LadoAguarde);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);

    m_imagem = new QLabel(this);
    m_imagem->setObjectName(QStringLiteral("Image1"));
    m_imagem->setAlignment(Qt::AlignCenter);
    auto* rotulo = new QLabel(QStringLiteral("Aguarde..."), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setContentsMargins(0, 0, 0, 6);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    // one cell: the label over the picture, at its foot
    grade->addWidget(m_imagem, 0, 0);
    grade->addWidget(rotulo, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);

    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TformAguarde::~TformAguarde()
{
    // A window can be destroyed without a close event, and the thread was given a pointer to it.
    paraAnimacao();
}

void TformAguarde::mostraQuadro(int numero)
{
    const FonteQuadros& fonte = fonteQuadros();
    const QString nome = QStringLiteral("Bitmap_") + QString::number(numero);
    // An installed source replaces the drawing entirely; setting an empty one brings the drawn
    // frames back.
    m_imagem->setPixmap(fonte ? fonte(nome) : quadroDesenhado(nome));
    Q_EMIT quadroMostrado(numero);
}

void TformAguarde::defineFonteQuadros(FonteQuadros fonte)
{
    fonteQuadros() = std::move(fonte);
}

void TformAguarde::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    IniciarAnimacao();
}

void TformAguarde::closeEvent(QCloseEvent* e)
{
    paraAnimacao();
    QWidget::closeEvent(e);
}

void TformAguarde::IniciarAnimacao()
{
    if (m_thread) return;  // shown again while still animating
    m_thread = new TThreadAguarde(this);
    m_thread->start();
}

void TformAguarde::paraAnimacao()
{
    if (!m_thread) return;
    // This only sets a flag that the thread has to notice. wait() must follow before the delete,
    // since destroying a running QThread aborts the program. Clearing the pointer lets a later
    // show start a new thread and makes a second call do nothing.
    m_thread->requestInterruption();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

/*
 * Shows the program's name, version and executable date in a frameless window that closes on a
 * click or Esc. The constructor builds the labels, Configura forces the window onto the screen,
 * and showEvent refreshes one of the dates on the way.
 */
#include "shell/Sobre.h"

#include "shell/Programa.h"
#include "shell/RotuloClicavel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TfrmSobre::TfrmSobre(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::FramelessWindowHint),
      m_image1(new RotuloClicavel(this)),
      m_lblData(new QLabel(this)),
      m_lblUltCompilacao(new QLabel(this))
{
    setObjectName(QStringLiteral("frmSobre"));
    // Closing deletes the object, so it must be created with new and not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sobre"));
    setStyleSheet(QStringLiteral("TfrmSobre { background: #1f3b57; } QLabel { color: white; }"));

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setText(QStringLiteral("<div style='font-size:28pt; font-weight:bold'>Vesk Vizeruvo</div>"
                                     "<div style='font-size:11pt'>Corvane Informática</div>"));
    m_image1->setMinimumSize(420, 160);
    // The picture accepts a left press itself, so that press never reaches the window's
    // mousePressEvent; this signal closes the window instead.
    connect(m_image1, &RotuloClicavel::clicado, this, &TfrmSobre::Image1Click);

    auto* versao = new QLabel(QStringLiteral("Versão ") + Programa::versao(), this);
    versao->setObjectName(QStringLiteral("LblVersao"));
    m_lblData->setObjectName(QStringLiteral("LblData"));
    m_lblUltCompilacao->setObjectName(QStringLiteral("LblUltCompilacao"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 16);
    l->addWidget(m_image1);
    l->addWidget(versao);
    l->addWidget(m_lblData);
    l->addWidget(m_lblUltCompilacao);

    m_lblData->setText(Programa::dataHoraTexto(Programa::dataExecutavel()));
}

void TfrmSobre::Configura()
{
    show();
    raise();
    repaint();
    // Lets pending paint and window events through but holds back mouse and keyboard, so a click
    // cannot close, and so free, the window inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmSobre::Image1Click() { close(); }

void TfrmSobre::showEvent(QShowEvent* e)
{
    m_lblUltCompilacao->setText(Programa::dataHoraTexto(Programa::dataExecutavel()));
    QWidget::showEvent(e);
}

void TfrmSobre::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TfrmSobre::mousePressEvent(QMouseEvent* e)
{
    // The deletion that close() brings is deferred to the event loop, so the base call below still
    // has a live object.
    close();
    QWidget::mousePressEvent(e);
}

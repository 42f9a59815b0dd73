/*
 * Shows a fixed-size waiting notice, centred on the widget it was given, and announces its first
 * appearance once through mostrada().
 */
#include "shell/FrmAtualizandoSistema.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmAtualizandoSistema::TFrmAtualizandoSistema(QWidget* centro)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_centro(centro)
{
    setObjectName(QStringLiteral("FrmAtualizandoSistema"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* aguarde = new QLabel(QStringLiteral("Aguarde por favor...\n\nAtualizando Sistema!"), this);
    aguarde->setObjectName(QStringLiteral("Label1"));
    aguarde->setAlignment(Qt::AlignCenter);
    QFont f = aguarde->font();
    f.setBold(true);
    aguarde->setFont(f);
    auto* aviso = new QLabel(QStringLiteral("Atenção... o sistema será fechado após atualização!"), this);
    aviso->setObjectName(QStringLiteral("Label2"));
    aviso->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(aguarde);
    layout->addWidget(aviso);
    // Must follow the layout and the bold font, because the size hint is computed from the
    // finished labels.
    setFixedSize(sizeHint());
}

void TFrmAtualizandoSistema::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_centro) move(m_centro->frameGeometry().center() - rect().center());
    // A window hidden and shown again is centred again but emits nothing more. The flag is set
    // before the signal, so a slot that shows the window again cannot start the replacement twice.
    if (m_mostrada) return;
    m_mostrada = true;
    Q_EMIT mostrada();
}

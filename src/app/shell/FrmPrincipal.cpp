/*
 * Builds the main frame around its MDI area and publishes the first instance in FormPrincipal,
 * which later instances leave unchanged.
 */
#include "app/shell/FrmPrincipal.h"

#include <QMdiArea>

TFormPrincipal* FormPrincipal = nullptr;

TFormPrincipal::TFormPrincipal(QWidget* pai) : QMainWindow(pai), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Vesk Vizeruvo"));
    m_mdi->setObjectName(QStringLiteral("AreaFilhas"));
    setCentralWidget(m_mdi);
    resize(1024, 700);
    if (!FormPrincipal) FormPrincipal = this;
}

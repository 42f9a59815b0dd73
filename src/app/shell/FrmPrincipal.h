#pragma once
#include <QMainWindow>

class QMdiArea;

// The main frame window: one child window per open function inside its MDI area.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget* pai = nullptr);
    QMdiArea* areaFilhas() const { return m_mdi; }

private:
    QMdiArea* m_mdi;
};

extern TFormPrincipal* FormPrincipal;

#include "app/shell/Inicio.h"
#include "platform/Ambiente.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    Ambiente::configuraLocalidade();

    TInicio inicio;
    // Qt leaves exit() alone outside its loop: a start-up that must end
    // returns from here instead.
    if (!inicio.executa(passosCriacaoPadrao(), loginPadrao())) return 1;
    return app.exec();
}

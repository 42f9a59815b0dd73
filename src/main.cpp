#include "admin/RegistroAdministracao.h"
#include "cash/RegistroCaixa.h"
#include "orders/RegistroPedidos.h"
#include "payment/RegistroPagamento.h"
#include "platform/Ambiente.h"
#include "products/RegistroProdutos.h"
#include "registration/RegistroCadastros.h"
#include "shell/ImpressoesEstacao.h"
#include "shell/Inicio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk Vizeruvo"));
    Ambiente::configuraLocalidade();

    // Each feature folder makes its windows known to the shell before the
    // menu can open them.
    RegistraPedidos();
    RegistraPagamento();
    RegistraCaixa();
    RegistraAdministracao();
    RegistraCadastros();
    RegistraProdutos();

    LigaFilaImpressao();

    TInicio inicio;
    // Qt leaves exit() alone outside its loop: a start-up that must end
    // returns from here instead.
    if (!inicio.executa(passosCriacaoPadrao(), loginPadrao())) return 1;
    const int saida = app.exec();
    // a ticket asked for just before the frame closed still prints
    TerminaFilaImpressao();
    return saida;
}

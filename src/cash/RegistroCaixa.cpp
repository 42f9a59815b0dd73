#include "cash/RegistroCaixa.h"

#include "cash/FrmCaixa.h"
#include "shell/RegistroFilhas.h"

void RegistraCaixa()
{
    // MiCaixa opens it; a failure while it reads its lists reaches the menu
    RegistroFilhas::registra(QStringLiteral("TFrmCaixa"), [] { return new TFrmCaixa; });
}

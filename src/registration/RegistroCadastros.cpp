#include "registration/RegistroCadastros.h"

#include "registration/FrmCdCliente.h"
#include "shell/RegistroFilhas.h"

void RegistraCadastros()
{
    RegistroFilhas::registra(QStringLiteral("TFrmCdCliente"), [] { return new TFrmCdCliente; });
}

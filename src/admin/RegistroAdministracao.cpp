#include "admin/RegistroAdministracao.h"

#include "admin/FrmCdSenha.h"
#include "admin/FrmConfigurar.h"
#include "shell/RegistroFilhas.h"

void RegistraAdministracao()
{
    RegistroFilhas::registra(QStringLiteral("TFrmConfigurar"), [] { return new TFrmConfigurar; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdSenha"), [] { return new TFrmCdSenha; });
}

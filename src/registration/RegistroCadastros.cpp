#include "registration/RegistroCadastros.h"

#include "registration/FrmCdCliente.h"
#include "registration/FrmCdTelefone.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <functional>

void RegistraCadastros()
{
    RegistroFilhas::registra(QStringLiteral("TFrmCdCliente"), [] { return new TFrmCdCliente; });
    // the phone buttons of the customer and order windows (and of the other
    // registrations that show a person), each press a further window
    RegistroBuscas::registra(QStringLiteral("TFrmCdTelefone"),
                             std::function<void(const QString&, const QString&)>(
                                 [](const QString& cdPessoa, const QString& nome) { TFrmCdTelefone::abre(cdPessoa, nome); }));
}

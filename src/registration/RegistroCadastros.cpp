/*
 * Gives the shell's registries one factory for each registration window and a callback that opens
 * the phone window, each under a class name as text, so that callers can reach them by name
 * without including these headers.
 */
#include "registration/RegistroCadastros.h"

#include "registration/FrmCdCargos.h"
#include "registration/FrmCdCliente.h"
#include "registration/FrmCdFornecedor.h"
#include "registration/FrmCdFuncionarios.h"
#include "registration/FrmCdGrupo.h"
#include "registration/FrmCdRegioes.h"
#include "registration/FrmCdTelefone.h"
#include "registration/FrmCdUnidade.h"
#include "registration/FrmSubGrupo.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <functional>

void RegistraCadastros()
{
    // Nothing is built at this point: each lambda creates a new window when it is called and
    // returns it without a parent. The text is the key by which the window is looked up, so
    // renaming it here means renaming it wherever it is asked for.
    RegistroFilhas::registra(QStringLiteral("TFrmCdCliente"), [] { return new TFrmCdCliente; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdFornecedor"), [] { return new TFrmCdFornecedor; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdRegioes"), [] { return new TFrmCdRegioes; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdCargos"), [] { return new TFrmCdCargos; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdFuncionarios"), [] { return new TFrmCdFuncionarios; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdGrupo"), [] { return new TFrmCdGrupo; });
    RegistroFilhas::registra(QStringLiteral("TFrmSubGrupo"), [] { return new TFrmSubGrupo; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdUnidade"), [] { return new TFrmCdUnidade; });
    // the phone buttons of the customer and order windows (and of the other
    // registrations that show a person), each press a further window
    RegistroBuscas::registra(QStringLiteral("TFrmCdTelefone"),
                             std::function<void(const QString&, const QString&)>(
                                 [](const QString& cdPessoa, const QString& nome) { TFrmCdTelefone::abre(cdPessoa, nome); }));
}

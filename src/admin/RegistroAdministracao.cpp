/*
 * Hooks the administration windows into the shell's registries, so that they can be opened by a
 * registered name or through a function pointer. Nothing is built during registration: each lambda
 * creates its window when it is called.
 */
#include "admin/RegistroAdministracao.h"

#include "admin/FrmAlteraSenha.h"
#include "admin/FrmCdSenha.h"
#include "admin/FrmLiberaAutorizacao.h"
#include "admin/FrmConfigurar.h"
#include "platform/Mensagens.h"
#include "shell/FrmPedeSenha.h"
#include "shell/RegistroBuscas.h"
#include "shell/RegistroFilhas.h"

#include <QApplication>
#include <QPointer>

void RegistraAdministracao()
{
    RegistroFilhas::registra(QStringLiteral("TFrmConfigurar"), [] { return new TFrmConfigurar; });
    RegistroFilhas::registra(QStringLiteral("TFrmCdSenha"), [] { return new TFrmCdSenha; });
    TFrmPedeSenha::abreAlteraSenha = [](QWidget* pai) {
        QPointer<TFormAlteraSenha> janela = new TFormAlteraSenha(pai);
        QString login;
        // the window frees itself on closing: its answer is read as it closes
        QObject::connect(janela, &QDialog::accepted, janela, [&login, janela] { login = janela->loginAlterado(); });
        Dialogos::executa(janela);
        // The pointer turns null if the window was destroyed while the dialog ran, so only a
        // surviving window is closed.
        if (janela) janela->close();
        return login;
    };
    RegistroBuscas::registra<bool(const QString&, const QString&, bool&, int&, const QString&)>(
        QStringLiteral("LiberaAutorizacao"), [](const QString& vTag, const QString& vColuna, bool& TemPermissao,
                                                int& cdfuncionario, const QString& nomeUsuarioLogado) {
            // The dialog works with the caller's own TemPermissao, and the result is read from it
            // afterwards: if the dialog leaves it alone, the caller's initial value comes back.
            TFormLiberaAutorizacao dialogo(QApplication::activeWindow(), vTag, vColuna, TemPermissao, cdfuncionario,
                                           nomeUsuarioLogado);
            Dialogos::executa(&dialogo);
            return TemPermissao;
        });
}

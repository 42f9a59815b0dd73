/*
 * Logs the user ADM in when an environment variable asks for it. The stored code and password are
 * read from Senha, the permissions are loaded with them, and then the globals, skin, configuration
 * and panels are filled in. The frame is enabled last, so an Erro at any earlier step leaves it as
 * it was.
 */
#include "app/shell/LoginProvisorio.h"

#include "app/core/ConfiguracaoSnapshot.h"
#include "app/core/DataModulo.h"
#include "app/core/EstadoLogin.h"
#include "app/core/Permissoes.h"
#include "app/shell/FrmPrincipal.h"
#include "platform/Consulta.h"
#include "platform/Erros.h"
#include "platform/Mensagens.h"

namespace LoginProvisorio {

bool seAutorizado(TFormPrincipal& frame)
{
    // An unset variable reads as an empty string, so it counts as a refusal, as does any value
    // other than exactly "1".
    if (qEnvironmentVariable("VESK_ENTRAR_COMO_ADM") != u"1") return false;
    return entraComoADM(frame);
}

bool entraComoADM(TFormPrincipal& frame)
{
    try {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT cdPessoa, dsSenha FROM Senha WHERE dsNome = :DSNOME"))
            .bind(QStringLiteral(":DSNOME"), QStringLiteral("ADM"))
            .exec();
        if (!q.next()) throw Erro(QStringLiteral("Usuário ADM não cadastrado."));
        const QString codigo = q.texto(QStringLiteral("cdPessoa"));
        const QString senha = q.texto(QStringLiteral("dsSenha"));
        // A result of zero is treated as a denied login, before the user globals are touched.
        if (CarregaPermissoes(DModulo->Conexao, QStringLiteral("ADM"), senha) == 0)
            throw Erro(QStringLiteral("Acesso Negado!"));
        gCodigoUsuario = codigo;
        gUsuarioLogado = QStringLiteral("ADM");
        frame.LerSkin();
        CarregaConfiguracaoSnapshot(DModulo->Conexao);
        frame.defineTextoPainel(2, gNmEmpresa);
        frame.defineTextoPainel(0, gUsuarioLogado.texto().left(9));
    } catch (const Erro& e) {
        Mensagem::erro(e.texto(), &frame);
        return false;
    }
    frame.setEnabled(true);
    return true;
}

}  // namespace LoginProvisorio

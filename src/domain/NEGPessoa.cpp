/*
 * Saves a person together with its audit row, and on an Erro gives the caller's object its former
 * code back.
 */
#include "domain/NEGPessoa.h"

#include "core/DataModulo.h"
#include "core/LogEventos.h"
#include "platform/Erros.h"
#include "platform/Transacao.h"

void TNEGPEssoa::SalvarPessoa(TPessoa& pessoa, int cdUsuarioLogado)
{
    const int codigoAnterior = pessoa.codigo;
    try {
        TransacaoSeNenhuma t(DModulo->Conexao);
        // Must come before the audit row, which records the code the person has after the save.
        TDAOPessoa::SalvarPessoa(pessoa);
        // written for a person of any kind
        SalvaLogEventosHoraServidor(QStringLiteral("Cadastro de cliente"), QString::number(pessoa.codigo),
                                    QStringLiteral(""), 0, cdUsuarioLogado, QStringLiteral("1"));
        t.commit();
    } catch (const Erro&) {
        // The code set by a failed save would otherwise stay in the caller's object.
        pessoa.codigo = codigoAnterior;
        throw;
    }
}

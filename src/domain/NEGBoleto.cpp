/*
 * Writes and removes boleto rows along with their entry in the store's event log. Both operations
 * have the same shape: repassaComMotivo puts an explanation before the reason of a failure, the
 * transaction ties row and log entry together, and the commit comes last, so an exception from
 * either write skips it.
 */
#include "domain/NEGBoleto.h"

#include "core/DataModulo.h"
#include "domain/NEGLoja.h"
#include "domain/RepassaComMotivo.h"
#include "platform/Transacao.h"

namespace {

const QString kOpcaoBoleto = QStringLiteral("14");

void registraEventoBoleto(const QString& evento, const TBoleto& boleto, int cdOperador)
{
    // A boleto without a bank is still logged; its event text just ends without an our-number.
    TNEGLoja::SalvaLogEventos(evento + (boleto.banco ? boleto.banco->nossoNumero : QString()), boleto.lancamento,
                              boleto.NumeroDocumento, boleto.ValorDocumento.paraDouble(), cdOperador, kOpcaoBoleto);
}

}  // namespace

void TNEGBoleto::SalvaBoleto(TBoleto& boleto, int cdOperador)
{
    repassaComMotivo(QStringLiteral("Erro ao salvar boleto no banco de dados. \n"), [&] {
        TransacaoSeNenhuma t(DModulo->Conexao);
        TDAOBoleto::SalvaBoleto(boleto);
        if (cdOperador > 0) registraEventoBoleto(QStringLiteral("Impressão de boleto bancario A4. "), boleto, cdOperador);
        t.commit();
    });
}

void TNEGBoleto::DeletaBoleto(const TBoleto& boleto, int cdOperador)
{
    repassaComMotivo(QStringLiteral("Erro ao excluir boleto. \n"), [&] {
        TransacaoSeNenhuma t(DModulo->Conexao);
        TDAOBoleto::DeletaBoleto(boleto);
        registraEventoBoleto(QStringLiteral("Exclusão de boleto bancario. "), boleto, cdOperador);
        t.commit();
    });
}

#pragma once
#include "domain/DAOBoleto.h"

// The boleto facade: the records.
class TNEGBoleto {
public:
    // ---- records ----
    // Saves the row and, for an operator code above 0, its audit row, as one
    // whole (inside the caller's transaction when there is one).
    static void SalvaBoleto(TBoleto& boleto, int cdOperador);
    // Deletes the row and always writes its audit row.
    static void DeletaBoleto(const TBoleto& boleto, int cdOperador);
    static ListaBoletos GetBoletos(const TBanco* Banco, bool BuscarPorEmissao, const QDate& dtEmissaoInicial,
                                   const QDate& dtEmissaoFinal, TVinculoFinanceiro vinculoFinanceiro,
                                   const QString& cdPessoa, const QString& numeroBoleto,
                                   TStatusQuitacao statusQuitacao, bool somenteQueNaoGerouRemessa, int ordernar)
    {
        return TDAOBoleto::GetBoletos(Banco, BuscarPorEmissao, dtEmissaoInicial, dtEmissaoFinal, vinculoFinanceiro,
                                      cdPessoa, numeroBoleto, statusQuitacao, somenteQueNaoGerouRemessa, ordernar);
    }
    static std::unique_ptr<TCliente> GetSacado(const TBanco& banco, const QString& nossoNumero)
    {
        return TDAOBoleto::GetSacado(banco, nossoNumero);
    }
    static bool BoletoIsAvulso(const TBanco& banco, const QString& nossoNumero)
    {
        return TDAOBoleto::BoletoIsAvulso(banco, nossoNumero);
    }
    static void AtualizaGerouArquivoBoleto(const TBoleto& boleto) { TDAOBoleto::AtualizaGerouArquivoBoleto(boleto); }
    static void AtualizaDadosRemessaBoleto(const TBoleto& boleto) { TDAOBoleto::AtualizaDadosRemessaBoleto(boleto); }

};

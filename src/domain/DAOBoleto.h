#pragma once
#include "domain/DOMBoleto.h"
#include "domain/DOMCliente.h"

#include <QDate>
#include <QString>
#include <memory>

// The issued boletos (table Boleto). The saves run inside the caller's
// transaction on the main connection, or one of their own when it has none.
class TDAOBoleto {
public:
    // Inserts the row under the table's largest cdBoleto plus one, taken
    // under the table's code lock, and sets boleto.cdBoleto.
    static void SalvaBoleto(TBoleto& boleto);
    // `ordernar`: 0 by our-number, 1 by payer name, 2 by document number,
    // anything else in the database's order. A null Banco lists every account.
    static ListaBoletos GetBoletos(const TBanco* Banco, bool BuscarPorEmissao, const QDate& dtEmissaoInicial,
                                   const QDate& dtEmissaoFinal, TVinculoFinanceiro vinculoFinanceiro,
                                   const QString& cdPessoa, const QString& numeroBoleto,
                                   TStatusQuitacao statusQuitacao, bool somenteQueNaoGerouRemessa, int ordernar);
    static void DeletaBoleto(const TBoleto& boleto);
    static void AtualizaGerouArquivoBoleto(const TBoleto& boleto);
    static void AtualizaDadosRemessaBoleto(const TBoleto& boleto);
    // The payer of the boleto with that our-number at the bank; nothing
    // when there is none.
    static std::unique_ptr<TCliente> GetSacado(const TBanco& banco, const QString& nossoNumero);
    static bool BoletoIsAvulso(const TBanco& banco, const QString& nossoNumero);
};

#pragma once
#include "domain/DAOParcela.h"

// The instalments as the boleto window reaches them: the data access with
// each failure's text prefixed, and the sums over a selection.
class TNegParcela {
public:
    static TParcela getParcela(const std::shared_ptr<const TPessoa>& cliente, const QString& lancamento,
                               const QString& nrParcela);
    static ListaParcelas getParcelas(const std::shared_ptr<const TPessoa>& cliente, const QDate& dtInicial,
                                     const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                     const QString& dsDocumento);
    static bool VerificaSeParcelaEstaPaga(const QString& cdPessoa, const QString& nossoNumero,
                                          const QString& documento);
    static void AtualizaNossoNumero(const TParcela& parcela, const QString& nossoNumero);
    static QString GetDocumentosSelecionados(const ListaParcelas& listaParcelas)
    {
        return TDaoParcela::GetDocumentosSelecionados(listaParcelas);
    }
    // The latest due date of the selected instalments, never before tomorrow
    // of the workstation's clock (which is also the answer for none).
    static QDate GetMaiorDataVencimento(const ListaParcelas& listaParcelas);
    static int GetTotalParcelasSelecionadas(const ListaParcelas& listaParcelas);
};

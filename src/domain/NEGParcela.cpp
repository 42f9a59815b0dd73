/*
 * Reaches the instalments through TDaoParcela and works out figures over a selection already in
 * memory. Each data operation runs as a lambda inside repassaComMotivo with a sentence of its own,
 * so a call moved out of the lambda would lose that sentence on failure. The selection figures
 * depend on the selecionadaParaBoleto flag the caller has set.
 */
#include "domain/NEGParcela.h"

#include "core/RelogioEstacao.h"
#include "domain/RepassaComMotivo.h"

#include <algorithm>

TParcela TNegParcela::getParcela(const std::shared_ptr<const TPessoa>& cliente, const QString& lancamento,
                                 const QString& nrParcela)
{
    return repassaComMotivo(QStringLiteral("Erro ao buscar a parcela. \n"),
                            [&] { return TDaoParcela::getParcela(cliente, lancamento, nrParcela); });
}

ListaParcelas TNegParcela::getParcelas(const std::shared_ptr<const TPessoa>& cliente, const QDate& dtInicial,
                                       const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                       const QString& dsDocumento)
{
    return repassaComMotivo(QStringLiteral("Erro ao buscar as parcelas. \n"), [&] {
        return TDaoParcela::getParcelas(cliente, dtInicial, dtFinal, tipoParcela, dsLancamento, dsDocumento);
    });
}

bool TNegParcela::VerificaSeParcelaEstaPaga(const QString& cdPessoa, const QString& nossoNumero,
                                            const QString& documento)
{
    return repassaComMotivo(QStringLiteral("Erro ao buscar a dados da parcela. \n"), [&] {
        return TDaoParcela::VerificaSeParcelaEstaPaga(cdPessoa, nossoNumero, documento);
    });
}

void TNegParcela::AtualizaNossoNumero(const TParcela& parcela, const QString& nossoNumero)
{
    repassaComMotivo(QStringLiteral("Erro ao atualizar nosso número da parcela. \n"),
                     [&] { TDaoParcela::AtualizaNossoNumero(parcela, nossoNumero); });
}

QDate TNegParcela::GetMaiorDataVencimento(const ListaParcelas& listaParcelas)
{
    // A starting value far in the past; it stays when nothing is selected or no selected date is
    // valid, and the answer is then tomorrow.
    QDate maior(1899, 1, 1);
    for (const TParcela& p : listaParcelas)
        if (p.selecionadaParaBoleto && p.vencimento.isValid()) maior = std::max(maior, p.vencimento);
    // On 10 March a latest due date of 5 March gives 11 March, while 20 March stays as it is.
    return std::max(maior, RelogioEstacao::agora().date().addDays(1));
}

int TNegParcela::GetTotalParcelasSelecionadas(const ListaParcelas& listaParcelas)
{
    // Counts by the flag alone, so an instalment with an invalid due date counts here although
    // GetMaiorDataVencimento skips it.
    return int(std::count_if(listaParcelas.begin(), listaParcelas.end(),
                             [](const TParcela& p) { return p.selecionadaParaBoleto; }));
}

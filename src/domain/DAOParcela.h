#pragma once
#include "domain/DOMParcela.h"

#include <QDate>
#include <QString>
#include <memory>

// Open instalments of a customer's sale documents (Parcela with its Lancto,
// the debtor in Pessoa and the cost kind in TpLancto) as the boleto issue
// reads them; of Parcela it writes only dsBoleto. Errors pass on as Erro
// with the database's message.
class TDaoParcela {
public:
    // The instalment nrParcela of the document; an empty one (zero values,
    // null dates) when no open instalment matches.
    static TParcela getParcela(const std::shared_ptr<const TPessoa>& cliente, const QString& lancamento,
                               const QString& nrParcela);
    // The customer's open instalments due in the range (whole days), of
    // persons kind C or I, not cancelled, not of a card company, ordered by
    // due date, read in one statement. An empty dsLancamento or dsDocumento
    // does not filter.
    static ListaParcelas getParcelas(const std::shared_ptr<const TPessoa>& cliente, const QDate& dtInicial,
                                     const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                     const QString& dsDocumento);
    // True when no unpaid instalment carries that boleto number or document
    // (of that person, when cdPessoa is given).
    static bool VerificaSeParcelaEstaPaga(const QString& cdPessoa, const QString& nossoNumero,
                                          const QString& documento);
    static void AtualizaNossoNumero(const TParcela& parcela, const QString& nossoNumero);
    // The documents of the selected instalments joined by ", ".
    static QString GetDocumentosSelecionados(const ListaParcelas& listaParcelas);
};

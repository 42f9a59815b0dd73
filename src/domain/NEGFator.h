#pragma once
#include "domain/DAOFator.h"

#include <optional>

// The facade over TDaoFator. Every operation but getQueryFator passes a
// failure on as a plain Erro carrying the same message.
class TNegFator {
public:
    // Nothing, without asking the database, when idFator is 0 or below. A
    // code with no row gives a factor with code 0 and vlFator 0.
    static std::optional<TFator> getFator(int idFator);
    static QList<TFator> getFatores();
    static void SalvaFator(const TFator& Fator);
    static void AtualizaFator(int idFator, const TFator& Fator);
    static void ExcuirFator(int idFator);
    static QString getQueryFator(int idFator, const QString& dsFator);
};

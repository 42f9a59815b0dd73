/*
 * Forwards factor operations to TDaoFator, running the database calls inside repassaComoErro so
 * that callers have one exception type to catch.
 */
#include "domain/NEGFator.h"

#include "domain/RepassaComMotivo.h"

std::optional<TFator> TNegFator::getFator(int idFator)
{
    if (idFator <= 0) return std::nullopt;
    return repassaComoErro([&] { return TDaoFator::getFator(idFator); });
}

QList<TFator> TNegFator::getFatores()
{
    return repassaComoErro([] { return TDaoFator::getFatores(); });
}

void TNegFator::SalvaFator(const TFator& Fator)
{
    repassaComoErro([&] { TDaoFator::SalvaFator(Fator); });
}

void TNegFator::AtualizaFator(int idFator, const TFator& Fator)
{
    repassaComoErro([&] { TDaoFator::AtualizaFator(idFator, Fator); });
}

void TNegFator::ExcuirFator(int idFator)
{
    repassaComoErro([&] { TDaoFator::ExcuirFator(idFator); });
}

QString TNegFator::getQueryFator(int idFator, const QString& dsFator)
{
    // Called without the wrapper, so an exception raised here keeps its own type.
    return TDaoFator::getQueryFator(idFator, dsFator);
}

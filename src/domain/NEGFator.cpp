#include "domain/NEGFator.h"

#include "platform/Erros.h"

namespace {

// Callers of the facade see one kind of failure, whatever layer raised it.
template <typename F>
auto repassa(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Erro& e) {
        throw Erro(e.texto());
    }
}

}  // namespace

std::optional<TFator> TNegFator::getFator(int idFator)
{
    if (idFator <= 0) return std::nullopt;
    return repassa([&] { return TDaoFator::getFator(idFator); });
}

QList<TFator> TNegFator::getFatores()
{
    return repassa([] { return TDaoFator::getFatores(); });
}

void TNegFator::SalvaFator(const TFator& Fator)
{
    repassa([&] { TDaoFator::SalvaFator(Fator); });
}

void TNegFator::AtualizaFator(int idFator, const TFator& Fator)
{
    repassa([&] { TDaoFator::AtualizaFator(idFator, Fator); });
}

void TNegFator::ExcuirFator(int idFator)
{
    repassa([&] { TDaoFator::ExcuirFator(idFator); });
}

QString TNegFator::getQueryFator(int idFator, const QString& dsFator)
{
    return TDaoFator::getQueryFator(idFator, dsFator);
}

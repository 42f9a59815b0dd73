#include "orders/NegBairro.h"

#include "domain/RepassaComMotivo.h"

std::optional<TBairro> TNegBairro::GetBairro(int cdBairro)
{
    return repassaComoErro([&] { return TDaoBairro::GetBairro(cdBairro); });
}

std::optional<TBairro> TNegBairro::GetBairro(const QString& dsBairro)
{
    return repassaComoErro([&] { return TDaoBairro::GetBairro(dsBairro); });
}

QList<TBairro> TNegBairro::GetBairros()
{
    return repassaComoErro([] { return TDaoBairro::GetBairros(); });
}

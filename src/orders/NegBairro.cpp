/*
 * Forwards lookups, pick lists and writes of TBairro records to TDaoBairro without checking or
 * altering the arguments. Results come back through repassaComoErro as the layer below gave them,
 * and failures leave as Erro. The writes work on the caller's connection, so committing or undoing
 * them stays with the caller.
 */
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

ConsultaPaginada TNegBairro::consulta(TDaoBairro::Filtro filtro, const QString& texto, Motor motor)
{
    // The paged query is the one call made outside repassaComoErro, so a failure raised in it
    // keeps its original type.
    return TDaoBairro::consulta(filtro, texto, motor);
}

int TNegBairro::maiorCodigo()
{
    return repassaComoErro([] { return TDaoBairro::maiorCodigo(); });
}

QStringList TNegBairro::estados()
{
    return repassaComoErro([] { return TDaoBairro::estados(); });
}

QList<ItemCodigoNome> TNegBairro::municipios(const QString& uf)
{
    return repassaComoErro([&] { return TDaoBairro::municipios(uf); });
}

QList<ItemCodigoNome> TNegBairro::regioes()
{
    return repassaComoErro([] { return TDaoBairro::regioes(); });
}

QList<ItemCodigoNome> TNegBairro::bairrosDoMunicipio(const QString& cdMunicipio)
{
    return repassaComoErro([&cdMunicipio] { return TDaoBairro::bairrosDoMunicipio(cdMunicipio); });
}

int TNegBairro::insere(const QSqlDatabase& db, const TBairro& bairro)
{
    // The int handed back is the one TDaoBairro::insere answers; altera and exclui answer nothing,
    // so an exception is their only sign of failure.
    return repassaComoErro([&] { return TDaoBairro::insere(db, bairro); });
}

void TNegBairro::altera(const QSqlDatabase& db, const TBairro& bairro)
{
    repassaComoErro([&] { TDaoBairro::altera(db, bairro); });
}

void TNegBairro::exclui(const QSqlDatabase& db, int cdBairro)
{
    repassaComoErro([&] { TDaoBairro::exclui(db, cdBairro); });
}

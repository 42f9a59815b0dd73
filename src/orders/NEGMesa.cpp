/*
 * Forwards the operations on restaurant tables to TDAOMesa and holds no state or rule of its own.
 * The lookups and writes run inside repassaComoErro, which turns their failures into Erro. The
 * writes use the connection the caller passes in, so they belong to whatever transaction is open
 * on it.
 */
#include "orders/NEGMesa.h"

#include "domain/RepassaComMotivo.h"

TDOMMEsa TNEGMesa::getMesa(int cdMesa)
{
    return repassaComoErro([&] { return TDAOMesa::getMesa(cdMesa); });
}

ConsultaPaginada TNEGMesa::consulta(TDAOMesa::Filtro filtro, const QString& texto, Motor motor)
{
    // Not wrapped like the others: whatever TDAOMesa::consulta raises leaves here unchanged.
    return TDAOMesa::consulta(filtro, texto, motor);
}

bool TNEGMesa::existeDescricao(const QString& dsMesa, std::optional<int> excetoMesa)
{
    return repassaComoErro([&] { return TDAOMesa::existeDescricao(dsMesa, excetoMesa); });
}

bool TNEGMesa::existeNumero(int cdMesa)
{
    return repassaComoErro([&] { return TDAOMesa::existeNumero(cdMesa); });
}

bool TNEGMesa::temOrcamento(int cdMesa)
{
    return repassaComoErro([&] { return TDAOMesa::temOrcamento(cdMesa); });
}

void TNEGMesa::insere(const QSqlDatabase& db, int cdMesa, const QString& dsMesa)
{
    repassaComoErro([&] { TDAOMesa::insere(db, cdMesa, dsMesa); });
}

void TNEGMesa::altera(const QSqlDatabase& db, int cdMesaAtual, int cdMesa, const QString& dsMesa)
{
    repassaComoErro([&] { TDAOMesa::altera(db, cdMesaAtual, cdMesa, dsMesa); });
}

void TNEGMesa::exclui(const QSqlDatabase& db, int cdMesa)
{
    repassaComoErro([&] { TDAOMesa::exclui(db, cdMesa); });
}

#pragma once
#include "domain/DAOPremio.h"

// The facade over TDaoPremio. Every operation but getPremiosAtivos,
// getQueryPremio and VerificaSeClienteFoiContempladoFidelidade passes a
// failure on as a plain Erro carrying the same text.
class TNegPremio {
public:
    // ValidaCamposPremio first: a prize it refuses writes nothing.
    static void SalvaPremio(const TPremio& Premio);
    static void AtualizaPremio(int idPremio, const TPremio& Premio);
    static void ExcuirPremio(int idPremio);
    static TPremio getPremio(int idPremio);
    static ListaPremios getPremios();
    static ListaPremios getPremios(const TCliente& Cliente);
    static ListaPremios getPremiosAtivos() { return TDaoPremio::getPremiosAtivos(); }
    static TPremio GetPremioZerarPontuacao();
    static bool VerificaSeClienteFoiContempladoFidelidade(const TCliente& Cliente)
    {
        return TDaoPremio::VerificaSeClienteFoiContempladoFidelidade(Cliente);
    }
    static QString getQueryPremio(int idPremio, const QString& dsPremio)
    {
        return TDaoPremio::getQueryPremio(idPremio, dsPremio);
    }
    // The prize rules, in order; the first broken raises its message as
    // Erro. A value prize (type other than "%") with a product may have a
    // negative value: loaded, it is worth the product's price.
    static bool ValidaCamposPremio(const TPremio& premio);
};

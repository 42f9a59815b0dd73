#pragma once
#include "orders/DaoBairro.h"

// The facade over TDaoBairro: it forwards, and a failure reaches the caller
// as a plain Erro with the same message.
class TNegBairro {
public:
    static std::optional<TBairro> GetBairro(int cdBairro);
    static std::optional<TBairro> GetBairro(const QString& dsBairro);
    static QList<TBairro> GetBairros();

    // The registration window's list, pick lists and writes (TDaoBairro).
    static ConsultaPaginada consulta(TDaoBairro::Filtro filtro, const QString& texto, Motor motor);
    static int maiorCodigo();
    static QStringList estados();
    static QList<ItemCodigoNome> municipios(const QString& uf);
    static QList<ItemCodigoNome> regioes();
    static QList<ItemCodigoNome> bairrosDoMunicipio(const QString& cdMunicipio);
    static int insere(const QSqlDatabase& db, const TBairro& bairro);
    static void altera(const QSqlDatabase& db, const TBairro& bairro);
    static void exclui(const QSqlDatabase& db, int cdBairro);
};

#pragma once
#include "orders/Bairro.h"
#include "platform/Conexao.h"
#include "platform/ModeloConsulta.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// A choice of a pick list: a code and the name shown for it.
struct ItemCodigoNome {
    QString codigo;
    QString nome;
};

// Neighbourhoods in table BAIRRO, read on the main connection. A database
// failure reaches the caller as a plain Erro with the database's message.
class TDaoBairro {
public:
    // Nothing when no neighbourhood has that code.
    static std::optional<TBairro> GetBairro(int cdBairro);
    // The neighbourhood whose whole name equals dsBairro as the shop's
    // database compares text (ignoring case, not accents); the lowest code
    // when several share the name; nothing when none does.
    static std::optional<TBairro> GetBairro(const QString& dsBairro);
    // Every neighbourhood by name (the code settles equal names); empty when
    // there is none.
    static QList<TBairro> GetBairros();

    // --- the neighbourhood registration (TFrmCdBairro) ---
    enum class Filtro { Todos, Bairro };
    // The list: neighbourhoods whose municipality exists, with their region
    // where it exists, by state, city, name and code; columns CDBAIRRO,
    // dsUF, dsMunicipio, DSBAIRRO, VLTAXA, CDMUNICIPIO, CDREGIAO, DSREGIAO.
    // Bairro: names beginning with texto, compared as the shop's database
    // compares them (ignoring case).
    static ConsultaPaginada consulta(Filtro filtro, const QString& texto, Motor motor);
    // The highest code, 0 when there is none.
    static int maiorCodigo();
    // The state abbreviations by abbreviation; a state's municipalities by
    // name (codigo CDMUNICIPIO); the regions by name (codigo cdRegiao).
    static QStringList estados();
    static QList<ItemCodigoNome> municipios(const QString& uf);
    static QList<ItemCodigoNome> regioes();
    // A municipality's neighbourhoods by name (codigo CDBAIRRO), the code
    // settling equal names: the delivery address dialog's list.
    static QList<ItemCodigoNome> bairrosDoMunicipio(const QString& cdMunicipio);
    // The writes run on the connection holding the caller's transaction. A
    // neighbourhood needs a municipality and a region: without either (code
    // 0) the write raises Erro and nothing is sent. The insert answers the
    // code the identity gave.
    static int insere(const QSqlDatabase& db, const TBairro& bairro);
    // The four columns of the neighbourhood bairro.cdBairro.
    static void altera(const QSqlDatabase& db, const TBairro& bairro);
    // Refused with Erro while an address names the neighbourhood.
    static void exclui(const QSqlDatabase& db, int cdBairro);
};

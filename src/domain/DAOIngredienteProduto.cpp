/*
 * Links products to the ingredients they may take. Saving adds one link and deletion removes a
 * product's whole set, so an edited set is written as one deletion followed by one save per
 * ingredient. The listing joins each link to its ingredient and lets TDaoIngrediente build that
 * part of the record.
 */
#include "domain/DAOIngredienteProduto.h"

#include "core/DataModulo.h"
#include "domain/DAOIngrediente.h"
#include "platform/Consulta.h"

void TDaoIngredienteProduto::SalvaIngredienteProduto(const TIngredienteProduto& i)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) "
                            "VALUES (:cdIngrediente, :cdProduto)"))
        .bind(QStringLiteral(":cdIngrediente"), i.Ingrediente.cdIngrediente)
        .bind(QStringLiteral(":cdProduto"), i.cdProduto)
        .exec();
}

void TDaoIngredienteProduto::ExcluiIngredientesProduto(int cdProduto)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM IngredienteProduto WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
}

QList<TIngredienteProduto> TDaoIngredienteProduto::GetIngredientesProduto(int cdProduto, int cdGrupoIngrediente)
{
    const bool umGrupo = cdGrupoIngrediente > 0;
    // SQL Server puts a missing name first; the link's code settles equal names.
    Consulta q(DModulo->Conexao);
    // The group table is joined only when filtering. An ingredient whose cdCodigo has no row in
    // GrupoIngrediente is therefore still listed without a filter, but not when that code is asked
    // for.
    q.sql(QStringLiteral("SELECT IP.idIngredienteProduto, IP.cdProduto, I.cdIngrediente, I.dsIngrediente, I.cdCodigo "
                         "FROM IngredienteProduto IP JOIN Ingrediente I ON I.cdIngrediente = IP.cdIngrediente ")
          + (umGrupo ? QStringLiteral("JOIN GrupoIngrediente G ON G.cdCodigo = I.cdCodigo "
                                      "WHERE IP.cdProduto = :cdProduto AND G.cdCodigo = :cdGrupoIngrediente ")
                     : QStringLiteral("WHERE IP.cdProduto = :cdProduto "))
          + QStringLiteral("ORDER BY I.dsIngrediente NULLS FIRST, IP.idIngredienteProduto"));
    q.bind(QStringLiteral(":cdProduto"), cdProduto);
    // The placeholder exists only in the filtered statement, so it is bound under the same flag.
    if (umGrupo) q.bind(QStringLiteral(":cdGrupoIngrediente"), cdGrupoIngrediente);
    q.exec();
    QList<TIngredienteProduto> lista;
    while (q.next()) {
        TIngredienteProduto l;
        // Despite its name, this field receives the code of the link; the ingredient's own code
        // goes into l.Ingrediente.
        l.idIngrediente = q.inteiro(QStringLiteral("idIngredienteProduto"));
        l.cdProduto = q.inteiro(QStringLiteral("cdProduto"));
        l.Ingrediente = TDaoIngrediente::daLinha(q);
        lista.append(l);
    }
    return lista;
}

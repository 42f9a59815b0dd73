/*
 * Stores, changes, deletes and reads ingredients, one statement per call. An ingredient has two
 * codes: cdIngrediente identifies it, while cdCodigo is the code of the group it belongs to. Both
 * the single lookup and the listing by group build their records through daLinha, which the
 * product links also use for their joined rows.
 */
#include "domain/DAOIngrediente.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

// Reads by column name and does not move the cursor: the caller must have had a true next() first.
// A joining statement must leave these three names unaliased.
TIngrediente TDaoIngrediente::daLinha(const Consulta& q)
{
    TIngrediente i;
    i.cdIngrediente = q.inteiro(QStringLiteral("cdIngrediente"));
    i.dsIngrediente = q.texto(QStringLiteral("dsIngrediente"));
    i.cdCodigo = q.inteiro(QStringLiteral("cdCodigo"));
    return i;
}

void TDaoIngrediente::SalvarIngrediente(const TIngrediente& ingrediente)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES (:dsIngrediente, :cdCodigo)"))
        .bind(QStringLiteral(":dsIngrediente"), ingrediente.dsIngrediente)
        .bind(QStringLiteral(":cdCodigo"), ingrediente.cdCodigo)
        .exec();
}

void TDaoIngrediente::AlterarIngrediente(const TIngrediente& ingrediente)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE Ingrediente SET dsIngrediente = :dsIngrediente, cdCodigo = :cdCodigo "
                            "WHERE cdIngrediente = :cdIngrediente"))
        .bind(QStringLiteral(":dsIngrediente"), ingrediente.dsIngrediente)
        .bind(QStringLiteral(":cdCodigo"), ingrediente.cdCodigo)
        .bind(QStringLiteral(":cdIngrediente"), ingrediente.cdIngrediente)
        .exec();
}

void TDaoIngrediente::ExcluirIngrediente(int cdIngrediente)
{
    // Only the ingredient's row is named here. Product links in IngredienteProduto are not deleted
    // by this statement, and their listing joins to Ingrediente, so a link left behind would not
    // show.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM Ingrediente WHERE cdIngrediente = :cdIngrediente"))
        .bind(QStringLiteral(":cdIngrediente"), cdIngrediente)
        .exec();
}

TIngrediente TDaoIngrediente::GetIngrediente(int cdIngrediente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdIngrediente, dsIngrediente, cdCodigo FROM Ingrediente "
                         "WHERE cdIngrediente = :cdIngrediente"))
        .bind(QStringLiteral(":cdIngrediente"), cdIngrediente)
        .exec();
    // next() must run before daLinha, since the query stands before the first row after exec().
    return q.next() ? daLinha(q) : TIngrediente{};
}

QList<TIngrediente> TDaoIngrediente::GetIngredientes(int cdGrupoIngrediente)
{
    // SQL Server puts a missing name first; the code settles equal names.
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdIngrediente, dsIngrediente, cdCodigo FROM Ingrediente WHERE cdCodigo = :cdCodigo "
                         "ORDER BY dsIngrediente NULLS FIRST, cdIngrediente"))
        .bind(QStringLiteral(":cdCodigo"), cdGrupoIngrediente)
        .exec();
    QList<TIngrediente> lista;
    while (q.next()) lista.append(daLinha(q));
    return lista;
}

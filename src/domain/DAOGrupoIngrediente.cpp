/*
 * Stores, changes, deletes and lists ingredient groups, one statement per call. The record's
 * qtdItemSelecionar is kept in the column qtdMaxItemSelecionado, and the writes and the listing
 * must agree on that pairing.
 */
#include "domain/DAOGrupoIngrediente.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

void TDaoGrupoIngrediente::SalvarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("INSERT INTO GrupoIngrediente (nmNome, qtdMaxItemSelecionado) "
                            "VALUES (:nmNome, :qtdMaxItemSelecionado)"))
        .bind(QStringLiteral(":nmNome"), grupoIngrediente.nmNome)
        .bind(QStringLiteral(":qtdMaxItemSelecionado"), grupoIngrediente.qtdItemSelecionar)
        .exec();
}

void TDaoGrupoIngrediente::AlterarGrupoIngrediente(const TGrupoIngrediente& grupoIngrediente)
{
    // The number of rows changed is not looked at here, so a code without a row passes unreported
    // by this method.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("UPDATE GrupoIngrediente SET nmNome = :nmNome, "
                            "qtdMaxItemSelecionado = :qtdMaxItemSelecionado WHERE cdCodigo = :cdCodigo"))
        .bind(QStringLiteral(":nmNome"), grupoIngrediente.nmNome)
        .bind(QStringLiteral(":qtdMaxItemSelecionado"), grupoIngrediente.qtdItemSelecionar)
        .bind(QStringLiteral(":cdCodigo"), grupoIngrediente.cdCodigo)
        .exec();
}

void TDaoGrupoIngrediente::ExcluirGrupoIngrediente(int cdCodigo)
{
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM GrupoIngrediente WHERE cdCodigo = :cdCodigo"))
        .bind(QStringLiteral(":cdCodigo"), cdCodigo)
        .exec();
}

QList<TGrupoIngrediente> TDaoGrupoIngrediente::GetGrupoIngredientes()
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdCodigo, nmNome, qtdMaxItemSelecionado FROM GrupoIngrediente ORDER BY cdCodigo"))
        .exec();
    QList<TGrupoIngrediente> lista;
    // The braces fill the record by position: name, code, maximum, which is not the column order
    // of the SELECT. Code and maximum are both read as integers, so swapping them would still
    // compile.
    while (q.next())
        lista.append({q.texto(QStringLiteral("nmNome")), q.inteiro(QStringLiteral("cdCodigo")),
                      q.inteiro(QStringLiteral("qtdMaxItemSelecionado"))});
    return lista;
}

/*
 * Resolves a supplier, manufacturer, group or subgroup code to its name, running one bound select
 * per call on the connection held by DModulo, which must exist before the first call. Three
 * lookups leave execution and row counting to one shared helper, while the supplier lookup needs
 * two columns and does both itself.
 */
#include "products/DAOCodigosProduto.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

namespace DAOCodigosProduto {

namespace {

// The first column of the only row, or nothing when none or several answer.
std::optional<QString> nomeDaUnicaLinha(Consulta& q)
{
    // Execution happens here, so the query must arrive with its text and values set but not yet
    // run.
    q.exec();
    if (!q.next()) return std::nullopt;
    const QString nome = q.valor(0).toString();
    // The name is copied before this second step, because next() moves off the row being read.
    if (q.next()) return std::nullopt;
    return nome;
}

}  // namespace

std::optional<FornecedorCodigo> fornecedor(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    // Both joins are inner: a supplier with no address gives no row, and one with two addresses
    // gives two, so either way nothing is answered.
    q.sql(QStringLiteral("SELECT P.nmPessoa, E.dsUF FROM Pessoa P "
                         "INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                         "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                         "WHERE P.Ser = 'F' AND P.cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa)
        .exec();
    if (!q.next()) return std::nullopt;
    FornecedorCodigo f{q.valor(0).toString(), q.valor(1).toString()};
    if (q.next()) return std::nullopt;
    return f;
}

std::optional<QString> fabricante(int cdPessoa)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT P.nmPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                         "WHERE P.Ser = 'F' AND F.dsFlag = 'S' AND P.cdPessoa = :cdPessoa"))
        .bind(QStringLiteral(":cdPessoa"), cdPessoa);
    return nomeDaUnicaLinha(q);
}

std::optional<QString> grupo(int cdGrupo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT G.nmGrupo FROM Grupo G WHERE G.cdGrupo = :cdGrupo"))
        .bind(QStringLiteral(":cdGrupo"), cdGrupo);
    return nomeDaUnicaLinha(q);
}

std::optional<QString> subGrupo(int cdGrupo, int cdSubGrupo)
{
    Consulta q(DModulo->Conexao);
    // The group is part of the condition, so a subgroup code registered under another group
    // answers nothing.
    q.sql(QStringLiteral("SELECT nmSubGrupo FROM SubGrupo WHERE cdSubGrupo = :cdSubGrupo AND cdGrupo = :cdGrupo"))
        .bind(QStringLiteral(":cdSubGrupo"), cdSubGrupo)
        .bind(QStringLiteral(":cdGrupo"), cdGrupo);
    return nomeDaUnicaLinha(q);
}

}  // namespace DAOCodigosProduto

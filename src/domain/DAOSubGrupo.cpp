/*
 * Looks up, lists and creates product subgroups, with one row reader shared by the lookup and the
 * list. Creation picks the next code and inserts under a table lock in its own transaction, then
 * reads the row back through the ordinary lookup.
 */
#include "domain/DAOSubGrupo.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"
#include "domain/TransacaoPropria.h"
#include "platform/Erros.h"

namespace {

// The query must stand on a row and select all three columns under these names.
TSubgrupo subgrupoDaLinha(const Consulta& q)
{
    TSubgrupo s(q.inteiro("cdSubGrupo"), q.texto("nmSubGrupo"));
    s.cdGrupo = q.inteiro("cdGrupo");
    return s;
}

}  // namespace

std::unique_ptr<TSubgrupo> TDAOSubGrupo::buscarSubGrupo(int cdSubGrupo)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT cdSubGrupo, nmSubGrupo, cdGrupo FROM SubGrupo WHERE cdSubGrupo = :CODIGO"))
        .bind(":CODIGO", cdSubGrupo)
        .exec();
    if (!q.next()) return nullptr;
    return std::make_unique<TSubgrupo>(subgrupoDaLinha(q));
}

std::optional<QList<TSubgrupo>> TDAOSubGrupo::getSubGrupos(bool /*isApp*/, const QString& cdGrupo)
{
    const QString grupo = cdGrupo.trimmed();
    bool numero = true;
    // An empty text means every group and skips the conversion, which would report it as invalid.
    // " 7 " is trimmed to 7, while "7a" clears numero and raises the error before any query.
    const int codigoGrupo = grupo.isEmpty() ? 0 : grupo.toInt(&numero);
    if (!numero) throw Erro(QStringLiteral("Código de grupo inválido: %1").arg(cdGrupo));

    Consulta q(DModulo->Conexao);
    QString sql = QStringLiteral("SELECT S.cdSubGrupo, S.nmSubGrupo, S.cdGrupo FROM SubGrupo S WHERE S.dsAtivoVESKComanda = 1 ");
    // The condition and its bind further down depend on the same test, so the placeholder exists
    // only when it gets a value.
    if (!grupo.isEmpty()) sql += QStringLiteral(" AND S.cdGrupo = :CDGRUPO ");
    sql += QStringLiteral(" ORDER BY S.nmSubGrupo NULLS FIRST");
    q.sql(sql);
    if (!grupo.isEmpty()) q.bind(":CDGRUPO", codigoGrupo);
    q.exec();

    QList<TSubgrupo> subgrupos;
    while (q.next()) subgrupos << subgrupoDaLinha(q);
    TDModulo::LiberarConexao(DModulo->Conexao);
    if (subgrupos.isEmpty()) return std::nullopt;
    return subgrupos;
}

std::unique_ptr<TSubgrupo> TDAOSubGrupo::InserirSubGrupo(const TSubgrupo& subgrupo)
{
    int codigo = 0;
    const bool gravou = gravaEmTransacaoPropria([&] {
        const QSqlDatabase& db = DModulo->Conexao;
        // The first subgroup of an empty table gets code 1.
        Dialeto::travaTabela(db, QStringLiteral("SubGrupo"));
        // The lock is taken before this read so that two workstations cannot both see a highest
        // code of 12 and both insert 13.
        codigo = Consulta(db)
                     .sql(QStringLiteral("SELECT COALESCE(MAX(cdSubGrupo), 0) + 1 FROM SubGrupo"))
                     .execEscalar()
                     .toInt();
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao) "
                                "VALUES (:CDSUBGRUPO, :NOME, :CDGRUPO, 0)"))
            .bind(":CDSUBGRUPO", codigo)
            .bind(":NOME", subgrupo.nome)
            .bind(":CDGRUPO", subgrupo.cdGrupo)
            .exec();
    });
    // Reading by codigo answers what the table holds rather than the object passed in.
    return gravou ? buscarSubGrupo(codigo) : nullptr;
}

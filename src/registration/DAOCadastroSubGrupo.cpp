/*
 * Lists, reports, saves and deletes product subgroups, and keeps the products in step when a
 * subgroup changes group. List and report join each subgroup to its group, while the writes touch
 * SubGrupo directly. A product stores both its group and its subgroup code, which is why an update
 * here may need a second statement on Produto.
 */
#include "registration/DAOCadastroSubGrupo.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"

namespace {

// Serves insere and altera, so a marker renamed in one statement must be renamed in the other and
// here. The SQL is set before the values are bound.
Consulta& bindSubGrupo(Consulta& q, const SubGrupoCadastro& s)
{
    return q.bind(QStringLiteral(":CDSUBGRUPO"), s.codigo)
        .bind(QStringLiteral(":SUBGRUPO"), s.nome)
        .bind(QStringLiteral(":GRUPO"), s.grupo)
        .bind(QStringLiteral(":COMISSAO"), s.comissao)
        .bind(QStringLiteral(":dsAtivoVESKComanda"), s.comanda)
        .bind(QStringLiteral(":ATIVOAPP"), s.app);
}

}  // namespace

ConsultaPaginada TDAOCadastroSubGrupo::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    QString onde = QStringLiteral(" WHERE 1 = 1");
    QString ordem = QStringLiteral(" ORDER BY UPPER(G.nmGrupo) NULLS FIRST, G.cdGrupo, S.cdSubGrupo");
    if (filtro == Filtro::SubGrupo) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("S.nmSubGrupo"), QStringLiteral(":nmSubGrupo"),
                                            c.parametros, motor);
        ordem = QStringLiteral(" ORDER BY UPPER(S.nmSubGrupo) NULLS FIRST, S.cdSubGrupo");
    } else if (filtro == Filtro::Grupo) {
        onde += ListaConsulta::condicaoComo(texto, QStringLiteral("G.nmGrupo"), QStringLiteral(":nmGrupo"),
                                            c.parametros, motor);
    }
    // The list and the count share this join; counting SubGrupo alone would include rows whose
    // group is missing and give a total above the rows listed.
    const QString de = QStringLiteral(" FROM Grupo G INNER JOIN SubGrupo S ON G.cdGrupo = S.cdGrupo");
    c.selecao = QStringLiteral("SELECT G.cdGrupo AS Cod_Grupo, G.nmGrupo AS Grupo, S.cdSubGrupo AS Cod_Sub_Grupo, "
                               "S.nmSubGrupo AS Sub_Grupo, S.vlComissao AS Comissao, S.dsAtivoVESKComanda, S.AtivoApp") +
                de + onde + ordem;
    c.contagem = QStringLiteral("SELECT COUNT(*)") + de + onde;
    return c;
}

QList<QPair<QString, int>> TDAOCadastroSubGrupo::grupos(const QSqlDatabase& db)
{
    Consulta q(db);
    // Ordered by the name as stored, without UPPER, so upper and lower case sort as the database's
    // collation has it, unlike the window's list.
    q.sql(QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY nmGrupo NULLS FIRST, cdGrupo")).exec();
    QList<QPair<QString, int>> r;
    while (q.next()) r.append({q.texto(QStringLiteral("nmGrupo")), q.inteiro(QStringLiteral("cdGrupo"))});
    return r;
}

void TDAOCadastroSubGrupo::relatorio(Consulta& q)
{
    q.sql(QStringLiteral("SELECT S.cdSubGrupo, S.nmSubGrupo, G.nmGrupo, G.cdGrupo FROM Grupo G INNER JOIN SubGrupo S "
                         "ON G.cdGrupo = S.cdGrupo ORDER BY G.nmGrupo NULLS FIRST, G.cdGrupo, S.nmSubGrupo NULLS FIRST, "
                         "S.cdSubGrupo"))
        .exec();
}

bool TDAOCadastroSubGrupo::grupoExiste(const QSqlDatabase& db, int cdGrupo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdGrupo FROM Grupo WHERE cdGrupo = :cdGrupo")).bind(QStringLiteral(":cdGrupo"), cdGrupo).exec();
    return q.next();
}

void TDAOCadastroSubGrupo::insere(const QSqlDatabase& db, const SubGrupoCadastro& s)
{
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao, dsAtivoVESKComanda, "
                         "AtivoApp) VALUES (:CDSUBGRUPO, :SUBGRUPO, :GRUPO, :COMISSAO, :dsAtivoVESKComanda, :ATIVOAPP)"));
    bindSubGrupo(q, s).exec();
}

void TDAOCadastroSubGrupo::altera(const QSqlDatabase& db, const SubGrupoCadastro& s, int grupoAntigo)
{
    Consulta q(db);
    // The subgroup code alone finds the row, being unique over the whole table, so cdGrupo can
    // change in the same statement.
    q.sql(QStringLiteral("UPDATE SubGrupo SET nmSubGrupo = :SUBGRUPO, AtivoApp = :ATIVOAPP, cdGrupo = :GRUPO, "
                         "vlComissao = :COMISSAO, dsAtivoVESKComanda = :dsAtivoVESKComanda WHERE cdSubGrupo = :CDSUBGRUPO"));
    bindSubGrupo(q, s).exec();
    // Nothing to carry over when there is no former group or the group stayed the same.
    if (grupoAntigo == 0 || grupoAntigo == s.grupo) return;
    // If subgroup 7 moves from group 2 to 5, products with group 2 and subgroup 7 get group 5;
    // those under any other group are left alone. Both updates belong in one transaction of the
    // caller, or a failure here would leave the products behind in the old group.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET cdGrupo = :GRUPO WHERE cdGrupo = :GRUPO_OLD AND cdSubGrupo = :CDSUBGRUPO"))
        .bind(QStringLiteral(":GRUPO"), s.grupo)
        .bind(QStringLiteral(":GRUPO_OLD"), grupoAntigo)
        .bind(QStringLiteral(":CDSUBGRUPO"), s.codigo)
        .exec();
}

bool TDAOCadastroSubGrupo::temProduto(const QSqlDatabase& db, int cdSubGrupo)
{
    Consulta q(db);
    // Looks at the subgroup code whatever the product's group, the same test exclui makes.
    q.sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdSubGrupo = :cdSubGrupo") + q.dialeto().limite(1))
        .bind(QStringLiteral(":cdSubGrupo"), cdSubGrupo)
        .exec();
    return q.next();
}

ExclusaoSemUso TDAOCadastroSubGrupo::exclui(const QSqlDatabase& db, int cdSubGrupo)
{
    // cdSubGrupo has to be the column name in both SubGrupo and Produto.
    return excluiSemUso(db, QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"), QStringLiteral("Produto"),
                        cdSubGrupo);
}

/*
 * Lists, saves and deletes units of measure, whose key is the abbreviation itself rather than a
 * numeric code. Products refer to a unit by that text, so renaming a unit also rewrites its
 * products, and deleting one first looks for products using it. The unit's own row is matched
 * exactly, the products without regard to case.
 */
#include "registration/DAOCadastroUnidade.h"

#include "platform/Consulta.h"
#include "platform/ListaConsulta.h"
#include "platform/ModeloConsulta.h"

ConsultaPaginada TDAOCadastroUnidade::consulta(Filtro filtro, const QString& texto, Motor motor)
{
    ConsultaPaginada c;
    // One of two fixed column names, so it can be put into the SQL text; what the user typed
    // travels as a parameter.
    const QString coluna =
        filtro == Filtro::Descricao ? QStringLiteral("dsDescricaoUnidade") : QStringLiteral("dsUnidade");
    const QString onde =
        QStringLiteral(" WHERE 1 = 1") + ListaConsulta::condicaoComo(texto, coluna, QStringLiteral(":parametro"),
                                                                     c.parametros, motor);
    // The abbreviation settles ties: filtering by description gives " ORDER BY
    // UPPER(dsDescricaoUnidade) NULLS FIRST, dsUnidade".
    c.selecao = QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, Fracionado FROM Unidade") + onde +
                QStringLiteral(" ORDER BY UPPER(%1) NULLS FIRST, dsUnidade").arg(coluna);
    c.contagem = QStringLiteral("SELECT COUNT(*) FROM Unidade") + onde;
    return c;
}

bool TDAOCadastroUnidade::UnidadeExiste(const QSqlDatabase& db, const QString& unidade)
{
    Consulta q(db);
    // Compares without case, so asking for "kg" also finds "KG".
    q.sql(QStringLiteral("SELECT dsUnidade FROM Unidade WHERE ") +
          q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":unidade")))
        .bind(QStringLiteral(":unidade"), unidade)
        .exec();
    return q.next();
}

bool TDAOCadastroUnidade::UnidadeEmUso(const QSqlDatabase& db, const QString& unidade)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsUnidade FROM Produto WHERE ") +
          q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":unidade")) + q.dialeto().limite(1))
        .bind(QStringLiteral(":unidade"), unidade)
        .exec();
    return q.next();
}

void TDAOCadastroUnidade::InsereUnidade(const QSqlDatabase& db, const UnidadeCadastro& u)
{
    // codigoSped is stored in the column called numero, here and in AlteraUnidade.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, Fracionado, numero) "
                            "VALUES (:dsUnidade, :dsDescricaoUnidade, :fracionado, :codigoSped)"))
        .bind(QStringLiteral(":dsUnidade"), u.unidade)
        .bind(QStringLiteral(":dsDescricaoUnidade"), u.descricao)
        .bind(QStringLiteral(":fracionado"), u.fracionado)
        .bind(QStringLiteral(":codigoSped"), u.codigoSped)
        .exec();
}

bool TDAOCadastroUnidade::AlteraUnidade(const QSqlDatabase& db, const UnidadeCadastro& u, const QString& anterior)
{
    Consulta unidade(db);
    // Two markers hold the abbreviation: :dsUnidade is the new one and :und the key the row still
    // has.
    unidade
        .sql(QStringLiteral("UPDATE Unidade SET dsUnidade = :dsUnidade, dsDescricaoUnidade = :dsDescricaoUnidade, "
                            "Fracionado = :fracionado, numero = :codigoSped WHERE dsUnidade = :und"))
        .bind(QStringLiteral(":dsUnidade"), u.unidade)
        .bind(QStringLiteral(":dsDescricaoUnidade"), u.descricao)
        .bind(QStringLiteral(":fracionado"), u.fracionado)
        .bind(QStringLiteral(":codigoSped"), u.codigoSped)
        .bind(QStringLiteral(":und"), anterior)
        .exec();
    // Stops before the products are touched when no unit had the old key.
    if (unidade.linhasAfetadas() == 0) return false;
    // This comparison minds case, so changing "kg" to "KG" counts as a rename and rewrites the
    // products too.
    if (u.unidade == anterior) return true;
    // otherwise the products would name a unit that no longer exists
    Consulta q(db);
    // Renaming "UN" to "UND" also reaches products that stored "un". Both updates need the
    // caller's transaction to stand or fall together.
    q.sql(QStringLiteral("UPDATE Produto SET dsUnidade = :nova WHERE ") +
          q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":antiga")))
        .bind(QStringLiteral(":nova"), u.unidade)
        .bind(QStringLiteral(":antiga"), anterior)
        .exec();
    return true;
}

ExclusaoSemUso TDAOCadastroUnidade::ExcluiUnidade(const QSqlDatabase& db, const QString& unidade)
{
    Consulta q(db);
    // The same text is bound twice because the comparisons differ: a product carrying "kg" keeps
    // the unit "KG" from being deleted. The shared excluiSemUso takes an integer code, so it can't
    // serve here.
    q.sql(QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = :dsunidade AND NOT EXISTS (SELECT 1 FROM Produto "
                         "WHERE ") +
          q.dialeto().igualSemCaixa(QStringLiteral("dsUnidade"), QStringLiteral(":emUso")) + QStringLiteral(")"))
        .bind(QStringLiteral(":dsunidade"), unidade)
        .bind(QStringLiteral(":emUso"), unidade)
        .exec();
    if (q.linhasAfetadas() > 0) return ExclusaoSemUso::Excluido;
    // No row deleted means the unit is in use or didn't exist; this second look tells which. An
    // abbreviation without a unit row that a product still carries answers EmUso.
    return UnidadeEmUso(db, unidade) ? ExclusaoSemUso::EmUso : ExclusaoSemUso::Excluido;
}

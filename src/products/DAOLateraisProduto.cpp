/*
 * Writes what accompanies a product row: additional codes, the FCI code with its predecessor, the
 * dated history of descriptions, and the factor fields with the prices that follow from them. Each
 * function runs its statements directly on the caller's connection and opens no transaction, so
 * those made of several steps, such as delete then insert, need the caller's to stay whole.
 * SalvarFCI is the entry point for FCI and picks between the insert and the update.
 */
#include "products/DAOLateraisProduto.h"

#include "platform/Consulta.h"
#include "platform/Datas.h"

namespace {

// Shared placeholder name; a statement bound with it must spell it the same way in its text.
const QString kProdutoLateral = QStringLiteral(":CDPRODUTO");

void insereCodigoAdicional(const QSqlDatabase& db, int cdProduto, const QString& codigo)
{
    // Cutting happens at this single point, for new and altered products alike. A code of 25
    // characters loses its last 5, so two codes that differ only after the 20th are stored as the
    // same text.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:CDADICIONAL, :CDPRODUTO)"))
        .bind(QStringLiteral(":CDADICIONAL"), codigo.left(TDAOLateraisProduto::kLarguraCodigoAdicional))
        .bind(kProdutoLateral, cdProduto)
        .exec();
}

// The day the SPED history starts for a product that has none.
QDate inicioHistoricoSped() { return {2011, 7, 14}; }

}  // namespace

namespace TDAOLateraisProduto {

void insereCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas)
{
    for (const QString& c : celulas)
        if (!c.isEmpty()) insereCodigoAdicional(db, cdProduto, c);
}

void substituiCodigosAdicionais(const QSqlDatabase& db, int cdProduto, const QStringList& celulas)
{
    // Clearing first means a code removed from the cells disappears from the table; if every cell
    // is blank, the product is left with none.
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM CodAdicional WHERE cdProduto = :CDPRODUTO"))
        .bind(kProdutoLateral, cdProduto)
        .exec();
    // Trimming only decides whether the cell counts. The untrimmed text is what gets stored, so
    // leading blanks use up part of the 20 characters.
    for (const QString& c : celulas)
        if (!c.trimmed().isEmpty()) insereCodigoAdicional(db, cdProduto, c);
}

void SalvarFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto)
{
    // Selecting a constant makes the result depend only on whether a row exists, not on what its
    // code holds; isValid() is tested because the value itself is 0.
    const bool existe = Consulta(db)
                            .sql(QStringLiteral("SELECT 0 FROM FCI WHERE cdProduto = :CDPRODUTO"))
                            .bind(kProdutoLateral, cdProduto)
                            .execEscalar()
                            .isValid();
    // The comparison protects the previous code. With A stored, saving B leaves B current and A as
    // the old one; saving B again without this test would put B in both columns.
    if (!existe) InserirFCI(db, codigoFCI, cdProduto);
    else if (FCIAlterado(db, codigoFCI, cdProduto)) AlterarFCI(db, codigoFCI, cdProduto);
}

bool FCIAlterado(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto)
{
    // The comparison is exact, so a difference in case or blanks counts as a change. A NULL code
    // reads as empty text.
    return Consulta(db)
               .sql(QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdProduto = :CDPRODUTO"))
               .bind(kProdutoLateral, cdProduto)
               .execEscalar()
               .toString()
        != codigoFCI;
}

bool InserirFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("INSERT INTO FCI (cdProduto, cdControleFCI) VALUES (:CDPRODUTO, :CDCONTROLEFCI)"))
        .bind(kProdutoLateral, cdProduto)
        .bind(QStringLiteral(":CDCONTROLEFCI"), codigoFCI)
        .exec();
    return q.linhasAfetadas() > 0;
}

bool AlterarFCI(const QSqlDatabase& db, const QString& codigoFCI, int cdProduto)
{
    Consulta q(db);
    // SQL evaluates the right-hand sides against the row as it was, so the old column receives the
    // code being replaced. Only one earlier code is kept.
    q.sql(QStringLiteral("UPDATE FCI SET cdControleFCIOLD = cdControleFCI, cdControleFCI = :CDCONTROLEFCI "
                         "WHERE cdProduto = :CDPRODUTO"))
        .bind(kProdutoLateral, cdProduto)
        .bind(QStringLiteral(":CDCONTROLEFCI"), codigoFCI)
        .exec();
    return q.linhasAfetadas() > 0;
}

void GravarHistoricoDescricaoSped(const QSqlDatabase& db, int cdProduto, const QString& descricaoAnterior,
                                  const QDate& hoje)
{
    const QVariant ultimo = Consulta(db)
                                .sql(QStringLiteral("SELECT dtFim FROM PRODUTO_ALT_SPED WHERE cdProduto = :CDPRODUTO "
                                                    "ORDER BY dtFim DESC LIMIT 1"))
                                .bind(kProdutoLateral, cdProduto)
                                .execEscalar();
    const QDate fimAnterior = Datas::dataDoBanco(ultimo);
    // Periods follow each other without gap or overlap. If the latest ended on 10 March and hoje
    // is 20 May, the new one runs from 11 March to 19 May.
    const QDate inicio = fimAnterior.isValid() ? fimAnterior.addDays(1) : inicioHistoricoSped();
    const QDate ontem = hoje.addDays(-1);
    // Looks for a period already closed yesterday. In that case the computed start would be today,
    // one day after the end, so a new row would hold a reversed period.
    const QVariant inicioDeOntem = Consulta(db)
                                       .sql(QStringLiteral("SELECT dtIni FROM PRODUTO_ALT_SPED WHERE cdProduto = "
                                                           ":CDPRODUTO AND dtFim = :DATA_FIM"))
                                       .bind(kProdutoLateral, cdProduto)
                                       .bind(QStringLiteral(":DATA_FIM"), ontem)
                                       .execEscalar();
    Consulta q(db);
    if (inicioDeOntem.isValid()) {
        // The existing row keeps its dates and only its text changes; the start found above
        // identifies it together with the end date.
        q.sql(QStringLiteral("UPDATE PRODUTO_ALT_SPED SET dsDescricao = :DESCRICAO_ANT WHERE cdProduto = :CDPRODUTO "
                             "AND dtIni = :DTINI AND dtFim = :DTFIM"))
            .bind(QStringLiteral(":DTINI"), Datas::dataDoBanco(inicioDeOntem));
    } else {
        q.sql(QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) "
                             "VALUES (:CDPRODUTO, :DESCRICAO_ANT, :DTINI, :DTFIM)"))
            .bind(QStringLiteral(":DTINI"), inicio);
    }
    // Both statements share these three placeholders; the start date differs by case and was bound
    // in its branch.
    q.bind(kProdutoLateral, cdProduto)
        .bind(QStringLiteral(":DESCRICAO_ANT"), descricaoAnterior)
        .bind(QStringLiteral(":DTFIM"), ontem)
        .exec();
}

FatorProduto fatorProduto(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // The inner join means a product without a matching group also comes back with existe false,
    // the same as an unknown code.
    q.sql(QStringLiteral("SELECT P.Fator_Compra, G.vlFator FROM Produto P INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                         "WHERE P.cdProduto = :CDPRODUTO"))
        .bind(kProdutoLateral, cdProduto)
        .exec();
    FatorProduto f;
    if (!q.next()) return f;
    f.existe = true;
    f.fatorCompra = q.valor(0).toString();
    f.multiplicador = q.valor(1).toDouble();
    return f;
}

void gravaFatorMultiplicador(const QSqlDatabase& db, int cdProduto, const QString& fatorCompra, double fatorVenda,
                             const Moeda& precoFator)
{
    // The price arrives already computed and goes into both price columns; nothing is multiplied
    // here. The earlier prices and nrPeso are overwritten.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET Fator_Compra = :FATOR_COMPRA, vlAtacado = :PATACADO, vlPreco = :PVAREJO, "
                            "nrPeso = :FATOR WHERE cdProduto = :CODIGO"))
        .bind(QStringLiteral(":FATOR_COMPRA"), fatorCompra)
        .bind(QStringLiteral(":PATACADO"), precoFator)
        .bind(QStringLiteral(":PVAREJO"), precoFator)
        .bind(QStringLiteral(":FATOR"), fatorVenda)
        .bind(QStringLiteral(":CODIGO"), cdProduto)
        .exec();
}

}  // namespace TDAOLateraisProduto

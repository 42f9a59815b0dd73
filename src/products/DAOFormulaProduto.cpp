/*
 * Reads, checks and replaces the list of components that make up a product, held as parent and
 * component pairs in Formula. The component lookups and the cycle test only read, and serve to
 * judge a line before it is stored. The write replaces the whole list and then updates the product
 * row, so it relies on the caller's transaction to keep the two together. No state is kept between
 * calls; each runs on the connection it is given.
 */
#include "products/DAOFormulaProduto.h"

#include "platform/Consulta.h"

namespace DAOFormulaProduto {

QList<Componente> componentes(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // The inner join drops a component whose product row no longer exists. Inactive components are
    // still listed, since dsAtivo is not tested here.
    q.sql(QStringLiteral("SELECT F.cdProdFormula, P.nmProduto, P.dsUnidade, F.nrQtd, P.nrQtdReal, P.vlPreco, "
                         "COALESCE(F.qtdFixa, 0) AS qtdFixa FROM Formula F "
                         "JOIN Produto P ON P.cdProduto = F.cdProdFormula WHERE F.cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    QList<Componente> lista;
    while (q.next()) {
        Componente c;
        c.codigo = q.inteiro(QStringLiteral("cdProdFormula"));
        c.nome = q.texto(QStringLiteral("nmProduto"));
        c.unidade = q.texto(QStringLiteral("dsUnidade"));
        c.quantidade = q.real(QStringLiteral("nrQtd"));
        c.estoque = q.real(QStringLiteral("nrQtdReal"));
        c.preco = q.moeda(QStringLiteral("vlPreco"));
        // Only the value 1 marks a fixed quantity; any other number reads as not fixed.
        c.fixa = q.inteiro(QStringLiteral("qtdFixa")) == 1;
        lista.append(c);
    }
    return lista;
}

std::optional<QString> nomeAtivoOutro(const QSqlDatabase& db, int codigo, int cdAtual)
{
    Consulta q(db);
    // Excluding the current product keeps it from being found as a component of itself.
    q.sql(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :codigo AND dsAtivo = 'S' "
                         "AND cdProduto <> :atual"))
        .bind(QStringLiteral(":codigo"), codigo)
        .bind(QStringLiteral(":atual"), cdAtual)
        .exec();
    if (!q.next()) return std::nullopt;
    const QString nome = q.texto(QStringLiteral("nmProduto"));
    if (q.next()) return std::nullopt;
    return nome;
}

DadosComponente dadosAtivo(const QSqlDatabase& db, int codigo)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsUnidade, nrQtdReal, vlPreco FROM Produto WHERE cdProduto = :codigo "
                         "AND dsAtivo = 'S'"))
        .bind(QStringLiteral(":codigo"), codigo)
        .exec();
    DadosComponente d;
    // Without a row the default-built struct goes back, so a caller cannot tell an unknown code
    // from a product with no unit, stock or price.
    if (!q.next()) return d;
    d.unidade = q.texto(QStringLiteral("dsUnidade"));
    d.estoque = q.real(QStringLiteral("nrQtdReal"));
    d.preco = q.moeda(QStringLiteral("vlPreco"));
    return d;
}

// Walks down from the component, gathering what it is made of, and looks for the product in that
// set. Example: 1 contains 2 and 2 contains 3. Putting 1 into 3 asks for component 1 and product
// 3; the set becomes 2, then 3, so the answer is true.
bool fechaCiclo(const QSqlDatabase& db, int cdComponente, int cdProduto)
{
    // Needed as a separate test: the recursive set starts with the component's children, so it
    // does not hold the component itself unless a cycle is already stored.
    if (cdComponente == cdProduto) return true;
    // UNION (not UNION ALL) stops on a cycle already stored
    return Consulta(db)
               .sql(QStringLiteral("WITH RECURSIVE abaixo(cd) AS (SELECT cdProdFormula FROM Formula "
                                   "WHERE cdProduto = :componente UNION SELECT F.cdProdFormula FROM Formula F "
                                   "JOIN abaixo A ON F.cdProduto = A.cd) "
                                   "SELECT COUNT(*) FROM abaixo WHERE cd = :produto"))
               .bind(QStringLiteral(":componente"), cdComponente)
               .bind(QStringLiteral(":produto"), cdProduto)
               .execEscalar()
               .toInt()
           > 0;
}

std::optional<Simulacao> simulacao(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT qtdFabricada, nrRendimento FROM Produto WHERE cdProduto = :codigo"))
        .bind(QStringLiteral(":codigo"), cdProduto)
        .exec();
    // Nothing is answered only when the product row is missing.
    if (!q.next()) return std::nullopt;
    return Simulacao{q.real(QStringLiteral("qtdFabricada")), q.real(QStringLiteral("nrRendimento"))};
}

void grava(const QSqlDatabase& db, int cdProduto, const QList<Linha>& linhas, int tipoComposicao,
           double qtdFabricada, double rendimento)
{
    // The old rows must go first, as the delete goes by product alone and would also remove rows
    // just inserted. With an empty linhas the product ends with no components.
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM Formula WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
    Consulta insere(db);
    insere.sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) "
                              "VALUES (:cdProduto, :componente, :qtd, :fixa)"));
    // One statement serves the whole list, and each pass binds all four values again before
    // running it.
    for (const Linha& l : linhas)
        insere.bind(QStringLiteral(":cdProduto"), cdProduto)
            .bind(QStringLiteral(":componente"), l.componente)
            .bind(QStringLiteral(":qtd"), l.quantidade)
            .bind(QStringLiteral(":fixa"), l.fixa)
            .exec();
    // Runs for an empty list too, so type and simulation are stored either way.
    Consulta(db)
        .sql(QStringLiteral("UPDATE Produto SET tipoComposicao = :tipo, qtdFabricada = :fabricada, "
                            "nrRendimento = :rendimento WHERE cdProduto = :cdProduto"))
        .bind(QStringLiteral(":tipo"), tipoComposicao)
        .bind(QStringLiteral(":fabricada"), qtdFabricada)
        .bind(QStringLiteral(":rendimento"), rendimento)
        .bind(QStringLiteral(":cdProduto"), cdProduto)
        .exec();
}

}  // namespace DAOFormulaProduto

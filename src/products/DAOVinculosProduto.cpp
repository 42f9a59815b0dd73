/*
 * Reads and writes the rows that link a product to branches and customer types, and reads its
 * photo path. Customer types are replaced in one call that locks, deletes and inserts, whereas
 * branch prices are removed and inserted by separate functions that the caller puts in order.
 * Between those statements the links are incomplete, which is why the caller's transaction has to
 * enclose them.
 */
#include "products/DAOVinculosProduto.h"

#include "domain/DAOPessoa.h"
#include "platform/Consulta.h"
#include "platform/Dialeto.h"

namespace {

const QString kProdutoVinculado = QStringLiteral(":CDPRODUTO");

// Expects a query with its text set and its parameters bound but not yet run; the codes are read
// from the first column.
QList<int> codigosDaConsulta(Consulta& q)
{
    q.exec();
    QList<int> l;
    while (q.next()) l << q.valor(0).toInt();
    return l;
}

}  // namespace

namespace TDAOVinculosProduto {

QList<int> filiais(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdFilial FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO ORDER BY cdFilial"))
        .bind(kProdutoVinculado, cdProduto);
    return codigosDaConsulta(q);
}

void insereFilial(const QSqlDatabase& db, int cdFilial, int cdProduto, const Moeda& preco, const Moeda& atacado)
{
    // A plain INSERT that looks for no existing row, so replacing a product's branch prices means
    // removing the old rows first.
    Consulta(db)
        .sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) "
                            "VALUES (:CDFILIAL, :CDPRODUTO, :VLPRECO, :VLATACADO)"))
        .bind(QStringLiteral(":CDFILIAL"), cdFilial)
        .bind(kProdutoVinculado, cdProduto)
        .bind(QStringLiteral(":VLPRECO"), preco)
        .bind(QStringLiteral(":VLATACADO"), atacado)
        .exec();
}

// A row whose cdFilial is not of kind branch in Pessoa is kept, and filiais still lists it.
void removeFiliais(const QSqlDatabase& db, int cdProduto)
{
    // the kinds' letters are constants of the program
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO AND cdFilial IN "
                            "(SELECT cdPessoa FROM Pessoa WHERE Ser IN (")
             + PessoaSql::letrasIn({tpFilial}) + QStringLiteral("))"))
        .bind(kProdutoVinculado, cdProduto)
        .exec();
}

QList<int> tiposCliente(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT cdTipoCli FROM Produto_TipoCli WHERE cdProduto = :CDPRODUTO ORDER BY cdTipoCli"))
        .bind(kProdutoVinculado, cdProduto);
    return codigosDaConsulta(q);
}

void substituiTiposCliente(const QSqlDatabase& db, int cdProduto, const QList<int>& tipos)
{
    // The row read here is not used; the statement is run for its lock, and so has to come before
    // the DELETE. Without it two callers could interleave their deletes and inserts and leave a
    // mix of both lists.
    Consulta trava(db);
    trava.sql(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :CDPRODUTO") + trava.dialeto().travaLinhas())
        .bind(kProdutoVinculado, cdProduto)
        .exec();
    Consulta(db)
        .sql(QStringLiteral("DELETE FROM Produto_TipoCli WHERE cdProduto = :CDPRODUTO"))
        .bind(kProdutoVinculado, cdProduto)
        .exec();
    // An empty list inserts nothing, which leaves the product without customer types.
    for (int tipo : tipos)
        Consulta(db)
            .sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (:CDPRODUTO, :CDTIPOCLI)"))
            .bind(kProdutoVinculado, cdProduto)
            .bind(QStringLiteral(":CDTIPOCLI"), tipo)
            .exec();
}

QStringList filiaisSincronizadas(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    // EXISTS, unlike a join to SincronizaProdutos, does not repeat a branch that has several
    // synchronisation rows for the product.
    q.sql(QStringLiteral("SELECT P.nmPessoa FROM Filial F INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                         "WHERE EXISTS (SELECT 1 FROM SincronizaProdutos S WHERE S.cdFilial = F.cdPessoa "
                         "AND S.cdProduto = :CDPRODUTO) ORDER BY P.nmPessoa"))
        .bind(kProdutoVinculado, cdProduto)
        .exec();
    QStringList nomes;
    while (q.next()) nomes << q.valor(0).toString();
    return nomes;
}

QString caminhoFoto(const QSqlDatabase& db, int cdProduto)
{
    Consulta q(db);
    q.sql(QStringLiteral("SELECT dsCaminho FROM Produto WHERE cdProduto = :CDPRODUTO")).bind(kProdutoVinculado, cdProduto);
    return q.execEscalar().toString();
}

}  // namespace TDAOVinculosProduto

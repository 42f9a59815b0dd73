/*
 * Lowers stock and answers how much can still be sold, from the Produto, Formula, IteLote and
 * order tables. The two lowering operations share one helper that runs the statement they hand it.
 * The composed-product count is the centre of the stock questions: the check for real stock falls
 * back on it when the product is composed. Stock comparisons are made on whole millionths, and
 * results are turned back into units only on the way out.
 */
#include "domain/DAOProduto.h"

#include "core/DataModulo.h"
#include "platform/Consulta.h"

#include <QVariant>
#include <algorithm>
#include <climits>
#include <cmath>

// Stock and composition: every statement on the main connection, inside the
// caller's transaction when there is one.

namespace {

// Quantities are kept with six decimals. Counted in millionths they subtract
// and divide exactly, where doubles would make 0,3 / 0,1 come out as 2.
qint64 milionesimosDeEstoque(const QVariant& v) { return std::llround(v.toDouble() * 1000000.0); }

// The statement passed in must name both :QUANTIDADE and :CDPRODUTO. A negative quantity raises
// the stock, since it is subtracted as it comes.
void baixaEstoque(const QString& sql, int cdProduto, double quantidade)
{
    Consulta(DModulo->Conexao)
        .sql(sql)
        .bind(QStringLiteral(":QUANTIDADE"), quantidade)
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
}

}  // namespace

void TDAOProduto::BaixarEstoqueFisico(int cdproduto, double quantidade)
{
    baixaEstoque(QStringLiteral("UPDATE Produto SET nrQtdReal = nrQtdReal - :QUANTIDADE WHERE cdProduto = :CDPRODUTO"),
                 cdproduto, quantidade);
}

void TDAOProduto::BaixarEstoqueContabil(int cdproduto, double quantidade)
{
    baixaEstoque(
        QStringLiteral("UPDATE Produto SET nrQtdContab = nrQtdContab - :QUANTIDADE WHERE cdProduto = :CDPRODUTO"),
        cdproduto, quantidade);
}

// With component A at stock 10 and 3 per unit, and B at stock 2.5 and 0.5 per unit, A allows 3 and
// B allows 5, so the answer is 3. If open orders hold 4 of A and comReservas is 1, A drops to 6,
// allows 2, and the answer becomes 2.
int TDAOProduto::getEstoqueProdutoComposto(int cdProduto, int comReservas)
{
    // One statement for the whole formula; what open orders hold of each
    // component is summed inside it.
    const QString reservado =
        comReservas == 1 ? QStringLiteral("COALESCE((SELECT SUM(I.nrQtd) FROM IteOrcamento I "
                                          "INNER JOIN Orcamento O ON O.nrOrcamento = I.nrOrcamento "
                                          "WHERE I.cdProduto = F.cdProdFormula AND O.dsImpresso = 'N' "
                                          "AND I.dsSituacao <> 'C'), 0)")
                         : QStringLiteral("0");
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT F.nrQtd, P.cdProduto, P.nrQtdReal, ") + reservado
          + QStringLiteral(" AS reservado FROM Formula F LEFT JOIN Produto P ON P.cdProduto = F.cdProdFormula "
                           "WHERE F.cdProduto = :CDPRODUTO AND F.nrQtd > 0"))
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    qint64 possivel = -1;  // no line yet
    while (q.next()) {
        const qint64 porUnidade = milionesimosDeEstoque(q.valor(0));
        // A quantity such as 0.0000004 passes the SQL filter yet rounds to 0 here; without this
        // skip the division below would be by zero.
        if (porUnidade <= 0) continue;  // below the millionth the column keeps
        // The LEFT JOIN keeps a formula line whose component has no product row, and its null code
        // shows it. An inner join would drop the line and overstate what can be made.
        if (q.valor(1).isNull()) return 0;
        const qint64 disponivel = milionesimosDeEstoque(q.valor(2)) - milionesimosDeEstoque(q.valor(3));
        if (disponivel <= 0) return 0;
        const qint64 unidades = disponivel / porUnidade;
        possivel = possivel < 0 ? unidades : std::min(possivel, unidades);
    }
    // With no usable line the marker -1 is still here and becomes 0; a count too large for an int
    // stops at INT_MAX.
    return int(std::clamp<qint64>(possivel, 0, INT_MAX));
}

int TDAOProduto::getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas)
{
    return getEstoqueProdutoComposto(codigoProdutoComposto, comReservas);
}

bool TDAOProduto::possuiEstoqueReal(int cdProduto)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT tipoComposicao, nrQtdReal FROM Produto WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), cdProduto)
        .exec();
    if (!q.next()) return false;
    // Reservations are left out (0), so what open orders hold does not make a composed product
    // count as out of stock.
    if (q.valor(0).toInt() == int(TTipoComposicaoProduto::composto))
        return getEstoqueProdutoComposto(cdProduto, 0) > 0;
    return milionesimosDeEstoque(q.valor(1)) > 0;
}

double TDAOProduto::QuantidadeDispNoLote(const QString& nrLote, int cdProduto)
{
    Consulta lote(DModulo->Conexao);
    const QVariant noLote =
        lote.sql(QStringLiteral("SELECT COALESCE(SUM(COALESCE(nrQtd, 0)), 0) AS nrQtd FROM IteLote "
                                "WHERE cdProduto = :CODIGO AND nrLote = :LOTE"))
            .bind(QStringLiteral(":CODIGO"), cdProduto)
            .bind(QStringLiteral(":LOTE"), nrLote)
            .execEscalar();
    // Only orders with nrObjeto 0 count as holding the batch, a condition the composed-product
    // count does not have.
    Consulta reservas(DModulo->Conexao);
    const QVariant reservado =
        reservas
            .sql(QStringLiteral("SELECT COALESCE(SUM(I.nrQtd), 0) AS nrQtd FROM IteOrcamento I "
                                "INNER JOIN Orcamento O ON I.nrOrcamento = O.nrOrcamento "
                                "WHERE O.nrObjeto = 0 AND O.dsImpresso = 'N' AND I.dsSituacao <> 'C' "
                                "AND I.cdProduto = :CODIGO AND I.nrLote = :LOTE"))
            .bind(QStringLiteral(":CODIGO"), cdProduto)
            .bind(QStringLiteral(":LOTE"), nrLote)
            .execEscalar();
    // A batch of 5 with 1.25 reserved leaves 3.75; with 6 reserved the difference is negative and
    // the answer is 0.
    const qint64 livre = milionesimosDeEstoque(noLote) - milionesimosDeEstoque(reservado);
    return livre > 0 ? double(livre) / 1000000.0 : 0.0;
}

double TDAOProduto::getQuantidadeNaComposicao(int cdproduto, int cdProdutoComponente)
{
    Consulta q(DModulo->Conexao);
    q.sql(QStringLiteral("SELECT nrQtd AS quantidade FROM Formula "
                         "WHERE cdProduto = :CDPRODUTO AND cdProdFormula = :CDPRODUTOCOMPONENTE"))
        .bind(QStringLiteral(":CDPRODUTO"), cdproduto)
        .bind(QStringLiteral(":CDPRODUTOCOMPONENTE"), cdProdutoComponente)
        .exec();
    return q.next() ? q.valor(0).toDouble() : 0.0;
}

TDAOProduto::ListaProdutos TDAOProduto::RetornarProdutosComponentes(int cdproduto)
{
    // The codes are gathered first and the query goes out of scope before BuscarProduto runs its
    // own statements on the same connection.
    QList<int> componentes;
    {
        Consulta q(DModulo->Conexao);
        q.sql(QStringLiteral("SELECT cdProdFormula FROM Formula WHERE cdProduto = :CDPRODUTO"))
            .bind(QStringLiteral(":CDPRODUTO"), cdproduto)
            .exec();
        while (q.next()) componentes << q.valor(0).toInt();
    }
    ListaProdutos lista;
    for (int componente : componentes) lista.push_back(BuscarProduto(componente));
    return lista;
}

void TDAOProduto::RemoverComposicaoDoProduto(int cdproduto)
{
    // Removes the lines where this product is the one being made; lines where it is a component of
    // other products stay.
    Consulta(DModulo->Conexao)
        .sql(QStringLiteral("DELETE FROM Formula WHERE cdProduto = :CDPRODUTO"))
        .bind(QStringLiteral(":CDPRODUTO"), cdproduto)
        .exec();
}
